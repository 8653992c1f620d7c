// Every bar of the full recursion at the largest length as a Qt program would draw them by
// default, one QPainter::fillRect per bar on a QImage of the paint box's size, against our canvas
// drawing the same recorded bars: the drawing alone, without the arithmetic.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/ratios.h"
#include "cantor/cantor.h"
#include "cantor/cantorbars.h"
#include "form1_layout.h"
#include "platform/rtl/extended.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pixelsurface.h"
#include "tests/cantor/recordingcanvas.h"

namespace {

constexpr int paintBoxWidth = Form1Layout::PaintBox1.Width;
constexpr int paintBoxHeight = Form1Layout::PaintBox1.Height;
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

// Every bar of the largest length, as the full recursion hands them to the canvas.
const std::vector<TBar>& LargestBars() {
    static const std::vector<TBar> bars = [] {
        // A canvas on no surface keeps the bars without drawing them.
        TRecordingCanvas recorder;
        const TCantorStart start = BeginBuild(recorder, TCanvas(), largestLengthText);
        DrawCantorWithin<Extended>(recorder, everywhere, start.X, start.Y, start.Length);
        return recorder.Bars;
    }();
    return bars;
}

void DrawBars(TCanvas& canvas) {
    canvas.Brush.Color = clBlack;
    for (const TBar& bar : LargestBars()) canvas.Rectangle(bar.X1, bar.Y1, bar.X2, bar.Y2);
}

void BM_CanvasBars(benchmark::State& state) {
    TPixelSurface surface(paintBoxWidth, paintBoxHeight);
    TCanvas canvas(&surface);
    for (auto _ : state) {
        DrawBars(canvas);
        benchmark::DoNotOptimize(surface.Pixels());
    }
}
BENCHMARK(BM_CanvasBars)->Unit(benchmark::kMillisecond);

void BM_QPainterBars(benchmark::State& state) {
    QImage image(paintBoxWidth, paintBoxHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        TQPainterCanvas canvas(painter);
        DrawBars(canvas);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterBars)->Unit(benchmark::kMillisecond);

const TBenchRatioRegistration barsRatio({.Name = "qpainter/canvas, bars",
                                         .Numerator = "BM_QPainterBars",
                                         .Denominator = "BM_CanvasBars",
                                         .Goal = 5.0,
                                         .AtLeast = true});

}  // namespace
