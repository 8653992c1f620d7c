#include "platform/rtl/strtoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"

namespace {

using namespace std::string_literals;

constexpr std::int32_t int32Min = -2147483647 - 1;

// The message of the conversion failure, or a marker when the text converts.
std::string FailureMessage(const std::string& text) {
    try {
        StrToInt(text);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return "(accepted)";
}

struct TAccepted {
    std::string Text;
    std::int32_t Value;
};

TEST(StrToIntTest, AcceptsEveryForm) {
    const std::vector<TAccepted> cases = {
        // Decimal, blanks and signs.
        {"81", 81},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {" 81", 81},
        {"\t81", 81},
        {" \t \t81", 81},
        {"+81", 81},
        {"-81", -81},
        {"2147483647", 2147483647},
        {"+2147483647", 2147483647},
        {"-2147483648", int32Min},
        {"-0000000002147483648", int32Min},
        // Every prefix, digits in either case.
        {"$51", 81},
        {"x51", 81},
        {"X51", 81},
        {"0x51", 81},
        {"0X51", 81},
        {"$aBcDeF", 0xABCDEF},
        {"0x0", 0},
        {"%101", 5},
        {"&17", 15},
        {" -0x10", -16},
        {"+$10", 16},
        // Prefixed values use the whole 32-bit pattern and "-" negates it modulo 2^32.
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$80000000", int32Min},
        {"-$80000000", int32Min},
        {"-$7FFFFFFF", -2147483647},
        {"%11111111111111111111111111111111", -1},
        {"&37777777777", -1},
        {"&20000000000", int32Min},
        {"$000000001", 1},
        {"%" + std::string(200, '0') + "1", 1},
        // The longest text allowed is 255 bytes.
        {std::string(254, '0') + "7", 7},
        {std::string(252, ' ') + "-$F", -15},
    };
    for (const TAccepted& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Text));
        EXPECT_EQ(StrToInt(c.Text), c.Value);
    }
}

TEST(StrToIntTest, RejectsEverythingElseWithTheTextQuoted) {
    const std::vector<std::string> cases = {
        // Nothing to convert.
        "",
        " ",
        " \t ",
        "+",
        "-",
        "$",
        "x",
        "X",
        "0x",
        "0X",
        "%",
        "&",
        "-$",
        "+0x",
        " -",
        // Blanks count only before the sign; other white space does not count at all.
        "81 ",
        "81\t",
        " \t81 ",
        " 8 1",
        "- 81",
        "$ 51",
        "\n81",
        "\r81",
        "\v81",
        "\xC2\xA0"
        "81",
        // Characters that are no digits of the base.
        "2.5",
        "2,5",
        "1e3",
        "81a",
        "$51G",
        "%102",
        "&18",
        "0b101",
        "--1",
        "+-1",
        "$-1",
        "0$1",
        "$0x1",
        "x0x1",
        "00x1",
        "1x",
        "\xEF\xBC\x91",
        // Out of range.
        "2147483648",
        "+2147483648",
        "-2147483649",
        "4294967295",
        "99999999999999999999",
        "$100000000",
        "-$100000000",
        "0x1FFFFFFFF",
        "&40000000000",
        "%1" + std::string(32, '0'),
        // Texts of 256 bytes or more, even when they would convert otherwise.
        std::string(255, '0') + "7",
        std::string(255, ' ') + "1",
        std::string(10000, '1'),
        // Bytes that must reach the message untouched.
        "Введите длину отрезка",
        "%s",
        "%n",
        "%s%n",
        "%s%n%d%%",
        "\xFF\xFE",
        "8\0"
        "1"s,
        "\0"s,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(FailureMessage(text), "\"" + text + "\" is an invalid integer");
    }
}

}  // namespace
