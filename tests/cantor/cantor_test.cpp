#include "cantor/cantor.h"
#include "cantor/picturedescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cantor/cantorbars.h"
#include "cantor/figure.h"
#include "form1_layout.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/extended.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pixelsurface.h"
#include "tests/cantor/recordingcanvas.h"

namespace {

constexpr int paintBoxWidth = Form1Layout::PaintBox1.Width;
constexpr int paintBoxHeight = Form1Layout::PaintBox1.Height;
constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t white = 0xFFFFFFFFu;

// Counts the calls only: the largest lengths make a million of them in the full recursion.
class TCountingCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;
    std::int64_t Count = 0;
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++Count; }
};

struct TBuild {
    TPixelSurface Surface{paintBoxWidth, paintBoxHeight};
    TRecordingCanvas PaintBox{&Surface};
    TCanvas Form;

    void Run(const std::string& text) { BuildCantor(PaintBox, Form, text); }
};

TBar Bar(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) { return {x1, y1, x2, y2, clBlack}; }

// The Rectangle calls of a Build on the paint box: every bar that can touch it, in order. The
// bars of calls that lie wholly outside it are not drawn.
struct TSequenceCase {
    std::string Length;
    std::size_t Count;
    std::vector<TBar> FirstCalls;
};

void PrintTo(const TSequenceCase& c, std::ostream* out) { *out << "length " << c.Length; }

class CallSequence : public testing::TestWithParam<TSequenceCase> {};

