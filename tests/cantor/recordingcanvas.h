#pragma once

// The bars that a construction hands to its canvas, as the tests and benchmarks record them.

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/ui/canvas.h"

// One Rectangle call: its corners and the brush colour it was made with.
struct TBar {
    std::int32_t X1, Y1, X2, Y2;
    TColor Brush;
    friend bool operator==(const TBar&, const TBar&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TBar& b) {
    return out << "(" << b.X1 << ", " << b.Y1 << ", " << b.X2 << ", " << b.Y2 << ") brush " << b.Brush;
}

// Records every Rectangle call, and still draws it on the surface, if it has one.
class TRecordingCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;
    std::vector<TBar> Bars;

    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Bars.push_back({x1, y1, x2, y2, Brush.Color});
        TCanvas::Rectangle(x1, y1, x2, y2);
    }
};
