#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A ratio of two benchmarks' times, both measured in the same run, that the benchmark program
// prints after all benchmarks have run. The times are those of the named benchmark functions:
// the fastest repetition of each, as a busy machine only ever makes a run slower.
struct TBenchRatio {
    std::string Name;
    std::string Numerator;
    std::string Denominator;
    // The ratio we aim to stay at or below; none for a ratio shown for information.
    std::optional<double> Goal;
    // Whether the goal is a floor instead: the ratio should reach it.
    bool AtLeast = false;
};

// Every benchmark file adds its ratios here with a static TBenchRatioRegistration, next to
// its BENCHMARK registrations.
inline std::vector<TBenchRatio>& BenchRatios() {
    static std::vector<TBenchRatio> ratios;
    return ratios;
}

struct TBenchRatioRegistration {
    explicit TBenchRatioRegistration(TBenchRatio ratio) { BenchRatios().push_back(std::move(ratio)); }
};
