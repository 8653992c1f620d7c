#pragma once

#include <bit>
#include <cstdint>
#include <limits>

// Extended (extended.h) in integer arithmetic only, for every platform: the same values,
// the same operations and the same results, bit for bit. Where the x87 is at hand, Extended
// uses it instead, as it is several times faster.
class TSoftExtended {
public:
    TSoftExtended() = default;
    explicit TSoftExtended(double value);

    friend TSoftExtended operator+(TSoftExtended a, TSoftExtended b);
    friend TSoftExtended operator-(TSoftExtended a, TSoftExtended b);
    friend TSoftExtended operator*(TSoftExtended a, TSoftExtended b);
    friend TSoftExtended operator/(TSoftExtended a, TSoftExtended b);

    // Rounded to the nearest double, ties to even.
    double ToDouble() const;
    // Rounded to the nearest integer, ties to even. A value outside the 32-bit range (or NaN)
    // gives INT32_MIN, the integer the x87 stores for it.
    std::int32_t RoundToInt32() const;

private:
    // Nothing depends on the FPU. The common cases are inline (the drawing does a few million
    // operations per click); values outside the range of normal numbers and the special values
    // take the calls into softextended.cpp.

    struct TWide {
        std::uint64_t High;
        std::uint64_t Low;
    };

    // The 80-bit format's range: finite values lie below 2^16384, normal ones from 2^-16382 on.
    static constexpr std::int32_t maxExponent = 16383;
    static constexpr std::int32_t minNormalExponent = -16382;
    static constexpr std::uint64_t topBit = std::uint64_t{1} << 63;
    // Exponents that mark the values that are not finite and nonzero, above every other one.
    static constexpr std::int32_t zeroExponent = std::numeric_limits<std::int32_t>::max() - 1;
    static constexpr std::int32_t specialExponent = std::numeric_limits<std::int32_t>::max();

    TSoftExtended(bool negative, std::int32_t exponent, std::uint64_t significand)
        : significand_(significand), exponent_(exponent), negative_(negative) {}
    static TSoftExtended Zero(bool negative) { return TSoftExtended(negative, zeroExponent, 0); }
    static TSoftExtended Infinity(bool negative) { return TSoftExtended(negative, specialExponent, 0); }
    static TSoftExtended NaN() { return TSoftExtended(false, specialExponent, topBit); }

    bool IsFinite() const { return exponent_ < zeroExponent; }
    bool IsNaN() const { return exponent_ == specialExponent && significand_ != 0; }
    bool IsInfinity() const { return exponent_ == specialExponent && significand_ == 0; }
    bool IsZero() const { return exponent_ == zeroExponent; }

    // Whether the bits that follow the kept ones, aligned to the top of rest, round the kept
    // bits up: more than half, or exactly half with the last kept bit odd. A sticky bit may sit
    // in the lowest bit of rest.
    static bool RoundsUp(std::uint64_t kept, std::uint64_t rest) { return (rest | (kept & 1)) > topBit; }

    static TWide Multiply(std::uint64_t a, std::uint64_t b);
    // (high:low) / divisor for high < divisor, the divisor's top bit set.
    static std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder);

    // Rounds (high + low / 2^64) * 2^(exponent - 63), high having its top bit set, into the
    // range of the 80-bit format: gradual underflow below 2^-16382, infinity above it.
    static TSoftExtended Round(bool negative, std::int32_t exponent, std::uint64_t high, std::uint64_t low);
    static TSoftExtended RoundOutsideNormal(bool negative, std::int32_t exponent, std::uint64_t high,
                                            std::uint64_t low);
    // The sum or difference of two significands whose exponents lie distance >= 64 apart; the
    // sign and the exponent are those of the larger.
    static TSoftExtended AddFar(bool negative, std::int32_t exponent, std::uint64_t larger, std::uint64_t smaller,
                                std::int32_t distance, bool subtract);
    static TSoftExtended AddSpecial(TSoftExtended a, TSoftExtended b);
    static TSoftExtended MultiplySpecial(TSoftExtended a, TSoftExtended b);
    static TSoftExtended DivideSpecial(TSoftExtended a, TSoftExtended b);
    double ToDoubleOutsideNormal() const;

    // A finite nonzero value is significand_ * 2^(exponent_ - 63), the top bit of significand_
    // set; a value below the normal range keeps the bits it no longer has clear. Zeros,
    // infinities and NaNs have the exponents above, a NaN a nonzero significand.
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = zeroExponent;
    bool negative_ = false;
};

