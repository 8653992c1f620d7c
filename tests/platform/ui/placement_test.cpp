/*
 * Checks how FrameInWorkArea moves a window's frame into the usable part of a screen. The frame
 * keeps its size, and each axis is handled by itself.
 */
#include "platform/ui/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(Placement, AFrameThatFitsStaysAndOneThatDoesNotMovesJustEnoughAtItsSize) {
    // The designed frame: 636 x 546 at (245, 121).
    const TRect designed{245, 121, 881, 667};
    struct {
        const char* Name;
        TRect WorkArea;
        TRect Placed;
    } const cases[] = {
        {"fits", {0, 0, 1280, 1024}, designed},
        {"fits exactly", {245, 121, 881, 667}, designed},
        {"too low: up to the bottom", {0, 0, 1024, 600}, {245, 54, 881, 600}},
        {"too far right: left to the edge", {0, 0, 853, 1024}, {217, 121, 853, 667}},
        {"both", {0, 0, 800, 600}, {164, 54, 800, 600}},
        {"a panel at the top", {0, 200, 1280, 1024}, {245, 200, 881, 746}},
        {"a screen to the right", {1280, 0, 2560, 1024}, {1280, 121, 1916, 667}},
        {"larger than the area: the top-left corner inside", {10, 20, 500, 400}, {10, 20, 646, 566}},
    };
    // For the area that ends at 600, the top becomes 600 - 546 = 54. When the frame is larger than
    // the area, the top-left corner wins and the far edges stick out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect placed = FrameInWorkArea(designed, c.WorkArea);
        EXPECT_EQ(placed.Left, c.Placed.Left);
        EXPECT_EQ(placed.Top, c.Placed.Top);
        EXPECT_EQ(placed.Right, c.Placed.Right);
        EXPECT_EQ(placed.Bottom, c.Placed.Bottom);
    }
}

// Both corners lie close to the limits of a 32-bit integer. The frame is 600 x 500, so it ends at
// the right edge, 1024 - 600 = 424, and at the top.
TEST(Placement, FarCoordinatesDoNotOverflow) {
    const TRect placed = FrameInWorkArea({2147483000, -2147483000, 2147483600, -2147482500}, {0, 0, 1024, 600});
    EXPECT_EQ(placed, (TRect{424, 0, 1024, 500}));
}

}  // namespace
