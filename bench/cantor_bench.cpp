// The Build command at the largest length as shipped, against one clearing of the paint box and
// against the full recursion that draws every bar, and the full recursion against its floor (the
// same construction on a canvas that draws nothing), against the same construction in plain
// double arithmetic and in the portable extended arithmetic.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bench/ratios.h"
#include "cantor/cantor.h"
#include "cantor/cantorbars.h"
#include "cantor/figure.h"
#include "form1_layout.h"
#include "platform/rtl/extended.h"
#include "platform/rtl/softextended.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pixelsurface.h"

namespace {

constexpr int paintBoxWidth = Form1Layout::PaintBox1.Width;
constexpr int paintBoxHeight = Form1Layout::PaintBox1.Height;
constexpr const char* largestLengthText = "2147483647";
constexpr double largestLength = 2147483647.0;
constexpr double startX = Figure::centreColumn - largestLength / 2.0;
constexpr double startY = Figure::topBaseline;

std::int32_t RoundToInt32(double value) {
    const long rounded = std::lrint(value);
    const bool fits = rounded >= std::numeric_limits<std::int32_t>::min() &&
                      rounded <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<std::int32_t>(rounded) : std::numeric_limits<std::int32_t>::min();
}

// DrawCantor with every intermediate result in double precision: the baseline that shows what
// the extended arithmetic costs.
void DrawCantorInDoubles(TCanvas& canvas, double x, double y, double length) {
    canvas.Brush.Color = clBlack;
    if (!(length >= 1.0)) return;
    canvas.Rectangle(RoundToInt32(x), RoundToInt32(y), RoundToInt32(x + length), RoundToInt32(y - 12.0));
    y = y + 40.0;
    DrawCantorInDoubles(canvas, x + 2.0 * length / 3.0, y, length / 3.0);
    DrawCantorInDoubles(canvas, x, y, length / 3.0);
}

void BM_Build(benchmark::State& state) {
    TPixelSurface surface(paintBoxWidth, paintBoxHeight);
    TCanvas paintBox(&surface);
    const TCanvas form;
    for (auto _ : state) {
        BuildCantor(paintBox, form, largestLengthText);
        benchmark::DoNotOptimize(surface.Pixels());
    }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMicrosecond);

// One clearing of the whole paint box: what every build costs at the least, whatever its length.
void BM_Clear(benchmark::State& state) {
    TPixelSurface surface(paintBoxWidth, paintBoxHeight);
    TCanvas paintBox(&surface);
    for (auto _ : state) {
        paintBox.FillRect(paintBox.ClipRect());
        benchmark::DoNotOptimize(surface.Pixels());
    }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

// The Build command as it would be without culling: every bar goes to the canvas.
void BM_FullBuild(benchmark::State& state) {
    TPixelSurface surface(paintBoxWidth, paintBoxHeight);
    TCanvas paintBox(&surface);
    const TCanvas form;
    for (auto _ : state) {
        const TCantorStart start = BeginBuild(paintBox, form, largestLengthText);
        DrawCantorWithin<Extended>(paintBox, everywhere, start.X, start.Y, start.Length);
        benchmark::DoNotOptimize(surface.Pixels());
    }
}
BENCHMARK(BM_FullBuild)->Unit(benchmark::kMillisecond);

// A canvas without a surface draws nothing: what is left is the recursion and the arithmetic.
template <typename TValue>
void BM_Floor(benchmark::State& state) {
    TCanvas canvas;
    for (auto _ : state) DrawCantorWithin<TValue>(canvas, everywhere, startX, startY, largestLength);
}
BENCHMARK(BM_Floor<Extended>)->Name("BM_Floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor<TSoftExtended>)->Name("BM_PortableFloor")->Unit(benchmark::kMillisecond);

void BM_Double(benchmark::State& state) {
    TCanvas canvas;
    for (auto _ : state) DrawCantorInDoubles(canvas, startX, startY, largestLength);
}
BENCHMARK(BM_Double)->Unit(benchmark::kMillisecond);

// A culled build at the largest length should cost little more than the clearing no build avoids.
const TBenchRatioRegistration culledRatio(
    {.Name = "culled build/clear, max length", .Numerator = "BM_Build", .Denominator = "BM_Clear", .Goal = 1.2});
const TBenchRatioRegistration cullingRatio(
    {.Name = "full/culled, max length", .Numerator = "BM_FullBuild", .Denominator = "BM_Build", .Goal = {}});
const TBenchRatioRegistration exactRatio(
    {.Name = "exact/double, full recursion", .Numerator = "BM_Floor", .Denominator = "BM_Double", .Goal = 1.25});
const TBenchRatioRegistration buildRatio(
    {.Name = "build/floor", .Numerator = "BM_FullBuild", .Denominator = "BM_Floor", .Goal = 1.5});
const TBenchRatioRegistration portableRatio(
    {.Name = "portable/x87, full recursion", .Numerator = "BM_PortableFloor", .Denominator = "BM_Floor", .Goal = {}});

// A run that stopped with an error, or was skipped, has no time worth keeping. Google Benchmark
// 1.8 replaced the flag error_occurred by skipped, which also tells a skip from an error.
template <typename TRun>
bool Failed(const TRun& run) {
    if constexpr (requires { run.skipped; }) {
        return static_cast<bool>(run.skipped);
    } else {
        return run.error_occurred;
    }
}

// Keeps each benchmark's fastest time per iteration, over all its repetitions, and prints as
// the console reporter does: the statistics of a repeated benchmark, not each repetition.
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
            if (run.run_type != Run::RT_Iteration || Failed(run)) continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [entry, added] = Seconds.emplace(run.run_name.function_name, seconds);
            if (!added) entry->second = std::min(entry->second, seconds);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
};

void PrintRatios(const std::map<std::string, double>& seconds) {
    std::printf("\nRatios of this run:\n");
    for (const TBenchRatio& ratio : BenchRatios()) {
        const auto numerator = seconds.find(ratio.Numerator);
        const auto denominator = seconds.find(ratio.Denominator);
        if (numerator == seconds.end() || denominator == seconds.end()) {
            std::printf("  %-30s not measured (%s, %s)\n", ratio.Name.c_str(), ratio.Numerator.c_str(),
                        ratio.Denominator.c_str());
            continue;
        }
        const double value = numerator->second / denominator->second;
        if (!ratio.Goal) {
            std::printf("  %-30s %8.2f  (for information)\n", ratio.Name.c_str(), value);
            continue;
        }
        const bool met = ratio.AtLeast ? value >= *ratio.Goal : value <= *ratio.Goal;
        std::printf("  %-30s %8.2f  (goal %s %.2f%s)\n", ratio.Name.c_str(), value,
                    ratio.AtLeast ? ">=" : "<=", *ratio.Goal, met ? "" : ", MISSED");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Unless the command line says otherwise: several repetitions in random order, shown as
    // their statistics, so that a busy machine disturbs the ratios less.
    std::vector<char*> arguments(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=6";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, {repetitions, interleaving});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter.Seconds);
    return 0;
}
