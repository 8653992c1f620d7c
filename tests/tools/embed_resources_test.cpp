// The resource embedding, on a set made for this test: exact lookup by name, the bytes as they
// are in the files, alignment, and an empty file.
#include "platform/ui/programresources.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

std::string Text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(EmbedResources, FindsEachFileByItsExactName) {
    const auto five = ProgramResources().Find("FIVE");
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(Text(*five), "Hello");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(five->data()) % alignof(std::max_align_t), 0u);

    const auto empty = ProgramResources().Find("EMPTY");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    for (const char* absent : {"five", "FIV", "FIVE ", ""}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(ProgramResources().Find(absent).has_value());
    }
}

}  // namespace
