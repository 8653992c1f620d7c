#include "platform/rtl/strtoint.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/rtl/exception.h"

namespace {

// Texts of this many bytes or more are rejected whatever they hold.
constexpr std::size_t tooLongBytes = 256;

constexpr std::uint32_t maxPattern = 0xFFFFFFFFu;
constexpr std::uint32_t maxPositiveDecimal = 0x7FFFFFFFu;
constexpr std::uint32_t maxNegativeDecimal = 0x80000000u;

struct TNumberBase {
    unsigned Radix;
    std::size_t PrefixBytes;
};

// The base that the prefix at the start of the text selects; decimal when there is none.
TNumberBase ReadBase(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return {16, 1};
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return {16, 2};
    }
    if (text.starts_with('%')) {
        return {2, 1};
    }
    if (text.starts_with('&')) {
        return {8, 1};
    }
    return {10, 0};
}

// The value of the character as a digit, or nothing when it is not a digit of the radix.
std::optional<unsigned> DigitValue(char c, unsigned radix) {
    unsigned value = 0;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a') + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A') + 10;
    } else {
        return std::nullopt;
    }
    if (value >= radix) {
        return std::nullopt;
    }
    return value;
}

// Reads one or more digits up to the end of the text. The sum is checked after every digit,
// so it stays far inside 64 bits however many leading zeros come first.
std::optional<std::uint32_t> ReadMagnitude(std::string_view digits, unsigned radix, std::uint32_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        const std::optional<unsigned> digit = DigitValue(c, radix);
        if (!digit) {
            return std::nullopt;
        }
        magnitude = magnitude * radix + *digit;
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(magnitude);
}

std::optional<std::int32_t> TryConvert(std::string_view text) {
    if (text.size() >= tooLongBytes) {
        return std::nullopt;
    }
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const TNumberBase base = ReadBase(text);
    text.remove_prefix(base.PrefixBytes);
    // A prefixed value is a bit pattern and may use all 32 bits; a decimal one is a signed value.
    const std::uint32_t limit = base.Radix != 10 ? maxPattern : negative ? maxNegativeDecimal : maxPositiveDecimal;
    const std::optional<std::uint32_t> magnitude = ReadMagnitude(text, base.Radix, limit);
    if (!magnitude) {
        return std::nullopt;
    }
    // Unsigned negation wraps modulo 2^32, and the conversion to int32 keeps the bit pattern.
    const std::uint32_t pattern = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(pattern);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
    if (const std::optional<std::int32_t> value = TryConvert(text)) {
        return *value;
    }
    // The text is copied into the message as plain bytes, never used as a format string.
    throw EConvertError("\"" + std::string(text) + "\" is an invalid integer");
}
