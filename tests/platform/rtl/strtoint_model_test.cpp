// StrToInt against the fuzzer's independent model of the same rules, on the fuzzer's seeds, on
// texts around every limit and on every short text over the characters that matter.
#include "strtoint_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void ExpectAgreement(const std::string& text) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(ActualStrToInt(text), ModelStrToInt(text));
}

TEST(StrToIntModelTest, AgreesOnTheFuzzerSeeds) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CANTOR_STRTOINT_CORPUS)) {
        std::ifstream input(entry.path(), std::ios::binary);
        ExpectAgreement(std::string(std::istreambuf_iterator<char>(input), {}));
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seeds in " << CANTOR_STRTOINT_CORPUS;
}

// The magnitude written in the radix, upper-case letters, without leading zeros.
std::string Digits(std::uint64_t magnitude, unsigned radix) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude % radix]);
        magnitude /= radix;
    } while (magnitude != 0);
    return digits;
}

TEST(StrToIntModelTest, AgreesAroundEveryLimitInEveryForm) {
    const std::uint64_t magnitudes[] = {0,          1,          0x7FFFFFFF,  0x80000000,
                                        0x80000001, 0xFFFFFFFF, 0x100000000, 0xFFFFFFFFFFFFFFFF};
    const struct {
        const char* Prefix;
        unsigned Radix;
    } forms[] = {{"", 10}, {"$", 16}, {"x", 16}, {"X", 16}, {"0x", 16}, {"0X", 16}, {"%", 2}, {"&", 8}};
    for (const char* lead : {"", "+", "-", " \t-"}) {
        for (const auto& form : forms) {
            for (const std::uint64_t magnitude : magnitudes) {
                const std::string digits = Digits(magnitude, form.Radix);
                const std::string number = lead + std::string(form.Prefix);
                ExpectAgreement(number + digits);
                ExpectAgreement(number + "000" + digits);
                ExpectAgreement(number + std::string(255 - number.size() - digits.size(), '0') + digits);
                ExpectAgreement(number + std::string(256 - number.size() - digits.size(), '0') + digits);
            }
        }
    }
}

TEST(StrToIntModelTest, AgreesOnEveryShortText) {
    // Blanks, signs, every prefix, digits at the edges of each base, and characters of no form.
    const std::string alphabet = " \t+-$xX0%&179aFg.\n";
    std::vector<std::string> texts = {""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (const char c : alphabet) longer.push_back(text + c);
        }
        for (const std::string& text : longer) ExpectAgreement(text);
        texts = std::move(longer);
    }
}

}  // namespace
