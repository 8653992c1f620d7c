#pragma once

// A second, independent reading of the text-to-integer rules, to hold StrToInt against.
// It is written unlike StrToInt on purpose: a regular expression recognises the whole text, the
// range is checked by comparing digit strings, so no arithmetic runs before the value is known
// to fit, and the C library turns the digits into a number.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>

#include "platform/rtl/exception.h"
#include "platform/rtl/strtoint.h"

// What a conversion gave: a value, or the message of its failure.
struct TConversionOutcome {
    std::optional<std::int32_t> Value;
    std::string FailureMessage;

    bool operator==(const TConversionOutcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TConversionOutcome& outcome) {
    if (outcome.Value) return out << "value " << *outcome.Value;
    return out << "failure " << outcome.FailureMessage;
}

namespace strtoint_model {

// The grammar of a convertible text. Groups: 1 the sign, then the digits of exactly one of
// 2 hexadecimal, 3 binary, 4 octal, 5 decimal.
inline const std::regex& Grammar() {
    static const std::regex grammar(R"([ \t]*([+-]?)(?:(?:\$|[xX]|0[xX])([0-9A-Fa-f]+)|%([01]+)|&([0-7]+)|([0-9]+)))");
    return grammar;
}

// The digits without leading zeros, letters in upper case; "0" when nothing else is left.
inline std::string Significant(const std::string& digits) {
    std::string result = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    for (char& c : result) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return result.empty() ? "0" : result;
}

// Whether significant digits stand for at most the limit written in the same radix.
inline bool AtMost(const std::string& digits, const std::string& limit) {
    if (digits.size() != limit.size()) return digits.size() < limit.size();
    return digits <= limit;
}

inline TConversionOutcome Failure(std::string_view text) {
    std::string message = "\"";
    message.append(text).append("\" is an invalid integer");
    return {std::nullopt, message};
}

}  // namespace strtoint_model

// What StrToInt ought to give for the text.
inline TConversionOutcome ModelStrToInt(std::string_view text) {
    using namespace strtoint_model;
    std::match_results<std::string_view::const_iterator> match;
    // Texts of 256 bytes or more fail whatever they hold.
    if (text.size() >= 256 || !std::regex_match(text.begin(), text.end(), match, Grammar())) {
        return Failure(text);
    }
    const bool negative = match.str(1) == "-";
    struct TForm {
        int Group;
        int Radix;
        std::string Largest;  // the largest magnitude allowed, in the radix
    };
    const TForm forms[] = {
        {2, 16, "FFFFFFFF"},
        {3, 2, std::string(32, '1')},
        {4, 8, "37777777777"},
        {5, 10, negative ? "2147483648" : "2147483647"},
    };
    // The grammar matched exactly one of the forms.
    const TForm& form = *std::find_if(std::begin(forms), std::end(forms),
                                      [&](const TForm& f) { return match[f.Group].matched; });
    const std::string digits = Significant(match.str(form.Group));
    if (!AtMost(digits, form.Largest)) return Failure(text);
    const long long magnitude = std::stoll(digits, nullptr, form.Radix);
    if (form.Radix == 10) return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), ""};
    // A prefixed value is a 32-bit pattern: "-" takes its two's complement, and a pattern with
    // the top bit set stands for a negative number.
    constexpr long long patterns = 1LL << 32;
    const long long pattern = negative ? (patterns - magnitude) % patterns : magnitude;
    return {static_cast<std::int32_t>(pattern >= patterns / 2 ? pattern - patterns : pattern), ""};
}

// What StrToInt gives for the text.
inline TConversionOutcome ActualStrToInt(std::string_view text) {
    try {
        return {StrToInt(text), ""};
    } catch (const EConvertError& error) {
        return {std::nullopt, error.Message()};
    }
}
