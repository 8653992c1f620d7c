#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/rtl/exception.h"

// A fault in a layout stream. The message says what is wrong and at which byte offset.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// An identifier value: an enumeration value or the name of a handler.
struct TLayoutIdentifier {
    std::string Name;
    friend bool operator==(const TLayoutIdentifier&, const TLayoutIdentifier&) = default;
};

// A set value such as [akLeft, akTop].
struct TLayoutSet {
    std::vector<std::string> Elements;
    friend bool operator==(const TLayoutSet&, const TLayoutSet&) = default;
};

// Strings are UTF-8, whatever encoding the stream stored them in.
using TLayoutValue = std::variant<std::int32_t, std::string, bool, TLayoutIdentifier, TLayoutSet>;

struct TLayoutProperty {
    std::string Name;
    TLayoutValue Value;
    std::size_t Offset = 0;  // where the property starts in the stream, for messages
};

struct TLayoutObject {
    std::string ClassName;
    std::string Name;
    std::vector<TLayoutProperty> Properties;
    std::vector<TLayoutObject> Children;
    std::size_t Offset = 0;  // where the object starts in the stream, for messages
};

// Parses a whole binary layout stream ("TPF0" and one object with its children). Throws
// EReadError on any fault; never reads outside the given bytes.
TLayoutObject ReadLayoutStream(std::span<const std::uint8_t> stream);
