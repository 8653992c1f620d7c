// Libraries may lower the x87 FPU's precision to 53 or 24 bits, as some on Windows do. The Build
// command must draw the same bars in every precision mode as in the full 64-bit one, and give the
// caller its mode back. Built into the unit tests of every x86 build, the Windows one among them,
// where the C runtime sets the mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cantor/cantor.h"
#include "platform/ui/canvas.h"
#include "tests/cantor/recordingcanvas.h"

#if defined(_WIN32)
#include <float.h>
#else
#include <fpu_control.h>
#endif

namespace {

// The precision control of the x87 control word.
#if defined(_WIN32)
constexpr unsigned precision64 = _PC_64;
constexpr unsigned precision53 = _PC_53;
constexpr unsigned precision24 = _PC_24;
unsigned Precision() { return _controlfp(0, 0) & _MCW_PC; }
void SetPrecision(unsigned precision) { _controlfp(precision, _MCW_PC); }
#else
constexpr unsigned precision64 = _FPU_EXTENDED;
constexpr unsigned precision53 = _FPU_DOUBLE;
constexpr unsigned precision24 = _FPU_SINGLE;
unsigned Precision() {
    fpu_control_t control;
    _FPU_GETCW(control);
    return control & (_FPU_EXTENDED | _FPU_DOUBLE | _FPU_SINGLE);
}
void SetPrecision(unsigned precision) {
    fpu_control_t control;
    _FPU_GETCW(control);
    control = static_cast<fpu_control_t>((control & ~(_FPU_EXTENDED | _FPU_DOUBLE | _FPU_SINGLE)) | precision);
    _FPU_SETCW(control);
}
#endif

const std::vector<std::string> lengths = {"1", "5", "7", "17", "81", "100", "611", "624", "59049", "2147483647"};

std::vector<TBar> BarsOf(const std::string& length) {
    TRecordingCanvas paintBox;
    const TCanvas form;
    BuildCantor(paintBox, form, length);
    return paintBox.Bars;
}

// Fails in the middle of a construction, as a canvas may.
class TFailingCanvas : public TCanvas {
public:
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { throw std::runtime_error("bar"); }
};

// Whether the FPU rounds long double sums to fewer than 64 significand bits.
bool PrecisionLowered() {
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-60L;
    return one + tiny == one;
}

// A lowered precision: its value in the control word, and its name in the test's name and log.
struct TMode {
    unsigned Precision;
    const char* Name;
};

void PrintTo(const TMode& mode, std::ostream* out) { *out << mode.Name; }

// The other unit tests of the executable get the precision they had.
class FpuPrecision : public testing::TestWithParam<TMode> {
protected:
    void TearDown() override { SetPrecision(saved_); }

private:
    const unsigned saved_ = Precision();
};

TEST_P(FpuPrecision, BuildsTheBarsOfFullPrecision) {
    SetPrecision(precision64);
    std::vector<std::vector<TBar>> full;
    for (const std::string& length : lengths) full.push_back(BarsOf(length));

    SetPrecision(GetParam().Precision);
    ASSERT_TRUE(PrecisionLowered());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const std::vector<TBar> lowered = BarsOf(lengths[i]);
        ASSERT_EQ(lowered.size(), full[i].size()) << "length " << lengths[i];
        for (std::size_t bar = 0; bar < lowered.size(); ++bar) {
            ASSERT_EQ(lowered[bar], full[i][bar]) << "length " << lengths[i] << ", bar " << bar;
        }
        ASSERT_EQ(Precision(), GetParam().Precision) << "the caller's precision is back after length " << lengths[i];
    }
}

TEST_P(FpuPrecision, IsTheCallersAgainWhenTheCanvasFails) {
    SetPrecision(GetParam().Precision);
    TFailingCanvas paintBox;
    const TCanvas form;
    EXPECT_THROW(BuildCantor(paintBox, form, "81"), std::runtime_error);
    EXPECT_EQ(Precision(), GetParam().Precision);
}

INSTANTIATE_TEST_SUITE_P(Modes, FpuPrecision,
                         testing::Values(TMode{precision53, "Bits53"}, TMode{precision24, "Bits24"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
