#pragma once

#include <cfloat>
#include <cstdint>

#if LDBL_MANT_DIG == 64 && (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
#define CANTOR_EXTENDED_X87 1
#else
#include "platform/rtl/softextended.h"
#endif

// An extended-precision binary floating-point value: a 64-bit significand, as the 80-bit
// extended format holds it, with every operation rounded to nearest, ties to even.
// The results do not depend on the compiler, on what long double is, or on the precision
// mode the FPU happens to be in.
class Extended {
public:
    Extended() = default;
    explicit Extended(double value);

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

    // Rounded to the nearest double, ties to even.
    double ToDouble() const;
    // Rounded to the nearest integer, ties to even. A value outside the 32-bit range (or NaN)
    // gives INT32_MIN, the integer the x87 stores for it.
    std::int32_t RoundToInt32() const;

private:
#if CANTOR_EXTENDED_X87
    // The x87 computes in this very format. Every operation runs as an instruction of its own
    // under our control word, whatever mode the FPU was left in: some libraries lower its
    // precision to 53 bits. When the control word is ours already, as it normally is, the
    // operation only reads it.
    enum class TOperation : std::uint8_t { Add, Subtract, Multiply, Divide };

    // All exceptions masked, 64-bit precision, rounding to nearest.
    static constexpr std::uint16_t control = 0x037F;

    static bool UnderOurControl() {
        std::uint16_t current;
        __asm__ __volatile__("fnstcw %0" : "=m"(current));
        return current == control;
    }

    static Extended Compute(TOperation operation, Extended a, Extended b);
    // The same, setting our control word for the instruction and restoring the caller's.
    static Extended ComputeUnderOwnControl(TOperation operation, Extended a, Extended b);
    double ToDoubleUnderOwnControl() const;
    std::int32_t RoundToInt32UnderOwnControl() const;

    long double value_ = 0.0L;
#else
    explicit Extended(TSoftExtended value) : value_(value) {}

    TSoftExtended value_;
#endif
};

#if CANTOR_EXTENDED_X87

// Loading a double is exact in any mode.
inline Extended::Extended(double value) : value_(value) {}

inline Extended Extended::Compute(TOperation operation, Extended a, Extended b) {
    if (!UnderOurControl()) [[unlikely]] return ComputeUnderOwnControl(operation, a, b);
    // The instructions are volatile so that none moves ahead of the check.
    Extended result;
    switch (operation) {
    case TOperation::Add:
        __asm__ __volatile__("fadd %%st(1), %%st" : "=t"(result.value_) : "0"(a.value_), "u"(b.value_));
        break;
    case TOperation::Subtract:
        __asm__ __volatile__("fsub %%st(1), %%st" : "=t"(result.value_) : "0"(a.value_), "u"(b.value_));
        break;
    case TOperation::Multiply:
        __asm__ __volatile__("fmul %%st(1), %%st" : "=t"(result.value_) : "0"(a.value_), "u"(b.value_));
        break;
    case TOperation::Divide:
        __asm__ __volatile__("fdiv %%st(1), %%st" : "=t"(result.value_) : "0"(a.value_), "u"(b.value_));
        break;
    }
    return result;
}

inline Extended operator+(Extended a, Extended b) { return Extended::Compute(Extended::TOperation::Add, a, b); }
inline Extended operator-(Extended a, Extended b) { return Extended::Compute(Extended::TOperation::Subtract, a, b); }
inline Extended operator*(Extended a, Extended b) { return Extended::Compute(Extended::TOperation::Multiply, a, b); }
inline Extended operator/(Extended a, Extended b) { return Extended::Compute(Extended::TOperation::Divide, a, b); }

inline double Extended::ToDouble() const {
    if (!UnderOurControl()) [[unlikely]] return ToDoubleUnderOwnControl();
    double result;
    __asm__ __volatile__("fstl %0" : "=m"(result) : "t"(value_));
    return result;
}

inline std::int32_t Extended::RoundToInt32() const {
    if (!UnderOurControl()) [[unlikely]] return RoundToInt32UnderOwnControl();
    // Out of range or NaN, FIST stores the integer indefinite, INT32_MIN.
    std::int32_t result;
    __asm__ __volatile__("fistl %0" : "=m"(result) : "t"(value_));
    return result;
}

#else

inline Extended::Extended(double value) : value_(value) {}
inline Extended operator+(Extended a, Extended b) { return Extended(a.value_ + b.value_); }
inline Extended operator-(Extended a, Extended b) { return Extended(a.value_ - b.value_); }
inline Extended operator*(Extended a, Extended b) { return Extended(a.value_ * b.value_); }
inline Extended operator/(Extended a, Extended b) { return Extended(a.value_ / b.value_); }
inline double Extended::ToDouble() const { return value_.ToDouble(); }
inline std::int32_t Extended::RoundToInt32() const { return value_.RoundToInt32(); }

#endif
