#pragma once

#include <cfloat>
#include <cstdint>

// The x87 serves where long double is its 80-bit format and doubles live in SSE registers,
// so that a double is always a double and never an x87 register's wider value.
#if LDBL_MANT_DIG == 64 && (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__) && __FLT_EVAL_METHOD__ == 0
#define CANTOR_EXTENDED_X87 1
#else
#include "platform/rtl/softextended.h"
#endif

// An extended-precision binary floating-point value: a 64-bit significand, as the 80-bit
// extended format holds it, with every operation rounded to nearest, ties to even.
// The operations give these results inside a TExtendedScope, whatever the compiler makes of
// long double and whatever precision mode the FPU was left in.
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
    // The x87 computes in this very format, one instruction per operation, each rounded as the
    // control word says; values kept in its registers or spilled to memory keep all 80 bits.
    struct TRaw {};
    Extended(TRaw, long double value) : value_(value) {}

    long double value_ = 0.0L;
#else
    explicit Extended(TSoftExtended value) : value_(value) {}

    TSoftExtended value_;
#endif
};

// Makes the FPU compute Extended exactly for the life of the scope, and gives the caller back
// its own state afterwards, also when an exception leaves the scope. On the x87 this is the
// control word: some libraries lower its precision to 53 or 24 bits. Set it once around a
// whole computation, not around each operation. Without the x87 there is nothing to set.
class TExtendedScope {
public:
    TExtendedScope();
    ~TExtendedScope();
    TExtendedScope(const TExtendedScope&) = delete;
    TExtendedScope& operator=(const TExtendedScope&) = delete;

#if CANTOR_EXTENDED_X87
private:
    // All exceptions masked, 64-bit precision, rounding to nearest.
    static constexpr std::uint16_t control = 0x037F;

    std::uint16_t saved_;
#endif
};

#if CANTOR_EXTENDED_X87

// Loading a double is exact in any mode.
inline Extended::Extended(double value) : value_(value) {}

inline Extended operator+(Extended a, Extended b) { return Extended(Extended::TRaw{}, a.value_ + b.value_); }
inline Extended operator-(Extended a, Extended b) { return Extended(Extended::TRaw{}, a.value_ - b.value_); }
inline Extended operator*(Extended a, Extended b) { return Extended(Extended::TRaw{}, a.value_ * b.value_); }
inline Extended operator/(Extended a, Extended b) { return Extended(Extended::TRaw{}, a.value_ / b.value_); }

// FST to a double rounds to 53 bits whatever the precision control says.
inline double Extended::ToDouble() const { return static_cast<double>(value_); }

inline std::int32_t Extended::RoundToInt32() const {
    // FIST rounds as the control word says; out of range or NaN it stores the integer
    // indefinite, INT32_MIN.
    std::int32_t result;
    __asm__("fistl %0" : "=m"(result) : "t"(value_));
    return result;
}

// The memory clobbers keep the loads and stores of values on their side of the control word.
inline TExtendedScope::TExtendedScope() {
    __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
    __asm__ __volatile__("fldcw %0" : : "m"(control) : "memory");
}

// Our flags are cleared first: a caller's word with an exception unmasked would otherwise
// trap on the next instruction for what we raised under our masks.
inline TExtendedScope::~TExtendedScope() { __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(saved_) : "memory"); }

#else

inline Extended::Extended(double value) : value_(value) {}
inline Extended operator+(Extended a, Extended b) { return Extended(a.value_ + b.value_); }
inline Extended operator-(Extended a, Extended b) { return Extended(a.value_ - b.value_); }
inline Extended operator*(Extended a, Extended b) { return Extended(a.value_ * b.value_); }
inline Extended operator/(Extended a, Extended b) { return Extended(a.value_ / b.value_); }
inline double Extended::ToDouble() const { return value_.ToDouble(); }
inline std::int32_t Extended::RoundToInt32() const { return value_.RoundToInt32(); }

inline TExtendedScope::TExtendedScope() = default;
inline TExtendedScope::~TExtendedScope() = default;

#endif