inline TSoftExtended::TSoftExtended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    negative_ = (bits >> 63) != 0;
    if (field == 0x7FF) {
        exponent_ = specialExponent;
        significand_ = fraction == 0 ? 0 : topBit;
    } else if (field != 0) {
        exponent_ = field - 1023;
        significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
    } else if (fraction != 0) {
        const int shift = std::countl_zero(fraction);
        exponent_ = -1011 - shift;
        significand_ = fraction << shift;
    }
}

inline TSoftExtended::TWide TSoftExtended::Multiply(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    __extension__ using TUint128 = unsigned __int128;
    const TUint128 product = TUint128{a} * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    constexpr std::uint64_t half = 0xFFFFFFFF;
    const std::uint64_t low = (a & half) * (b & half);
    const std::uint64_t cross1 = (a & half) * (b >> 32);
    const std::uint64_t cross2 = (a >> 32) * (b & half);
    const std::uint64_t middle = (low >> 32) + (cross1 & half) + (cross2 & half);
    return {(a >> 32) * (b >> 32) + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32), (middle << 32) | (low & half)};
#endif
}

inline std::uint64_t TSoftExtended::Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                           std::uint64_t& remainder) {
#if defined(__x86_64__) && defined(__GNUC__)
    std::uint64_t quotient;
    __asm__("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), [divisor] "rm"(divisor));
    return quotient;
#else
    // Long division in 32-bit digits: each quotient digit is estimated from the leading
    // digits and corrected, at most twice.
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t divisor1 = divisor >> 32;
    const std::uint64_t divisor0 = divisor & (base - 1);
    const std::uint64_t low1 = low >> 32;
    const std::uint64_t low0 = low & (base - 1);

    std::uint64_t quotient1 = high / divisor1;
    std::uint64_t rest = high - quotient1 * divisor1;
    while (quotient1 >= base || quotient1 * divisor0 > ((rest << 32) | low1)) {
        --quotient1;
        rest += divisor1;
        if (rest >= base) break;
    }
    // Exact modulo 2^64, as the true value is below the divisor.
    const std::uint64_t middle = ((high << 32) | low1) - quotient1 * divisor;

    std::uint64_t quotient0 = middle / divisor1;
    rest = middle - quotient0 * divisor1;
    while (quotient0 >= base || quotient0 * divisor0 > ((rest << 32) | low0)) {
        --quotient0;
        rest += divisor1;
        if (rest >= base) break;
    }
    remainder = ((middle << 32) | low0) - quotient0 * divisor;
    return (quotient1 << 32) | quotient0;
#endif
}

inline TSoftExtended TSoftExtended::Round(bool negative, std::int32_t exponent, std::uint64_t high, std::uint64_t low) {
    if (exponent < minNormalExponent || exponent >= maxExponent) {
        return RoundOutsideNormal(negative, exponent, high, low);
    }
    high += RoundsUp(high, low);
    if (high == 0) {
        // All ones rounded up: the next power of two.
        high = topBit;
        ++exponent;
    }
    return TSoftExtended(negative, exponent, high);
}

inline TSoftExtended operator+(TSoftExtended a, TSoftExtended b) {
    if (!a.IsFinite() || !b.IsFinite()) return TSoftExtended::AddSpecial(a, b);
    // Written for conditional moves rather than branches: the signs and the order of the
    // magnitudes change from one operation to the next.
    const bool swap = (a.exponent_ < b.exponent_) | ((a.exponent_ == b.exponent_) & (a.significand_ < b.significand_));
    const std::uint64_t larger = swap ? b.significand_ : a.significand_;
    const std::uint64_t smaller = swap ? a.significand_ : b.significand_;
    const std::int32_t exponent = swap ? b.exponent_ : a.exponent_;
    const std::int32_t distance = exponent - (swap ? a.exponent_ : b.exponent_);
    const bool negative = swap ? b.negative_ : a.negative_;
    const bool subtract = a.negative_ != b.negative_;
    if (distance >= 64) return TSoftExtended::AddFar(negative, exponent, larger, smaller, distance, subtract);
    // The smaller significand aligned to the larger one; nothing falls off the 128 bits.
    const std::uint64_t alignedHigh = smaller >> distance;
    const std::uint64_t alignedLow = (smaller << ((64 - distance) & 63)) & (0 - std::uint64_t{distance != 0});
    if (!subtract) {
        const std::uint64_t sum = larger + alignedHigh;
        // A carry out becomes the top bit.
        const bool carry = sum < alignedHigh;
        const std::uint64_t high = carry ? (sum >> 1) | TSoftExtended::topBit : sum;
        const std::uint64_t low = carry ? (alignedLow >> 1) | (sum << 63) : alignedLow;
        return TSoftExtended::Round(negative, exponent + carry, high, low);
    }
    std::uint64_t high = larger - alignedHigh - (alignedLow != 0);
    std::uint64_t low = 0 - alignedLow;
    std::int32_t difference = exponent;
    if (high == 0) {
        // x - x is +0 when rounding to nearest.
        if (low == 0) return TSoftExtended::Zero(false);
        // Exponents one apart can cancel the whole high half.
        high = low;
        low = 0;
        difference -= 64;
    }
    const int shift = std::countl_zero(high);
    high = (high << shift) | ((low >> 1) >> (63 - shift));
    low <<= shift;
    return TSoftExtended::Round(negative, difference - shift, high, low);
}

inline TSoftExtended operator-(TSoftExtended a, TSoftExtended b) {
    b.negative_ = !b.negative_;
    return a + b;
}

inline TSoftExtended operator*(TSoftExtended a, TSoftExtended b) {
    if (!a.IsFinite() || !b.IsFinite()) return TSoftExtended::MultiplySpecial(a, b);
    TSoftExtended::TWide product = TSoftExtended::Multiply(a.significand_, b.significand_);
    std::int32_t exponent = a.exponent_ + b.exponent_;
    if ((product.High & TSoftExtended::topBit) != 0) {
        ++exponent;
    } else {
        product.High = (product.High << 1) | (product.Low >> 63);
        product.Low <<= 1;
    }
    return TSoftExtended::Round(a.negative_ != b.negative_, exponent, product.High, product.Low);
}

inline TSoftExtended operator/(TSoftExtended a, TSoftExtended b) {
    if (!a.IsFinite() || !b.IsFinite()) return TSoftExtended::DivideSpecial(a, b);
    // The dividend's significand is placed so that the quotient has exactly 64 bits.
    std::int32_t exponent = a.exponent_ - b.exponent_;
    std::uint64_t high = a.significand_;
    std::uint64_t low = 0;
    if (a.significand_ >= b.significand_) {
        low = high << 63;
        high >>= 1;
    } else {
        --exponent;
    }
    std::uint64_t remainder;
    const std::uint64_t quotient = TSoftExtended::Divide(high, low, b.significand_, remainder);
    // The remainder as the bits that follow the quotient, as far as rounding needs them: above
    // or below half, and whether it is zero. It is never exactly half: then twice the dividend
    // would be an odd 65-bit number times the divisor, which only a power of two allows, and a
    // power of two divides exactly.
    const std::uint64_t rest = remainder == 0                           ? 0
                               : remainder > b.significand_ - remainder ? TSoftExtended::topBit | 1
                                                                        : 1;
    return TSoftExtended::Round(a.negative_ != b.negative_, exponent, quotient, rest);
}

inline double TSoftExtended::ToDouble() const {
    if (exponent_ < -1022 || exponent_ > 1023) return ToDoubleOutsideNormal();
    // 53 of the 64 bits are kept. The exponent field goes in one less, so that the implicit bit
    // (and a carry out of the significand) adds the missing one.
    const std::uint64_t kept = significand_ >> 11;
    const std::uint64_t field = static_cast<std::uint64_t>(exponent_ + 1022) << 52;
    const std::uint64_t magnitude = field + kept + RoundsUp(kept, significand_ << 53);
    // A carry out of the largest binade makes the bits of infinity.
    return std::bit_cast<double>(magnitude | (negative_ ? topBit : 0));
}

inline std::int32_t TSoftExtended::RoundToInt32() const {
    constexpr std::int32_t invalid = std::numeric_limits<std::int32_t>::min();
    if (exponent_ >= 31) return IsZero() ? 0 : invalid;
    std::uint64_t magnitude;
    if (exponent_ >= 0) {
        const int drop = 63 - exponent_;
        const std::uint64_t kept = significand_ >> drop;
        magnitude = kept + RoundsUp(kept, significand_ << (64 - drop));
        // 2^31 does not fit; -2^31 does, and is the same integer.
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return invalid;
    } else {
        // Below one: 1 from above one half on, 0 at one half (even) and below.
        magnitude = exponent_ == -1 && significand_ != topBit;
    }
    const auto value = static_cast<std::int32_t>(magnitude);
    return negative_ ? -value : value;
}
