#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/graphics.h"

class TPixelSurface;

// Draws on a pixel surface, clipped to it. A canvas without a surface holds no device
// context: it draws nothing and its clip rectangle is (0, 0, 2000, 2000).
// The drawing operations are virtual so that tests can record the calls.
class TCanvas {
public:
    explicit TCanvas(TPixelSurface* surface = nullptr) : surface_(surface) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    TBrush Brush;
    TPen Pen;

    // Called after a drawing operation changed pixels, so a back end can show them.
    std::function<void()> OnChange;

    // Fills the rectangle with the brush, no outline.
    virtual void FillRect(const TRect& rect);
    // Fills with the brush and outlines with the pen, inside the covered area.
    // The corners may come in either order.
    virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    TRect ClipRect() const;

private:
    // The covered rectangle clipped to the surface; false when nothing of it is visible.
    bool Clip(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TRect& visible) const;
    void Changed();

    TPixelSurface* surface_;
};
