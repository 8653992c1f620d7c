/*
 * Parses a binary layout in one pass over a span of bytes and builds a tree of objects with their
 * properties and children. ReadStream checks the signature, then ReadObject reads an object's
 * class, name and properties and calls itself for each child. The reading methods share position_,
 * which only moves forward, so the order of the calls decides which bytes each one gets. A fault
 * throws EReadError through Fail, and the caller then gets no partial tree.
 */
#include "platform/ui/layoutstream.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Far deeper than any form needs; the limit keeps a hostile stream from exhausting the stack.
constexpr int maxNesting = 32;

constexpr std::array<std::uint8_t, 4> signature{'T', 'P', 'F', '0'};

// The value type codes this reader knows.
enum TValueType : std::uint8_t {
    vtInt8 = 2,
    vtInt16 = 3,
    vtInt32 = 4,
    vtString = 6,
    vtIdentifier = 7,
    vtFalse = 8,
    vtTrue = 9,
    vtSet = 11,
    vtLongString = 12,
    vtWideString = 18,
    vtUtf8String = 20,
};

// A first byte of an object with this high nibble is a flags byte, not a class name's length.
constexpr std::uint8_t flagsMarker = 0xF0;
// Set when an integer stands between the flags byte and the class name.
constexpr std::uint8_t childPositionFlag = 0x02;

std::string ByteCount(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// The length of the well-formed UTF-8 sequence at the front of the text, or 0 if it has none.
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> text) {
    // The text must not be empty; FindInvalidUtf8 calls this only while bytes are left.
    const std::uint8_t lead = text[0];
    std::size_t length = 0;
    // The lowest code point that needs this length. The bytes C0 80 decode to 0, which is below
    // 0x80, so they are refused as overlong.
    std::uint32_t smallest = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        smallest = 0x10000;
    } else {
        // A continuation byte (80 to BF) or a byte from F8 up cannot start a sequence.
        return 0;
    }
    if (text.size() < length) return 0;
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
    std::uint32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (text[i] & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    const bool valid = codePoint >= smallest && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    return valid ? length : 0;
}

// The index of the first byte that is not part of well-formed UTF-8, or the size.
std::size_t FindInvalidUtf8(std::span<const std::uint8_t> text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = Utf8SequenceLength(text.subspan(i));
        if (length == 0) return i;
        i += length;
    }
    return i;
}

// The width in bytes of an integer value type, or 0 for any other type.
std::size_t IntegerWidth(std::uint8_t type) {
    switch (type) {
    case vtInt8:
        return 1;
    case vtInt16:
        return 2;
    case vtInt32:
        return 4;
    default:
        return 0;
    }
}

