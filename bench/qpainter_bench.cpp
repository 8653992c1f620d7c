// The Build command at the largest length as a Qt program would draw it by default: the same
// recursion and rounding, but one QPainter::fillRect per bar on a QImage of the paint box's
// size. The ratio shows what our canvas saves over QPainter.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "cantor/cantor.h"
#include "platform/ui/canvas.h"
#include "ratios.h"

namespace {

constexpr int paintBoxWidth = 616;
constexpr int paintBoxHeight = 433;
constexpr const char* largestLengthText = "2147483647";

// A canvas that passes every drawing call to QPainter as it stands, leaving the clipping to it.
class TQPainterCanvas : public TCanvas {
public:
    explicit TQPainterCanvas(QPainter& painter) : painter_(painter) {}

    void FillRect(const TRect& rect) override { Fill(rect.Left, rect.Top, rect.Right, rect.Bottom, Brush.Color); }

    // With a black brush and the black pen the whole covered area is black.
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Fill(x1, y1, x2, y2, Brush.Color);
    }

private:
    // Covers the columns [left, right) and the rows [top, bottom), as our canvas does.
    void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TColor color) {
        const int left = std::min(x1, x2);
        const int right = std::max(x1, x2);
        const int top = std::min(y1, y2);
        const int bottom = std::max(y1, y2);
        if (left == right || top == bottom) return;
        // Corners rather than a width, which may not fit in an int.
        painter_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                          QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    }

    QPainter& painter_;
};

void BM_QPainter(benchmark::State& state) {
    QImage image(paintBoxWidth, paintBoxHeight, QImage::Format_RGB32);
    const TCanvas form;
    for (auto _ : state) {
        QPainter painter(&image);
        TQPainterCanvas paintBox(painter);
        BuildCantor(paintBox, form, largestLengthText);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond);

const TBenchRatioRegistration qpainterRatio(
    {.Name = "qpainter/build", .Numerator = "BM_QPainter", .Denominator = "BM_Build", .Goal = 20.0, .AtLeast = true});

}  // namespace
