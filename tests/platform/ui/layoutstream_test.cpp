/*
 * Checks the reader of binary form layouts against streams built byte by byte and against two
 * stream files whose paths come from the build. A stream is the signature TPF0 and one root
 * object: class name, name, properties up to a zero byte, then child objects up to another zero
 * byte. The small helpers each write one such piece, WithValue wraps a single value into a
 * complete form, and Read hands the bytes to ReadLayoutStream. Fault cases check the exact message
 * and offset, so a change to a helper's layout shifts the expected numbers.
 */
#include "platform/ui/layoutstream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/programresources.h"

// Readable failure output for the value types of a layout.
static void PrintTo(const TLayoutIdentifier& identifier, std::ostream* out) {
    *out << "identifier " << identifier.Name;
}
// Googletest finds PrintTo through the namespace of its argument's type, so these overloads stand
// outside the unnamed namespace below.
static void PrintTo(const TLayoutSet& set, std::ostream* out) {
    *out << "[";
    // Comparing addresses finds the last element even when two elements have equal text: akLeft
    // and akTop print as [akLeft, akTop].
    for (const std::string& element : set.Elements) *out << element << (&element == &set.Elements.back() ? "" : ", ");
    *out << "]";
}

namespace {

using namespace std::string_literals;
using TProperties = std::vector<std::pair<std::string, TLayoutValue>>;

// Stream bytes, put together piece by piece.
std::string Raw(std::initializer_list<unsigned> bytes) {
    // Takes unsigned values so that bytes above 0x7F can be written as they are. A value above
    // 0xFF would lose its upper bits.
    std::string text;
    for (unsigned byte : bytes) text.push_back(static_cast<char>(byte));
    return text;
}
// One length byte, then the text. The length counts bytes, not letters: "Построить" has 9 letters
// and the length 18. Texts must stay within 255 bytes.
std::string Short(const std::string& text) { return static_cast<char>(text.size()) + text; }
// Lowest byte first: 300, which is 0x12C, becomes 2C 01 00 00. The shifts bind tighter than the
// masks.
std::string Le32(std::uint32_t value) {
    return Raw({value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF, value >> 24});
}
// The length in front counts 16-bit units, not bytes: {'x', 0x416} becomes 02 00 00 00, then 78 00
// 16 04. Characters past U+FFFF have to be given as two surrogates.
std::string Utf16(std::initializer_list<unsigned> units) {
    std::string text = Le32(static_cast<std::uint32_t>(units.size()));
    for (unsigned unit : units) text += Raw({unit & 0xFF, unit >> 8});
    return text;
}
// The same zero byte ends a property list, a child list and a set, since a name of length zero
// stands where the next name would. A plain "\0" literal would turn into an empty string.
const std::string listEnd = Raw({0});

// A form Form1 of class TForm1 whose one property P has the given value bytes; P starts at
// offset 17 and its value at 19.
std::string WithValue(const std::string& value) {
    // The signature takes 4 bytes, the class name 7 and the object name 6, which puts P at 17. The
    // first list end closes the properties, the second the children.
    return "TPF0" + Short("TForm1") + Short("Form1") + Short("P") + value + listEnd + listEnd;
}

// The reader gets an exactly sized copy, so that the sanitizer sees any read past the end.
TLayoutObject Read(const std::string& stream) {
    const std::vector<std::uint8_t> bytes(stream.begin(), stream.end());
    return ReadLayoutStream(bytes);
}

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened is reported with its path, and the test goes on with no bytes,
    // which the reader then rejects for the missing signature.
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Drops the offsets, so that a comparison covers names, values and their order but not the place
// in the stream.
TProperties PropertiesOf(const TLayoutObject& object) {
    TProperties properties;
    for (const TLayoutProperty& property : object.Properties) properties.emplace_back(property.Name, property.Value);
    return properties;
}

// What the window holds is checked on the form made from this stream (tests/shell/form1_test.cpp).
TEST(LayoutStream, TheBuiltStreamOfTForm1IsOneFormWithFourControls) {
    const std::vector<std::uint8_t> stream = ReadFile(CANTOR_TFORM1_STREAM_PATH);
    const TLayoutObject form = ReadLayoutStream(stream);
    EXPECT_EQ(form.ClassName, "TForm1");
    EXPECT_EQ(form.Name, "Form1");
    const std::pair<std::string, std::string> controls[] = {
        {"TPaintBox", "PaintBox1"}, {"TBitBtn", "BitBtn1"}, {"TEdit", "Edit1"}, {"TLabel", "Label1"}};
    // An assertion that stops the test, because the loop below indexes the children by the
    // expected count.
    ASSERT_EQ(form.Children.size(), std::size(controls));
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        SCOPED_TRACE(controls[i].second);
        EXPECT_EQ(form.Children[i].ClassName, controls[i].first);
        EXPECT_EQ(form.Children[i].Name, controls[i].second);
        EXPECT_TRUE(form.Children[i].Children.empty());
    }