// Checks neither the range nor for surrogates; ReadWideString passes only code points up to
// 0x10FFFF that are no surrogates. 0x20AC is written as E2 82 AC.
void AppendUtf8(std::string& text, std::uint32_t codePoint) {
    const auto put = [&](std::uint32_t byte) {
        text.push_back(static_cast<char>(byte));
    };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | codePoint >> 6);
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | codePoint >> 12);
        put(0x80 | (codePoint >> 6 & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | codePoint >> 18);
        put(0x80 | (codePoint >> 12 & 0x3F));
        put(0x80 | (codePoint >> 6 & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

// Reads the stream front to back. Every read checks the bytes left first, so a fault is
// reported where it is instead of reading past the end.
class TLayoutReader {
public:
    explicit TLayoutReader(std::span<const std::uint8_t> stream) : stream_(stream) {}

    TLayoutObject ReadStream() {
        // The size is compared first because std::equal would otherwise read past a stream shorter
        // than the signature.
        if (stream_.size() < signature.size() || !std::equal(signature.begin(), signature.end(), stream_.begin())) {
            Fail(0, "the signature is not TPF0");
        }
        position_ = signature.size();
        TLayoutObject root = ReadObject(1);
        // The root object must use up the stream; a single byte left over is a fault.
        if (position_ != stream_.size()) {
            Fail(position_, ByteCount(stream_.size() - position_) + " after the root object");
        }
        return root;
    }

private:
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const {
        throw EReadError("Layout stream: " + what + " at offset " + std::to_string(offset));
    }

    std::span<const std::uint8_t> Take(std::uint64_t count, const std::string& what) {
        // Cannot wrap around, because position_ never passes the size. The count is compared at 64
        // bits, before it is narrowed to size_t.
        const std::size_t left = stream_.size() - position_;
        if (count > left) {
            Fail(position_, "the stream ends in " + what + " (" + ByteCount(count) + " needed, " +
                                std::to_string(left) + " left)");
        }
        // A view into the stream, not a copy; the callers that keep the bytes copy them.
        const auto bytes = stream_.subspan(position_, static_cast<std::size_t>(count));
        position_ += bytes.size();
        return bytes;
    }

    std::uint8_t ReadByte(const std::string& what) { return Take(1, what)[0]; }

    // Takes at most 4 bytes, and goes from the last to the first: 34 12 gives 0x12, then 0x1234.
    std::uint32_t ReadLittleEndian(std::size_t size, const std::string& what) {
        const auto bytes = Take(size, what);
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[i];
        return value;
    }

    std::int32_t ReadSigned(std::size_t size, const std::string& what) {
        // Sign extension from the stored width; the conversion to int32 is modular.
        const std::uint32_t sign = 1u << (8 * size - 1);
        // For the single byte FE the sign bit is 0x80: FE ^ 80 is 7E, and 7E - 80 wraps to
        // 0xFFFFFFFE, which is -2. The size must not be 0, or the shift above would be undefined;
        // both callers rule that out.
        return static_cast<std::int32_t>((ReadLittleEndian(size, what) ^ sign) - sign);
    }

    std::string ReadUtf8(std::uint64_t length, const std::string& what) {
        // Kept because Take moves position_ past the text, while the message must point at the bad
        // byte itself.
        const std::size_t start = position_;
        const auto bytes = Take(length, what);
        const std::size_t invalid = FindInvalidUtf8(bytes);
        if (invalid != bytes.size()) Fail(start + invalid, "invalid UTF-8 in " + what);
        return std::string(bytes.begin(), bytes.end());
    }

    // The length is a single byte, so such a string holds at most 255 bytes.
    std::string ReadShortString(const std::string& what) { return ReadUtf8(ReadByte(what), what); }

    std::string ReadWideString(const std::string& what) {
        // Counts 16-bit units, not bytes or characters.
        const std::uint32_t units = ReadLittleEndian(4, what);
        const std::size_t start = position_;
        // Multiplied at 64 bits: at 32 bits a count of 0x80000000 would double to 0 and pass the
        // length check.
        const auto bytes = Take(std::uint64_t{units} * 2, what);
        const auto unit = [&](std::size_t i) -> std::uint32_t {
            return bytes[2 * i] | bytes[2 * i + 1] << 8;
        };
        std::string text;
        for (std::size_t i = 0; i < units; ++i) {
            std::uint32_t codePoint = unit(i);
            if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
                // A high surrogate must come first, with a low one right after it in the same
                // string. The index is tested before unit(i + 1) is read.
                const bool paired = codePoint < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 &&
                                    unit(i + 1) <= 0xDFFF;
                if (!paired) Fail(start + 2 * i, "unpaired surrogate in " + what);
                ++i;
                // The index already stands on the low half. D83D DE00 gives 0x10000 + 0xF400 +
                // 0x200, which is 0x1F600.
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (unit(i) - 0xDC00);
            }
            AppendUtf8(text, codePoint);
        }
        return text;
    }

    TLayoutSet ReadSet(const std::string& what) {
        TLayoutSet set;
        // An empty string, that is a length byte of 0, ends the set, so no element can be empty.
        // Order and duplicates are kept as read.
        for (std::string element = ReadShortString(what); !element.empty(); element = ReadShortString(what)) {
            set.Elements.push_back(std::move(element));
        }
        return set;
    }

    // Integer types only, for the places where nothing else may stand.
    std::int32_t ReadInteger(const std::string& what) {
        const std::size_t start = position_;
        const std::uint8_t type = ReadByte(what);
        const std::size_t width = IntegerWidth(type);
        if (width == 0) Fail(start, what + " has the value type " + std::to_string(type) + ", not an integer");
        return ReadSigned(width, what);
    }

    TLayoutValue ReadValue(const std::string& what) {
        const std::size_t start = position_;
        const std::uint8_t type = ReadByte(what);
        // Integers of all three widths end up as int32, so the stored width is not kept.
        if (const std::size_t width = IntegerWidth(type)) return ReadSigned(width, what);
        switch (type) {
        case vtString:
            return ReadShortString(what);
        case vtLongString:
        case vtUtf8String:
            // Both types have a 4-byte length and must be valid UTF-8. The inner read runs first
            // and moves position_ past the length.
            return ReadUtf8(ReadLittleEndian(4, what), what);
        case vtWideString:
            return ReadWideString(what);
        case vtIdentifier:
            // Wrapped in its own type so that a reader of the value can tell an identifier from a
            // string.
            return TLayoutIdentifier{ReadShortString(what)};
        case vtFalse:
            return false;
        case vtTrue:
            return true;
        case vtSet:
            return ReadSet(what);
        default:
            Fail(start, what + " has the unknown value type " + std::to_string(type));
        }
    }

    // True, past the 0 byte, at the end of a list; false before its next item.
    bool AtEndOfList(const std::string& what) {
        if (position_ == stream_.size()) Fail(position_, "the stream ends in " + what);
        // The byte is only looked at here, since it is also the first byte of the next item, such
        // as the length of a property's name. An empty property name would thus read as the end of
        // the list.
        if (stream_[position_] != 0) return false;
        ++position_;
        return true;
    }

    TLayoutObject ReadObject(int depth) {
        TLayoutObject object;
        object.Offset = position_;
        // The root is at depth 1, so 32 nested objects pass and the next one fails, before any of
        // its bytes are read.
        if (depth > maxNesting) Fail(position_, "objects nest deeper than " + std::to_string(maxNesting) + " levels");
        // This looks at a byte without Take, hence the test for the end; at the end,
        // ReadShortString reports the fault. A first byte of 0xF0 or more counts as flags, so a
        // class name has at most 239 bytes.
        if (position_ < stream_.size() && (stream_[position_] & flagsMarker) == flagsMarker) {
            // The position is read only to get past it; its value is dropped and the children keep
            // the order of the stream.
            if (ReadByte("the flags of an object") & childPositionFlag) ReadInteger("the child position of an object");
        }
        object.ClassName = ReadShortString("the class name of an object");
        object.Name = ReadShortString("the name of a " + object.ClassName);
        // Properties and children are two lists, each with its own 0 byte at the end, so an object
        // with neither still ends in two of them.
        while (!AtEndOfList("the properties of " + object.Name)) {
            // The reference is good only until the next emplace_back, which may move the vector's
            // elements.
            TLayoutProperty& property = object.Properties.emplace_back();
            property.Offset = position_;
            property.Name = ReadShortString("a property name of " + object.Name);
            property.Value = ReadValue("the value of " + object.Name + "." + property.Name);
        }
        while (!AtEndOfList("the children of " + object.Name)) object.Children.push_back(ReadObject(depth + 1));
        return object;
    }

    // Not owned: the bytes must outlive the reader.
    std::span<const std::uint8_t> stream_;
    // Never greater than the size of the stream; Take relies on this for its subtraction.
    std::size_t position_ = 0;
};

}  // namespace

// The tree holds copies of its strings, so the bytes may be released once this returns.
TLayoutObject ReadLayoutStream(std::span<const std::uint8_t> stream) { return TLayoutReader(stream).ReadStream(); }
