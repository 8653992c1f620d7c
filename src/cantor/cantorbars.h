#pragma once

#include <cstdint>
#include <limits>

#include "platform/ui/graphics.h"

class TCanvas;

// Every pixel a canvas can address: culling to it culls nothing.
inline constexpr TRect everywhere{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};

// DrawCantor's recursion with the intermediate results in TValue, Extended or TSoftExtended,
// under a TExtendedScope. It skips every call none of whose bars can touch a pixel of region;
// every bar that can is drawn exactly as the full recursion draws it, in the same order.
// DrawCantor culls to the canvas's clip rectangle; with `everywhere` this is the full recursion.
template <typename TValue>
void DrawCantorWithin(TCanvas& canvas, const TRect& region, double x, double y, double length);