    // The program finds the same bytes among its resources, by the exact name only.
    const auto embedded = ProgramResources().Find("TFORM1");
    ASSERT_TRUE(embedded.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(embedded->begin(), embedded->end()), stream);
    EXPECT_FALSE(ProgramResources().Find("tform1").has_value());
}

TEST(LayoutStream, ReadsWhatTheConverterWritesForEveryValueType) {
    const TLayoutObject values = ReadLayoutStream(ReadFile(CANTOR_VALUES_STREAM_PATH));
    std::string longText;
    // 300 characters do not fit a one-byte length, so the text needs a longer form of string. The
    // letters run through the alphabet over and over and end with 'n', so a lost or shifted piece
    // shows.
    for (int i = 0; i < 300; ++i) longText.push_back(static_cast<char>('a' + i % 26));
    // The integers sit at the edges of the signed sizes: -128 and 127 still fit one byte, -129
    // needs two, and 32767 is the highest that two bytes hold.
    EXPECT_EQ(PropertiesOf(values), (TProperties{{"Int8Low", -128},
                                                 {"Int8High", 127},
                                                 {"Int16Low", -129},
                                                 {"Int16High", 32767},
                                                 {"Int32Low", INT32_MIN},
                                                 {"Int32High", INT32_MAX},
                                                 {"Empty", ""s},
                                                 {"Quote", "it's"s},
                                                 {"Long", longText},
                                                 {"Wide", "Жx😀"s},
                                                 {"Identifier", TLayoutIdentifier{"poDesigned"}},
                                                 {"Yes", true},
                                                 {"No", false},
                                                 {"NoElements", TLayoutSet{}},
                                                 {"Anchors", TLayoutSet{{"akLeft", "akTop"}}}}));
    ASSERT_EQ(values.Children.size(), 1u);
    EXPECT_EQ(values.Children[0].Name, "Child");
    ASSERT_EQ(values.Children[0].Children.size(), 1u);
    EXPECT_EQ(values.Children[0].Children[0].Name, "Grandchild");
}

