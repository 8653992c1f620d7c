// Culling changes no pixel: the bars that touch the paint box are the same, in the same order and
// with the same brush, as those of the full recursion, in both arithmetics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cantor/cantor.h"
#include "cantor/cantorbars.h"
#include "form1_layout.h"
#include "platform/rtl/arithmetics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pixelsurface.h"
#include "tests/cantor/recordingcanvas.h"

namespace {

constexpr int paintBoxWidth = Form1Layout::PaintBox1.Width;
constexpr int paintBoxHeight = Form1Layout::PaintBox1.Height;

#if CANTOR_SANITIZED
constexpr int randomLengths = 20;
#else
constexpr int randomLengths = 200;
#endif

bool Overlap(std::int32_t a, std::int32_t b, std::int32_t begin, std::int32_t end) {
    return std::max(std::min(a, b), begin) < std::min(std::max(a, b), end);
}

// A canvas on a surface that keeps the bars covering one of the surface's pixels, and paints
// nothing.
class TVisibleBars : public TCanvas {
public:
    explicit TVisibleBars(TPixelSurface* surface) : TCanvas(surface), clip_(ClipRect()) {}
    std::vector<TBar> Bars;

    void FillRect(const TRect&) override {}
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        if (Overlap(x1, x2, clip_.Left, clip_.Right) && Overlap(y1, y2, clip_.Top, clip_.Bottom)) {
            Bars.push_back({x1, y1, x2, y2, Brush.Color});
        }
    }

private:
    TRect clip_;
};

// Every length up to 3000, the lengths around the powers of three, where a level comes or goes,
// the largest length, and random ones of every size.
std::vector<std::int32_t> Lengths() {
    std::vector<std::int32_t> lengths;
    for (std::int32_t length = -3; length <= 3000; ++length) lengths.push_back(length);
    for (std::int64_t power = 2187; power < 2147483647; power *= 3) {
        for (const std::int64_t length : {power - 1, power, power + 1})
            lengths.push_back(static_cast<std::int32_t>(length));
    }
    lengths.push_back(2147483647);
    std::mt19937_64 random(20251222);
    for (int i = 0; i < randomLengths; ++i) {
        const auto bits = static_cast<int>(12 + random() % 20);
        lengths.push_back(static_cast<std::int32_t>(random() >> (64 - bits)) | (std::int32_t{1} << (bits - 1)));
    }
    return lengths;
}

testing::AssertionResult SameBars(const std::vector<TBar>& culled, const std::vector<TBar>& full) {
    for (std::size_t i = 0; i < std::min(culled.size(), full.size()); ++i) {
        if (culled[i] != full[i]) {
            return testing::AssertionFailure()
                   << "visible bar " << i << ": culled " << culled[i] << ", full " << full[i];
        }
    }
    if (culled.size() == full.size()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << culled.size() << " visible bars culled, " << full.size() << " in full";
}

template <typename TValue>
class Culling : public testing::Test {};

TYPED_TEST_SUITE(Culling, TArithmetics, TArithmeticNames);

TYPED_TEST(Culling, DrawsTheVisibleBarsOfTheFullRecursion) {
    TPixelSurface surface(paintBoxWidth, paintBoxHeight);
    TVisibleBars culled(&surface);
    TVisibleBars full(&surface);
    const TCanvas form;
    for (const std::int32_t length : Lengths()) {
        const TCantorStart start = BeginBuild(culled, form, std::to_string(length));
        culled.Bars.clear();
        full.Bars.clear();
        DrawCantorWithin<TypeParam>(culled, culled.ClipRect(), start.X, start.Y, start.Length);
        DrawCantorWithin<TypeParam>(full, everywhere, start.X, start.Y, start.Length);
        ASSERT_TRUE(SameBars(culled.Bars, full.Bars)) << "length " << length;
    }
}

// The paint box's bottom edge never cuts through a level that has visible bars; shorter
// surfaces put it across each row of the first levels.
TYPED_TEST(Culling, DrawsTheVisibleBarsOfTheFullRecursionAboveEveryBottomRow) {
    const TCanvas form;
    for (int height = 1; height <= 130; ++height) {
        TPixelSurface surface(paintBoxWidth, height);
        TVisibleBars culled(&surface);
        TVisibleBars full(&surface);
        for (std::int32_t length = 1; length <= 300; ++length) {
            const TCantorStart start = BeginBuild(culled, form, std::to_string(length));
            culled.Bars.clear();
            full.Bars.clear();
            DrawCantorWithin<TypeParam>(culled, culled.ClipRect(), start.X, start.Y, start.Length);
            DrawCantorWithin<TypeParam>(full, everywhere, start.X, start.Y, start.Length);
            ASSERT_TRUE(SameBars(culled.Bars, full.Bars)) << "length " << length << ", height " << height;
        }
    }
}

// A bar that reaches into the region by rounding alone is drawn: its end half a pixel into the
// region's first column, its start half a pixel into the last, its top row half a pixel into
// the bottom row. The region's edges are odd, so that those halves round into it.
TYPED_TEST(Culling, DrawsABarThatReachesTheRegionByRoundingAlone) {
    const TRect region{101, 101, 201, 301};
    struct TEdgeCase {
        const char* What;
        double X, Y;
        TBar Bar;
    };
    for (const auto& [what, x, y, bar] : {TEdgeCase{"first column", 100.5, 200.0, {100, 200, 102, 188, clBlack}},
                                          TEdgeCase{"last column", 200.5, 200.0, {200, 200, 202, 188, clBlack}},
                                          TEdgeCase{"bottom row", 150.0, 312.5, {150, 312, 151, 300, clBlack}}}) {
        TRecordingCanvas canvas;
        DrawCantorWithin<TypeParam>(canvas, region, x, y, 1.0);
        EXPECT_EQ(canvas.Bars, std::vector<TBar>{bar}) << what;
    }
}

}  // namespace
