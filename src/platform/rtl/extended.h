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
    // Implementation defined by extended.cpp / the fast path; see there.
};
