#include "extended.h"

#include <bit>
#include <limits>
#include <utility>

namespace {

// The 80-bit format's range: finite values lie below 2^16384, normal ones from 2^-16382 on.
constexpr std::int32_t maxExponent = 16383;
constexpr std::int32_t minNormalExponent = -16382;
constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

struct TWide {
    std::uint64_t High;
    std::uint64_t Low;
};

TWide Multiply(std::uint64_t a, std::uint64_t b) {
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
    return {(a >> 32) * (b >> 32) + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32),
            (middle << 32) | (low & half)};
#endif
}

// (high:low) / divisor for high < divisor, the divisor's top bit set.
std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder) {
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

// (value:0) shifted right by distance bits; what falls off the end is kept as a set last bit,
// so that rounding still sees it.
TWide ShiftRightSticky(std::uint64_t value, std::int32_t distance) {
    if (distance == 0) return {value, 0};
    if (distance < 64) return {value >> distance, value << (64 - distance)};
    if (distance == 64) return {0, value};
    if (distance < 128) return {0, (value >> (distance - 64)) | ((value << (128 - distance)) != 0)};
    return {0, value != 0};
}

// The bits of high above the lowest drop ones, and whether to round them up: whether the
// rest (those drop bits, then low) is more than half of their last unit, or exactly half with
// the last kept bit odd.
struct TKept {
    std::uint64_t Bits;
    bool RoundUp;
};

TKept Keep(std::uint64_t high, std::uint64_t low, std::int32_t drop) {
    // Then even all 128 bits are less than half a unit.
    if (drop > 64) return {0, false};
    std::uint64_t bits = high;
    std::uint64_t rest = low;
    if (drop > 0) {
        // The low half only counts as sticky; its set bit lands where the shift left zeros.
        const bool sticky = low != 0;
        bits = drop == 64 ? 0 : high >> drop;
        rest = (drop == 64 ? high : high << (64 - drop)) | sticky;
    }
    return {bits, rest > topBit || (rest == topBit && (bits & 1) != 0)};
}

// The remainder of a division as the bits that follow the quotient, as far as rounding needs
// them: above or below half, and whether it is zero. It is never exactly half: then twice the
// dividend would be an odd 65-bit number times the divisor, which only a power of two allows,
// and a power of two divides exactly.
std::uint64_t RemainderBits(std::uint64_t remainder, std::uint64_t divisor) {
    if (remainder == 0) return 0;
    return remainder > divisor - remainder ? topBit | 1 : 1;
}

}  // namespace

Extended::Extended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    negative_ = (bits >> 63) != 0;
    if (field == 0x7FF) {
        kind_ = fraction == 0 ? TKind::Infinity : TKind::NaN;
    } else if (field != 0) {
        kind_ = TKind::Finite;
        exponent_ = field - 1023;
        significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
    } else if (fraction != 0) {
        const int shift = std::countl_zero(fraction);
        kind_ = TKind::Finite;
        exponent_ = -1011 - shift;
        significand_ = fraction << shift;
    }
}

Extended Extended::Round(bool negative, std::int32_t exponent, std::uint64_t high, std::uint64_t low) {
    if (exponent >= minNormalExponent) {
        const TKept kept = Keep(high, low, 0);
        std::uint64_t significand = kept.Bits + kept.RoundUp;
        if (significand == 0) {
            // All ones rounded up: the next power of two.
            significand = topBit;
            ++exponent;
        }
        if (exponent > maxExponent) return Extended(TKind::Infinity, negative);
        return Extended(TKind::Finite, negative, exponent, significand);
    }
    // Below the normal range the last bit kept stays that of 2^-16445.
    const TKept kept = Keep(high, low, minNormalExponent - exponent);
    const std::uint64_t bits = kept.Bits + kept.RoundUp;
    if (bits == 0) return Extended(TKind::Zero, negative);
    const int shift = std::countl_zero(bits);
    return Extended(TKind::Finite, negative, minNormalExponent - shift, bits << shift);
}

Extended Extended::AddMagnitudes(Extended a, Extended b) {
    if (a.exponent_ < b.exponent_) std::swap(a, b);
    const TWide addend = ShiftRightSticky(b.significand_, a.exponent_ - b.exponent_);
    std::uint64_t high = a.significand_ + addend.High;
    std::uint64_t low = addend.Low;
    std::int32_t exponent = a.exponent_;
    if (high < addend.High) {
        // The carry out becomes the top bit. A carry needs exponents less than 64 apart, so
        // the bit shifted out of low is clear.
        low = (low >> 1) | (high << 63);
        high = (high >> 1) | topBit;
        ++exponent;
    }
    return Round(a.negative_, exponent, high, low);
}