TEST_P(CallSequence, FirstCallsAndCount) {
    const TSequenceCase& c = GetParam();
    TBuild build;
    build.Run(c.Length);
    ASSERT_EQ(build.PaintBox.Bars.size(), c.Count);
    const std::vector<TBar> first(build.PaintBox.Bars.begin(),
                                  build.PaintBox.Bars.begin() + static_cast<std::ptrdiff_t>(c.FirstCalls.size()));
    EXPECT_EQ(first, c.FirstCalls);
    EXPECT_EQ(build.PaintBox.Brush.Color, clBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CallSequence,
    testing::Values(
        TSequenceCase{"0", 0, {}}, TSequenceCase{"-81", 0, {}}, TSequenceCase{"1", 1, {Bar(304, 10, 306, -2)}},
        TSequenceCase{"2", 1, {Bar(304, 10, 306, -2)}},
        // The two thirds of 3 start and end on the same column: they cover nothing.
        TSequenceCase{"3", 3, {Bar(304, 10, 306, -2), Bar(306, 50, 306, 38), Bar(304, 50, 304, 38)}},
        // Formed in double precision the right third of 5 would end at 307.5 and round to 308.
        TSequenceCase{"5", 3, {Bar(302, 10, 308, -2), Bar(306, 50, 307, 38), Bar(302, 50, 304, 38)}},
        TSequenceCase{"7", 3, {Bar(302, 10, 308, -2), Bar(306, 50, 309, 38), Bar(302, 50, 304, 38)}},
        // Right third and its whole subtree before the left third.
        TSequenceCase{
            "9", 7, {Bar(300, 10, 310, -2), Bar(306, 50, 310, 38), Bar(308, 90, 310, 78), Bar(306, 90, 308, 78)}},
        TSequenceCase{"17", 7, {Bar(296, 10, 314, -2), Bar(308, 50, 313, 38), Bar(312, 90, 313, 78)}},
        TSequenceCase{"81", 31, {Bar(264, 10, 346, -2), Bar(318, 50, 346, 38)}},
        TSequenceCase{"100", 31, {Bar(255, 10, 355, -2), Bar(322, 50, 355, 38), Bar(344, 90, 355, 78)}},
        // The right third starts at column 615.8, short of the paint box's right edge: its bar and
        // those of its left thirds are drawn, though they round to columns right of it. The left
        // third lies left of the paint box.
        TSequenceCase{"1865", 7, {Bar(-628, 10, 1238, -2), Bar(616, 50, 1238, 38), Bar(616, 90, 823, 78)}},
        // The second level lies wholly left and right of the paint box: one bar of 2^20 - 1.
        TSequenceCase{"2147483647", 1, {Bar(-1073741518, 10, 1073742128, -2)}}),
    [](const auto& info) {
        std::string name = info.param.Length;
        std::replace(name.begin(), name.end(), '-', 'm');
        return "L" + name;
    });

TEST(DrawCantor, SetsTheBrushBlackEvenWhenItDrawsNothing) {
    TCanvas canvas;
    canvas.Brush.Color = clWhite;
    DrawCantor(canvas, 10.0, 10.0, 0.5);
    EXPECT_EQ(canvas.Brush.Color, clBlack);
}

TEST(DrawCantor, BarCountsOfTheLargestLengths) {
    struct {
        double Length;
        std::int64_t Bars;  // of the full recursion
    } const cases[] = {
        {59049.0, (1 << 11) - 1},       // 3^10
        {1162261466.0, (1 << 19) - 1},  // 3^19 - 1
        {1162261467.0, (1 << 20) - 1},  // 3^19
        {2147483647.0, (1 << 20) - 1},  // 2^31 - 1
    };
    for (const auto& c : cases) {
        TCountingCanvas canvas;
        DrawCantorWithin<Extended>(canvas, everywhere, Figure::centreColumn - c.Length / 2.0, Figure::topBaseline,
                                   c.Length);
        EXPECT_EQ(canvas.Count, c.Bars) << "length " << c.Length;
    }
}

TEST(DrawCantor, SkipsTheLevelsBelowTheClipRectangle) {
    // A paint box 50 rows tall shows the first two levels of 81: their bars end in rows 9 and 49.
    TPixelSurface surface(paintBoxWidth, 50);
    TCountingCanvas canvas(&surface);
    DrawCantor(canvas, 264.5, 10.0, 81.0);
    EXPECT_EQ(canvas.Count, 3);
}

// Paints the recorded calls with the plain definition of coverage, pixel by pixel, to compare
// the canvas's clipped fills with.
std::vector<std::uint32_t> PaintNaively(const std::vector<TBar>& calls) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(paintBoxWidth) * paintBoxHeight, white);
    for (const TBar& c : calls) {
        const std::int64_t left = std::min(c.X1, c.X2), right = std::max(c.X1, c.X2);
        const std::int64_t top = std::min(c.Y1, c.Y2), bottom = std::max(c.Y1, c.Y2);
        for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(bottom, paintBoxHeight); ++y) {
            for (std::int64_t x = std::max<std::int64_t>(left, 0); x < std::min<std::int64_t>(right, paintBoxWidth);
                 ++x) {
                pixels[static_cast<std::size_t>(y * paintBoxWidth + x)] = black;
            }
        }
    }
    return pixels;
}

// The black columns [first, last] of a row of the picture; {-1, -1} when it has none.
std::pair<int, int> BlackSpan(const TPixelSurface& surface, int row) {
    int first = -1, last = -1;
    for (int x = 0; x < surface.Width(); ++x) {
        if (surface.Pixel(x, row) == black) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return {first, last};
}

TEST(BuildCantor, PicturesAtTheEdgesOfThePaintBox) {
    struct {
        const char* Length;
        std::pair<int, int> TopBar;  // black columns of the top bar
    } const cases[] = {
        {"611", {0, 609}},    // x = -0.5 rounds to 0
        {"612", {0, 610}},    // starts left of column 0
        {"623", {0, 615}},    // 616.5 rounds to 616: ends exactly on the last column
        {"624", {0, 615}},    // clipped on both sides
        {"59049", {0, 615}},  // 3^10: the lowest visible level is the last
        {"2147483647", {0, 615}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        TBuild build;
        build.Run(c.Length);
        const TPixelSurface& surface = build.Surface;
        const std::vector<std::uint32_t> expected = PaintNaively(build.PaintBox.Bars);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), surface.Pixels()));
        // The top bar covers rows -2 to 9; the next level starts at row 38.
        EXPECT_EQ(BlackSpan(surface, 0), c.TopBar);
        EXPECT_EQ(BlackSpan(surface, 9), c.TopBar);
        EXPECT_EQ(BlackSpan(surface, 10), std::make_pair(-1, -1));
        EXPECT_EQ(BlackSpan(surface, 37), std::make_pair(-1, -1));
    }
}

