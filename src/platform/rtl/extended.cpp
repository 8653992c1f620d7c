#include "platform/rtl/extended.h"

#if CANTOR_EXTENDED_X87

namespace {

// Sets our control word until the end of the scope, then restores the caller's.
class TOwnControl {
public:
    explicit TOwnControl(std::uint16_t control) {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_));
        __asm__ __volatile__("fldcw %0" : : "m"(control));
    }
    ~TOwnControl() { __asm__ __volatile__("fldcw %0" : : "m"(saved_)); }
    TOwnControl(const TOwnControl&) = delete;
    TOwnControl& operator=(const TOwnControl&) = delete;

private:
    std::uint16_t saved_;
};

}  // namespace

// Under our control word, the inline paths do the work; their instructions are volatile and
// stay between the two control word loads.
Extended Extended::ComputeUnderOwnControl(TOperation operation, Extended a, Extended b) {
    const TOwnControl own(control);
    return Compute(operation, a, b);
}

double Extended::ToDoubleUnderOwnControl() const {
    const TOwnControl own(control);
    return ToDouble();
}

std::int32_t Extended::RoundToInt32UnderOwnControl() const {
    const TOwnControl own(control);
    return RoundToInt32();
}

#endif