Extended Extended::SubtractMagnitudes(Extended a, Extended b) {
    if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) {
        std::swap(a, b);
    }
    // x - x is +0 when rounding to nearest.
    if (a.exponent_ == b.exponent_ && a.significand_ == b.significand_) return Extended(TKind::Zero, false);
    const TWide subtrahend = ShiftRightSticky(b.significand_, a.exponent_ - b.exponent_);
    std::uint64_t high = a.significand_ - subtrahend.High - (subtrahend.Low != 0);
    std::uint64_t low = 0 - subtrahend.Low;
    // The larger magnitude leaves high nonzero. Only a difference without sticky bits
    // (exponents at most 63 apart) can lose more than its top bit.
    const int shift = std::countl_zero(high);
    if (shift > 0) {
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
    }
    return Round(a.negative_, a.exponent_ - shift, high, low);
}

Extended Extended::AddSpecial(Extended a, Extended b) {
    if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN) return Extended(TKind::NaN, false);
    if (a.kind_ == TKind::Infinity) {
        if (b.kind_ == TKind::Infinity && a.negative_ != b.negative_) return Extended(TKind::NaN, false);
        return a;
    }
    if (b.kind_ == TKind::Infinity) return b;
    // Two zeros sum to +0 unless both are -0.
    if (a.kind_ == TKind::Zero && b.kind_ == TKind::Zero) return Extended(TKind::Zero, a.negative_ && b.negative_);
    return a.kind_ == TKind::Zero ? b : a;
}

Extended operator+(Extended a, Extended b) {
    if (a.kind_ != Extended::TKind::Finite || b.kind_ != Extended::TKind::Finite) return Extended::AddSpecial(a, b);
    return a.negative_ == b.negative_ ? Extended::AddMagnitudes(a, b) : Extended::SubtractMagnitudes(a, b);
}

Extended operator-(Extended a, Extended b) {
    b.negative_ = !b.negative_;
    return a + b;
}

Extended operator*(Extended a, Extended b) {
    using TKind = Extended::TKind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == TKind::Finite && b.kind_ == TKind::Finite) {
        TWide product = Multiply(a.significand_, b.significand_);
        std::int32_t exponent = a.exponent_ + b.exponent_;
        if ((product.High & topBit) != 0) {
            ++exponent;
        } else {
            product.High = (product.High << 1) | (product.Low >> 63);
            product.Low <<= 1;
        }
        return Extended::Round(negative, exponent, product.High, product.Low);
    }
    if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN) return Extended(TKind::NaN, false);
    if (a.kind_ == TKind::Infinity || b.kind_ == TKind::Infinity) {
        const bool zeroTimesInfinity = a.kind_ == TKind::Zero || b.kind_ == TKind::Zero;
        return Extended(zeroTimesInfinity ? TKind::NaN : TKind::Infinity, negative);
    }
    return Extended(TKind::Zero, negative);
}

Extended operator/(Extended a, Extended b) {
    using TKind = Extended::TKind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == TKind::Finite && b.kind_ == TKind::Finite) {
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
        const std::uint64_t quotient = Divide(high, low, b.significand_, remainder);
        return Extended::Round(negative, exponent, quotient, RemainderBits(remainder, b.significand_));
    }
    if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN || a.kind_ == b.kind_) return Extended(TKind::NaN, false);
    if (a.kind_ == TKind::Infinity || b.kind_ == TKind::Zero) return Extended(TKind::Infinity, negative);
    return Extended(TKind::Zero, negative);
}

double Extended::ToDouble() const {
    constexpr std::uint64_t infinityBits = std::uint64_t{0x7FF} << 52;
    const std::uint64_t sign = negative_ ? topBit : 0;
    switch (kind_) {
    case TKind::Zero: return std::bit_cast<double>(sign);
    case TKind::Infinity: return std::bit_cast<double>(sign | infinityBits);
    case TKind::NaN: return std::numeric_limits<double>::quiet_NaN();
    case TKind::Finite: break;
    }
    if (exponent_ > 1023) return std::bit_cast<double>(sign | infinityBits);
    // A double keeps 53 bits, fewer below 2^-1022, where its last bit stays that of 2^-1074.
    const bool normal = exponent_ >= -1022;
    const TKept kept = Keep(significand_, 0, normal ? 11 : -1011 - exponent_);
    // The exponent field is stored one less, so that the implicit bit (and a carry out of the
    // significand) adds the missing one; a subnormal double's significand goes in as it is.
    const std::uint64_t field = normal ? static_cast<std::uint64_t>(exponent_ + 1022) : 0;
    const std::uint64_t magnitude = (field << 52) + kept.Bits + kept.RoundUp;
    return std::bit_cast<double>(sign | (magnitude < infinityBits ? magnitude : infinityBits));
}

std::int32_t Extended::RoundToInt32() const {
    constexpr std::int32_t invalid = std::numeric_limits<std::int32_t>::min();
    if (kind_ == TKind::Zero) return 0;
    if (kind_ != TKind::Finite || exponent_ >= 31) return invalid;
    const TKept kept = Keep(significand_, 0, 63 - exponent_);
    const std::uint64_t magnitude = kept.Bits + kept.RoundUp;
    // 2^31 does not fit; -2^31 does, and is the same integer.
    if (magnitude > std::numeric_limits<std::int32_t>::max()) return invalid;
    const auto value = static_cast<std::int32_t>(magnitude);
    return negative_ ? -value : value;
}
