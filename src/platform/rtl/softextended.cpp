#include "platform/rtl/softextended.h"

namespace {

// The bits of high above its lowest drop ones, and whether to round them up; low follows high.
struct TKept {
    std::uint64_t Bits;
    bool RoundUp;
};

TKept Keep(std::uint64_t high, std::uint64_t low, std::int32_t drop) {
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    // Then even all 128 bits are less than half a unit.
    if (drop > 64) return {0, false};
    if (drop == 0) return {high, (low | (high & 1)) > half};
    // The low half only counts as sticky; its set bit lands where the shift left zeros.
    const std::uint64_t bits = drop == 64 ? 0 : high >> drop;
    const std::uint64_t rest = (drop == 64 ? high : high << (64 - drop)) | (low != 0);
    return {bits, (rest | (bits & 1)) > half};
}

}  // namespace

TSoftExtended TSoftExtended::RoundOutsideNormal(bool negative, std::int32_t exponent, std::uint64_t high,
                                                std::uint64_t low) {
    if (exponent >= minNormalExponent) {
        std::uint64_t significand = high + RoundsUp(high, low);
        if (significand == 0) {
            significand = topBit;
            ++exponent;
        }
        if (exponent > maxExponent) return Infinity(negative);
        return TSoftExtended(negative, exponent, significand);
    }
    // Below the normal range the last bit kept stays that of 2^-16445.
    const TKept kept = Keep(high, low, minNormalExponent - exponent);
    const std::uint64_t bits = kept.Bits + kept.RoundUp;
    if (bits == 0) return Zero(negative);
    const int shift = std::countl_zero(bits);
    return TSoftExtended(negative, minNormalExponent - shift, bits << shift);
}

TSoftExtended TSoftExtended::AddFar(bool negative, std::int32_t exponent, std::uint64_t larger, std::uint64_t smaller,
                                    std::int32_t distance, bool subtract) {
    // The smaller significand lands in the low half or below it; what falls off the end is
    // kept as a set last bit, so that rounding still sees it.
    std::uint64_t low = 1;
    if (distance == 64) {
        low = smaller;
    } else if (distance < 128) {
        low = (smaller >> (distance - 64)) | ((smaller << (128 - distance)) != 0);
    }
    std::uint64_t high = larger;
    if (subtract) {
        // Borrowing from high loses at most its top bit.
        high -= 1;
        low = 0 - low;
        if ((high & topBit) == 0) {
            high = (high << 1) | (low >> 63);
            low <<= 1;
            --exponent;
        }
    }
    return Round(negative, exponent, high, low);
}

TSoftExtended TSoftExtended::AddSpecial(TSoftExtended a, TSoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return NaN();
    if (a.IsInfinity()) return b.IsInfinity() && a.negative_ != b.negative_ ? NaN() : a;
    if (b.IsInfinity()) return b;
    // Two zeros sum to +0 unless both are -0.
    if (a.IsZero() && b.IsZero()) return Zero(a.negative_ && b.negative_);
    return a.IsZero() ? b : a;
}

TSoftExtended TSoftExtended::MultiplySpecial(TSoftExtended a, TSoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return NaN();
    const bool negative = a.negative_ != b.negative_;
    if (a.IsInfinity() || b.IsInfinity()) return a.IsZero() || b.IsZero() ? NaN() : Infinity(negative);
    return Zero(negative);
}

TSoftExtended TSoftExtended::DivideSpecial(TSoftExtended a, TSoftExtended b) {
    // Either is NaN, or both are zeros or infinities.
    if (a.IsNaN() || b.IsNaN() || (!a.IsFinite() && a.exponent_ == b.exponent_)) return NaN();
    const bool negative = a.negative_ != b.negative_;
    if (a.IsInfinity() || b.IsZero()) return Infinity(negative);
    return Zero(negative);
}

double TSoftExtended::ToDoubleOutsideNormal() const {
    constexpr std::uint64_t infinityBits = std::uint64_t{0x7FF} << 52;
    const std::uint64_t sign = negative_ ? topBit : 0;
    if (IsZero()) return std::bit_cast<double>(sign);
    if (IsNaN()) return std::numeric_limits<double>::quiet_NaN();
    if (exponent_ > 0) return std::bit_cast<double>(sign | infinityBits);
    // Below 2^-1022 a double keeps fewer bits: its last one stays that of 2^-1074, and its
    // significand, a carry into the smallest normal included, goes in as it is.
    const TKept kept = Keep(significand_, 0, -1011 - exponent_);
    return std::bit_cast<double>(sign | (kept.Bits + kept.RoundUp));
}