// Each value is a type byte followed by its data. Integers are sign-extended from their stored
// size: 34 92 is 0x9234, or 37428, and minus 65536 gives -28108. The pair D83D DE00 joins to
// U+1F600, which comes out as four bytes of UTF-8.
TEST(LayoutStream, DecodesEachValueTypeAsStored) {
    const struct {
        const char* Name;
        std::string Bytes;
        TLayoutValue Value;
    } cases[] = {
        {"int8", Raw({2, 0x80}), -128},
        {"int16, little-endian", Raw({3, 0x34, 0x92}), -28108},
        {"int32, little-endian", Raw({4, 0x78, 0x56, 0x34, 0x12}), 0x12345678},
        {"int32, lowest", Raw({4, 0, 0, 0, 0x80}), INT32_MIN},
        {"string", Raw({6}) + Short("Построить"), "Построить"s},
        {"empty string", Raw({6, 0}), ""s},
        {"long string", Raw({12}) + Le32(3) + "abc", "abc"s},
        {"UTF-8 string", Raw({20}) + Le32(10) + "Длина", "Длина"s},
        {"wide string with a surrogate pair", Raw({18}) + Utf16({'x', 0x416, 0xD83D, 0xDE00}), "xЖ😀"s},
        {"identifier", Raw({7}) + Short("poDesigned"), TLayoutIdentifier{"poDesigned"}},
        {"false", Raw({8}), false},
        {"true", Raw({9}), true},
        {"set", Raw({11}) + Short("akLeft") + Short("akTop") + listEnd, TLayoutSet{{"akLeft", "akTop"}}},
        {"empty set", Raw({11}) + listEnd, TLayoutSet{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLayoutObject form = Read(WithValue(c.Bytes));
        // Exactly one property also shows that the reader took the right number of bytes for the
        // value: leftovers would be read as further properties or as an error.
        ASSERT_EQ(form.Properties.size(), 1u);
        EXPECT_EQ(form.Properties[0].Value, c.Value);
    }
}

TEST(LayoutStream, SkipsTheFlagsBytesAndTheChildPosition) {
    // A byte from 0xF0 up in front of a class name holds flags rather than a length. After 0xF2
    // comes the child position as an ordinary integer value, here the two-byte 0x0201; after 0xF1
    // and 0xF4 the class name follows directly.
    const std::string stream = "TPF0" + Raw({0xF1}) + Short("TForm1") + Short("Form1") + Short("Left") + Raw({2, 5}) +
                               listEnd + Raw({0xF2, 3, 0x01, 0x02}) + Short("TEdit") + Short("Edit1") + listEnd +
                               listEnd + Raw({0xF4}) + Short("TLabel") + Short("Label1") + listEnd + listEnd + listEnd;
    const TLayoutObject form = Read(stream);
    EXPECT_EQ(form.ClassName, "TForm1");
    EXPECT_EQ(form.Name, "Form1");
    // An object starts at its flags byte, at 4, not at the class name at 5. With that byte the
    // property Left moves from 17 to 18.
    EXPECT_EQ(form.Offset, 4u);
    EXPECT_EQ(PropertiesOf(form), (TProperties{{"Left", 5}}));
    EXPECT_EQ(form.Properties[0].Offset, 18u);
    ASSERT_EQ(form.Children.size(), 2u);
    EXPECT_EQ(form.Children[0].ClassName, "TEdit");
    EXPECT_EQ(form.Children[0].Name, "Edit1");
    // Left takes 18 to 24 and the list end 25, so the child's flags byte is at 26.
    EXPECT_EQ(form.Children[0].Offset, 26u);
    EXPECT_EQ(form.Children[1].ClassName, "TLabel");
    EXPECT_EQ(form.Children[1].Name, "Label1");
}

// Each level opens with 10 bytes, 7 for the class name, 2 for the name and 1 for the empty
// property list, and closes with one list end after its children.
std::string Nested(int levels) {
    return Short("TChild") + Short("C") + listEnd + (levels > 1 ? Nested(levels - 1) : "") + listEnd;
}

// Offsets point at the offending byte, not at the start of the value. In the stray byte case the
// type is at 19, the length at 20 and the text from 21, so the third byte is at 23. The wide
// string of 0x80000000 units needs 4294967296 bytes, a count that no longer fits 32 bits. In the
// too deep case the 33rd object starts at 4 + 32 * 10 = 324.
TEST(LayoutStream, EveryFaultIsAReadErrorThatSaysWhatAndWhere) {
    const struct {
        const char* Name;
        std::string Stream;
        const char* Message;
    } cases[] = {
        {"empty stream", "", "the signature is not TPF0 at offset 0"},
        {"wrong signature", "TPF1" + Short("TForm1") + Short("Form1") + listEnd + listEnd,
         "the signature is not TPF0 at offset 0"},
        {"unknown value type", WithValue(Raw({5, 0})),
         "the value of Form1.P has the unknown value type 5 at offset 19"},
        {"a list end as a value", WithValue(""), "the value of Form1.P has the unknown value type 0 at offset 19"},
        {"stray byte in a string", WithValue(Raw({6}) + Short("ok\xFF")),
         "invalid UTF-8 in the value of Form1.P at offset 23"},
        {"overlong form", WithValue(Raw({6}) + Short("\xC0\x80")),
         "invalid UTF-8 in the value of Form1.P at offset 21"},
        {"encoded surrogate", WithValue(Raw({12}) + Le32(3) + "\xED\xA0\x80"),
         "invalid UTF-8 in the value of Form1.P at offset 24"},
        {"past U+10FFFF", WithValue(Raw({20}) + Le32(4) + "\xF4\x90\x80\x80"),
         "invalid UTF-8 in the value of Form1.P at offset 24"},
        {"cut sequence", WithValue(Raw({6}) + Short("a\xD0")), "invalid UTF-8 in the value of Form1.P at offset 22"},
        {"invalid class name", "TPF0" + Short("T\xFF") + Short("Form1") + listEnd + listEnd,
         "invalid UTF-8 in the class name of an object at offset 6"},
        {"lone high surrogate", WithValue(Raw({18}) + Utf16({0xD800})),
         "unpaired surrogate in the value of Form1.P at offset 24"},
        {"high surrogate before a letter", WithValue(Raw({18}) + Utf16({'x', 0xD83D, 'y'})),
         "unpaired surrogate in the value of Form1.P at offset 26"},
        {"low surrogate first", WithValue(Raw({18}) + Utf16({0xDE00, 0xDE00})),
         "unpaired surrogate in the value of Form1.P at offset 24"},
        {"short string past the end", WithValue(Raw({6, 200})),
         "the stream ends in the value of Form1.P (200 bytes needed, 2 left) at offset 21"},
        {"long string past the end", WithValue(Raw({12}) + Le32(0xFFFFFFFF)),
         "the stream ends in the value of Form1.P (4294967295 bytes needed, 2 left) at offset 24"},
        {"wide string past the end", WithValue(Raw({18}) + Le32(0x80000000)),
         "the stream ends in the value of Form1.P (4294967296 bytes needed, 2 left) at offset 24"},
        {"child position of another type",
         "TPF0" + Short("TForm1") + Short("Form1") + listEnd + Raw({0xF2, 9}) + Nested(1) + listEnd,
         "the child position of an object has the value type 9, not an integer at offset 19"},
        {"bytes after the root object", WithValue(Raw({9})) + "xy", "2 bytes after the root object at offset 22"},
        {"too deep", "TPF0" + Nested(33), "objects nest deeper than 32 levels at offset 324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            Read(c.Stream);
            ADD_FAILURE() << "no failure";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Layout stream: "s + c.Message);
        }
    }
    // The limit itself is allowed: 32 levels pass, and the 33rd is the first to fail.
    EXPECT_NO_THROW(Read("TPF0" + Nested(32)));
}

TEST(LayoutStream, EveryTruncationIsAReadError) {
    // Mixes integers, a wide string, a set, a child position and a UTF-8 string, so that the cuts
    // below fall inside lengths, names, values and lists.
    const std::string stream = "TPF0" + Short("TForm1") + Short("Form1") + Short("Left") + Raw({3, 0xF5, 0}) +
                               Short("Caption") + Raw({18}) + Utf16({0x416, 'x'}) + Short("Anchors") + Raw({11}) +
                               Short("akLeft") + listEnd + listEnd + Raw({0xF2, 4, 1, 0, 0, 0}) + Short("TEdit") +
                               Short("Edit1") + Short("Text") + Raw({20}) + Le32(2) + "ok" + listEnd + listEnd +
                               listEnd;
    // The whole stream must be readable first, or the failures below could come from something
    // other than the cut.
    ASSERT_NO_THROW(Read(stream));
    // Stops one short of the full size: even the last byte is needed, as it ends the root's list
    // of children.
    for (std::size_t size = 0; size < stream.size(); ++size) {
        SCOPED_TRACE(size);
        try {
            Read(stream.substr(0, size));
            ADD_FAILURE() << "no failure";
        } catch (const EReadError& e) {
            // Below 4 bytes the signature is incomplete. From 4 on it is intact, and the message
            // must say that the stream ends; what follows depends on the cut and is not compared.
            const std::string expected = size < 4 ? "Layout stream: the signature is not TPF0"
                                                  : "Layout stream: the stream ends in ";
            EXPECT_EQ(e.Message().substr(0, expected.size()), expected) << e.Message();
        }
    }
}

}  // namespace
