#include "extended.h"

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

Extended Extended::RoundOutsideNormal(bool negative, std::int32_t exponent, std::uint64_t high, std::uint64_t low) {
    if (exponent >= minNormalExponent) {
        std::uint64_t significand = high + RoundsUp(high, low);
        if (significand == 0) {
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

Extended Extended::AddFar(Extended larger, Extended smaller) {
    // The smaller significand lands in the low half or below it; what falls off the end is
    // kept as a set last bit, so that rounding still sees it.
    const std::int32_t distance = larger.exponent_ - smaller.exponent_;
    std::uint64_t low = 1;
    if (distance == 64) {
        low = smaller.significand_;
    } else if (distance < 128) {
        low = (smaller.significand_ >> (distance - 64)) | ((smaller.significand_ << (128 - distance)) != 0);
    }
    std::uint64_t high = larger.significand_;
    std::int32_t exponent = larger.exponent_;
    if (larger.negative_ != smaller.negative_) {
        // Borrowing from high loses at most its top bit.
        high -= 1;
        low = 0 - low;
        if ((high & topBit) == 0) {
            high = (high << 1) | (low >> 63);
            low <<= 1;
            --exponent;
        }
    }
    return Round(larger.negative_, exponent, high, low);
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

Extended Extended::MultiplySpecial(Extended a, Extended b) {
    if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN) return Extended(TKind::NaN, false);
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == TKind::Infinity || b.kind_ == TKind::Infinity) {
        const bool zeroTimesInfinity = a.kind_ == TKind::Zero || b.kind_ == TKind::Zero;
        return Extended(zeroTimesInfinity ? TKind::NaN : TKind::Infinity, negative);
    }
    return Extended(TKind::Zero, negative);
}

Extended Extended::DivideSpecial(Extended a, Extended b) {
    // Either is NaN, or both are zeros or infinities.
    if (a.kind_ == TKind::NaN || b.kind_ == TKind::NaN || a.kind_ == b.kind_) return Extended(TKind::NaN, false);
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == TKind::Infinity || b.kind_ == TKind::Zero) return Extended(TKind::Infinity, negative);
    return Extended(TKind::Zero, negative);
}

double Extended::ToDoubleOutsideNormal() const {
    constexpr std::uint64_t infinityBits = std::uint64_t{0x7FF} << 52;
    const std::uint64_t sign = negative_ ? topBit : 0;
    switch (kind_) {
    case TKind::Zero: return std::bit_cast<double>(sign);
    case TKind::Infinity: return std::bit_cast<double>(sign | infinityBits);
    case TKind::NaN: return std::numeric_limits<double>::quiet_NaN();
    case TKind::Finite: break;
    }
    if (exponent_ > 0) return std::bit_cast<double>(sign | infinityBits);
    // Below 2^-1022 a double keeps fewer bits: its last one stays that of 2^-1074, and its
    // significand, a carry into the smallest normal included, goes in as it is.
    const TKept kept = Keep(significand_, 0, -1011 - exponent_);
    return std::bit_cast<double>(sign | (kept.Bits + kept.RoundUp));
}
