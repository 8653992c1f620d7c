#pragma once

#include <cstdint>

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
    enum class TKind : std::uint8_t { Finite, Zero, Infinity, NaN };

    Extended(TKind kind, bool negative, std::int32_t exponent = 0, std::uint64_t significand = 0)
        : significand_(significand), exponent_(exponent), negative_(negative), kind_(kind) {}

    // Rounds (high + low / 2^64) * 2^(exponent - 63), high having its top bit set, into the
    // range of the 80-bit format: gradual underflow below 2^-16382, infinity above it.
    static Extended Round(bool negative, std::int32_t exponent, std::uint64_t high, std::uint64_t low);
    // The sum of the magnitudes of a and b (or their difference), with the sign of a.
    static Extended AddMagnitudes(Extended a, Extended b);
    static Extended SubtractMagnitudes(Extended a, Extended b);
    static Extended AddSpecial(Extended a, Extended b);

    // A finite value is significand_ * 2^(exponent_ - 63), the top bit of significand_ set;
    // a value below the normal range keeps the bits it no longer has clear.
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
    TKind kind_ = TKind::Zero;
};
