#pragma once

// The measures of the figure in the paint box's pixels, which the manual page states too: its
// test reads them here.
namespace Figure {

// The top bar's middle, and its bottom edge.
inline constexpr double centreColumn = 305.0;
inline constexpr double topBaseline = 10.0;
inline constexpr double barHeight = 12.0;
// From each bar's bottom edge to that of its thirds.
inline constexpr double levelSpacing = 40.0;
// The shortest piece that is drawn.
inline constexpr double minimumLength = 1.0;

}  // namespace Figure
