/*
 * Checks rectangles and fills on a 6 by 4 surface, small enough to compare as text, along with the
 * surface's memory and opacity and the reports of changes. TSmallCanvas ties a canvas to its
 * surface and counts the OnChange calls, and Picture turns the pixels into rows of characters. The
 * tests draw through the canvas and read the result from the surface or the count.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/ui/pixelsurface.h"

namespace {

// Painted black has FF in its top byte, so it stays distinct from an unpainted 0.
constexpr std::uint32_t unpainted = 0;
constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t white = 0xFFFFFFFFu;

// A small surface and its canvas, with a picture of it as text: '.' unpainted, '#' black,
// 'o' white, '?' anything else.
struct TSmallCanvas {
    // Surface has to be declared before Canvas, which is built with its address.
    TPixelSurface Surface{6, 4};
    TCanvas Canvas{&Surface};
    int Changes = 0;

    TSmallCanvas() {
        // The callback holds this, so a copy of the struct would go on counting in the original.
        Canvas.OnChange = [this] {
            ++Changes;
        };
    }

    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < Surface.Height(); ++y) {
            std::string row;
            for (int x = 0; x < Surface.Width(); ++x) {
                const std::uint32_t p = Surface.Pixel(x, y);
                row += p == unpainted ? '.' : p == black ? '#' : p == white ? 'o' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

using TPicture = std::vector<std::string>;

struct TRectangleCase {
    const char* Name;
    // The larger x and y are exclusive: 1, 1, 4, 3 covers columns 1 to 3 and rows 1 to 2.
    std::int32_t X1, Y1, X2, Y2;
    TPicture Expected;
};

TEST(CanvasRectangle, CoversLeftAndTopButNotRightAndBottomInEitherCornerOrder) {
    // With y from 3 to -2 the corners are swapped and rows 0 to 2 are covered, row 3 being the
    // excluded end. The whole 32-bit range is 4294967295 wide, more than a signed 32-bit width can
    // hold.
    const TRectangleCase cases[] = {
        {"inside", 1, 1, 4, 3, {"......", ".###..", ".###..", "......"}},
        {"corners swapped", 4, 3, 1, 1, {"......", ".###..", ".###..", "......"}},
        {"y corners swapped", 1, 3, 4, 1, {"......", ".###..", ".###..", "......"}},
        {"equal x covers nothing", 2, 0, 2, 4, {"......", "......", "......", "......"}},
        {"clipped on every side", -3, -3, 9, 9, {"######", "######", "######", "######"}},
        {"whole 32-bit range", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, {"######", "######", "######", "######"}},
        {"far left and right", -1073741824, 3, 1073741824, -2, {"######", "######", "######", "......"}},
        {"ends on column 0", -5, 0, 0, 4, {"......", "......", "......", "......"}},
        {"starts past the last column", 6, 0, 2000000000, 4, {"......", "......", "......", "......"}},
    };
    for (const TRectangleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSmallCanvas small;
        // The brush takes the same black as the pen, so outline and inside look alike and only the
        // area covered counts.
        small.Canvas.Brush.Color = clBlack;
        small.Canvas.Rectangle(c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(small.Picture(), c.Expected);
    }
}

TEST(CanvasRectangle, OutlinesWithThePenAndFillsWithTheBrush) {
    TSmallCanvas small;
    small.Canvas.Brush.Color = clWhite;
    small.Canvas.Rectangle(0, 0, 5, 4);
    EXPECT_EQ(small.Picture(), (TPicture{"#####.", "#ooo#.", "#ooo#.", "#####."}));
}

TEST(CanvasRectangle, TheOutlineStaysWhereTheRectangleIsEvenWhenClipped) {
    TSmallCanvas small;
    small.Canvas.Brush.Color = clWhite;
    // The right edge falls on column 2 and the top on row 1. The left and bottom edges lie outside
    // the surface, so its border shows the fill and no outline.
    small.Canvas.Rectangle(-10, 1, 3, 100);
    EXPECT_EQ(small.Picture(), (TPicture{"......", "###...", "oo#...", "oo#..."}));
}

TEST(CanvasFillRect, FillsWithTheBrushAndNoOutline) {
    TSmallCanvas small;
    small.Canvas.Brush.Color = clWhite;
    small.Canvas.FillRect(TRect{1, 0, 3, 2});
    EXPECT_EQ(small.Picture(), (TPicture{".oo...", ".oo...", "......", "......"}));
    small.Canvas.FillRect(TRect{0, 0, 2000, 2000});
    EXPECT_EQ(small.Picture(), (TPicture{"oooooo", "oooooo", "oooooo", "oooooo"}));
}

// A surface takes its memory on the first fill; a smaller first fill leaves the rest unpainted,
// and only a fill of every pixel makes it opaque.
TEST(PixelSurface, HasNoPixelsBeforeTheFirstFillAndIsOpaqueOnlyOnceAllAreCovered) {
    TSmallCanvas small;
    EXPECT_EQ(small.Surface.Pixels(), nullptr);
    EXPECT_EQ(small.Surface.Pixel(5, 3), unpainted);
    // Three of the four rows are filled: the memory is there now, but row 3 is still unpainted.
    small.Canvas.FillRect(TRect{0, 0, 6, 3});
    ASSERT_NE(small.Surface.Pixels(), nullptr);
    EXPECT_FALSE(small.Surface.Opaque());
    EXPECT_EQ(small.Picture(), (TPicture{"oooooo", "oooooo", "oooooo", "......"}));
    small.Canvas.FillRect(TRect{0, 0, 6, 4});
    EXPECT_TRUE(small.Surface.Opaque());
}

TEST(Canvas, ReportsChangesOnlyWhenPixelsChange) {
    TSmallCanvas small;
    // This rectangle and the fill after it lie wholly outside the surface, so no pixel changes.
    small.Canvas.Rectangle(100, 100, 200, 200);
    small.Canvas.FillRect(TRect{-5, -5, -1, -1});
    EXPECT_EQ(small.Changes, 0);
    small.Canvas.Rectangle(0, 0, 1, 1);
    EXPECT_EQ(small.Changes, 1);
}

TEST(Canvas, WithoutASurfaceItDrawsNothingAndClipsTo2000) {
    TCanvas canvas;
    int changes = 0;
    canvas.OnChange = [&changes] {
        ++changes;
    };
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 2000, 2000}));
    // Drawing over all of its clip rectangle, and beyond, touches no memory and changes nothing.
    canvas.FillRect(canvas.ClipRect());
    canvas.Rectangle(0, 0, 2000, 2000);
    canvas.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(changes, 0);
    TSmallCanvas small;
    EXPECT_EQ(small.Canvas.ClipRect(), (TRect{0, 0, 6, 4}));
}

TEST(PixelSurface, PixelOfPutsTheColoursBytesInTheOtherOrder) {
    // Red sits in the low byte of a colour and in the third byte of a pixel.
    EXPECT_EQ(TPixelSurface::PixelOf(0x0000FF), 0xFFFF0000u);
    // Blue moves from the third byte to the lowest, and the top byte becomes FF.
    EXPECT_EQ(TPixelSurface::PixelOf(0xFF0000), 0xFF0000FFu);
}

}  // namespace
