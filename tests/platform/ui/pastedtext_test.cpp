/*
 * Checks that FirstLineOfPaste cuts a pasted text at the first CR, LF or NUL and leaves the rest
 * untouched.
 */
#include "platform/ui/pastedtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(PastedText, KeepsTheTextBeforeTheFirstLineBreakOrNul) {
    // The s suffix keeps a NUL inside a string. The digit after it stands in its own literal,
    // since \01 would be one character.
    struct {
        std::string Pasted;
        std::string Kept;
    } const cases[] = {
        {"81", "81"},
        {"81\n", "81"},
        {"81\r\n", "81"},
        {"8\r1", "8"},
        {"8\n1\r\n2", "8"},
        {"\n81", ""},
        {"8\0"s
         "1",
         "8"},
        {"", ""},
        // Tabs, other control characters and Unicode's own line separator stay.
        {"\t8\x01\x1b\x7f\v\f"
         "1",
         "\t8\x01\x1b\x7f\v\f"
         "1"},
        {"8\u20281\u0085", "8\u20281\u0085"},
        {"Длина\r\nотрезка", "Длина"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Pasted));
        EXPECT_EQ(FirstLineOfPaste(c.Pasted), c.Kept);
    }
}

}  // namespace
