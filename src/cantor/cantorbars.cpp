#include "cantor/cantorbars.h"

#include "cantor/figure.h"
#include "platform/rtl/extended.h"
#include "platform/rtl/softextended.h"
#include "platform/ui/canvas.h"

namespace {

using Figure::barHeight;
using Figure::levelSpacing;
using Figure::minimumLength;
constexpr double divisor = 3.0;
constexpr double rightThirdFactor = 2.0;

// Whether no bar of the call's subtree can touch a pixel of region.
//
// Every bar of the subtree lies inside the call's own segment [x, x + length] and no higher
// than the call's own bar: each third starts at or right of x, ends at or left of x + length
// and lies 40 rows lower. Only rounding can push a third beyond its parent's right end: its x
// and its length are each rounded to double, which for coordinates below 2^31 moves the end
// by less than 2^-21, and the thirds go at most 21 levels deep below lengths of 2^32. An end
// reaches into the region's first column only once it rounds past the column's left edge, at
// least half a pixel beyond it, which covers those roundings and that of the sum x + length in
// the test itself; a start at or right of the region's right edge rounds to no column left of
// it. Rows only grow downward: y + 40 never rounds below y, and a bar whose top row y - 12 rounds to the region's
// bottom row or lower has every row outside the region, as have all the bars below it.
//
// The argument needs every coordinate of the subtree to fit in 32 bits; for the other calls,
// which the Build command never makes, nothing is culled.
bool Hidden(const TRect& region, double x, double y, double length) {
    constexpr double horizontalLimit = std::numeric_limits<std::int32_t>::max() - 1.0;
    constexpr double verticalLimit = 0x1p30;
    const double right = x + length;
    if (!(x > -horizontalLimit && right < horizontalLimit && y < verticalLimit)) return false;
    return right <= region.Left || x >= region.Right || y - barHeight >= region.Bottom;
}

// Out of line, so that all its arithmetic stays inside the caller's TExtendedScope.
template <typename TValue>
[[gnu::noinline]] void DrawBars(TCanvas& canvas, const TRect& region, double x, double y, double length) {
    canvas.Brush.Color = clBlack;
    if (!(length >= minimumLength) || Hidden(region, x, y, length)) return;

    const TValue ex(x);
    const TValue ey(y);
    const TValue elength(length);
    // The right end is rounded from the extended sum, never from a double.
    canvas.Rectangle(ex.RoundToInt32(), ey.RoundToInt32(), (ex + elength).RoundToInt32(),
                     (ey - TValue(barHeight)).RoundToInt32());

    y = (ey + TValue(levelSpacing)).ToDouble();
    const double third = (elength / TValue(divisor)).ToDouble();
    const double rightX = (ex + TValue(rightThirdFactor) * elength / TValue(divisor)).ToDouble();
    DrawBars<TValue>(canvas, region, rightX, y, third);
    DrawBars<TValue>(canvas, region, x, y, third);
}

}  // namespace

template <typename TValue>
void DrawCantorWithin(TCanvas& canvas, const TRect& region, double x, double y, double length) {
    const TExtendedScope scope;
    DrawBars<TValue>(canvas, region, x, y, length);
}

template void DrawCantorWithin<Extended>(TCanvas&, const TRect&, double, double, double);
template void DrawCantorWithin<TSoftExtended>(TCanvas&, const TRect&, double, double, double);
