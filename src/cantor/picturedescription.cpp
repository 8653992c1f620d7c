#include "cantor/picturedescription.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "cantor/cantorbars.h"
#include "platform/rtl/extended.h"
#include "platform/ui/canvas.h"

namespace {

// Takes the bars of a construction without drawing them, and keeps the top row of each bar
// that covers a pixel of the region: one row for each level that shows.
class TLevelCanvas : public TCanvas {
public:
    explicit TLevelCanvas(const TRect& region) : region_(region) {}

    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        const std::int32_t top = std::min(y1, y2);
        const bool covers = std::max(std::min(x1, x2), region_.Left) < std::min(std::max(x1, x2), region_.Right) &&
                            std::max(top, region_.Top) < std::min(std::max(y1, y2), region_.Bottom);
        if (covers) rows_.insert(top);
    }

    int Levels() const { return static_cast<int>(rows_.size()); }

private:
    TRect region_;
    std::set<std::int32_t> rows_;
};

}  // namespace

std::string BlankPictureDescription() { return "Пусто: длина не распознана"; }

std::string BuiltPictureDescription(const TCantorStart& start, const TRect& paintBox) {
    // Every length the Build command takes is a 32-bit integer.
    return "Построено: длина " + std::to_string(static_cast<long long>(start.Length)) + ", уровней " +
           std::to_string(CantorLevelsShown(start, paintBox));
}

int CantorLevelsShown(const TCantorStart& start, const TRect& region) {
    // The construction's own recursion, culled to the region, so every bar counted is one drawn.
    TLevelCanvas levels(region);
    DrawCantorWithin<Extended>(levels, region, start.X, start.Y, start.Length);
    return levels.Levels();
}