TEST(DrawCantor, TheLowestLevelOf3ToThe10thIsTheLastInsideThePaintBox) {
    // Baselines step by 40: the eleventh level of 3^10 covers rows 398 to 409; the twelfth
    // level of 3^11 lies below the paint box.
    struct {
        double Length;
        std::int32_t LowestBaseline;
    } const cases[] = {{59049.0, 410}, {177147.0, 450}};
    for (const auto& c : cases) {
        TBuild build;
        DrawCantorWithin<Extended>(build.PaintBox, everywhere, Figure::centreColumn - c.Length / 2.0,
                                   Figure::topBaseline, c.Length);
        const auto lowest = std::max_element(build.PaintBox.Bars.begin(), build.PaintBox.Bars.end(),
                                             [](const TBar& a, const TBar& b) { return a.Y1 < b.Y1; });
        EXPECT_EQ(lowest->Y1, c.LowestBaseline) << c.Length;
        EXPECT_EQ(lowest->Y2, c.LowestBaseline - 12) << c.Length;
    }
}

TEST(BuildCantor, ClearsWhiteThenFailsOnTextThatIsNoInteger) {
    TBuild build;
    build.Run("81");
    const std::string prompt = "Введите длину отрезка";
    try {
        build.Run(prompt);
        FAIL() << "no failure";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "\"" + prompt + "\" is an invalid integer");
    }
    const std::uint32_t* pixels = build.Surface.Pixels();
    EXPECT_TRUE(
        std::all_of(pixels, pixels + paintBoxWidth * paintBoxHeight, [](std::uint32_t p) { return p == white; }));
    EXPECT_EQ(build.PaintBox.Brush.Color, clWhite);
}

TEST(BuildCantor, EachClickReplacesThePreviousPicture) {
    TBuild once, twice;
    once.Run("100");
    twice.Run("2147483647");
    twice.Run("100");
    EXPECT_TRUE(std::equal(once.Surface.Pixels(), once.Surface.Pixels() + paintBoxWidth * paintBoxHeight,
                           twice.Surface.Pixels()));
}

// The levels that the description counts are those the picture shows: a level shows when the
// last row of its bars has a black pixel.
TEST(CantorLevelsShown, AreTheLevelsWithBlackPixelsInThePicture) {
    struct {
        const char* Text;
        int Levels;
    } const cases[] = {
        {"-81", 0},
        {"0", 0},
        {"1", 1},
        {"2", 1},
        {"80", 4},
        {"81", 5},
        {"616", 6},
        {"1000", 7},
        // The thirds of 3 are a pixel long but start and end on the same column.
        {"3", 1},
        // The gap between the thirds of the first bar spans the whole paint box.
        {"1866", 1},
        {"59049", 1},
        {"2147483647", 1},
        {"-2147483648", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TBuild build;
        build.Run(c.Text);
        int levelsWithBlack = 0;
        for (int lastRow = 9; lastRow < paintBoxHeight; lastRow += 40) {
            bool rowHasBlack = false;
            for (int x = 0; x < paintBoxWidth; ++x)
                rowHasBlack = rowHasBlack || build.Surface.Pixel(x, lastRow) == black;
            levelsWithBlack += rowHasBlack ? 1 : 0;
        }
        const TCantorStart start = BeginBuild(build.PaintBox, build.Form, c.Text);
        EXPECT_EQ(CantorLevelsShown(start, build.PaintBox.ClipRect()), levelsWithBlack);
        EXPECT_EQ(levelsWithBlack, c.Levels);
    }
}

}  // namespace
