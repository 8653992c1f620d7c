#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/layoutstream.h"

// Typed access to a property read from a layout. A value of another type raises EReadError
// naming the property and where it stands in the stream.
std::int32_t IntegerProperty(const TLayoutProperty& property);
const std::string& StringProperty(const TLayoutProperty& property);
bool BooleanProperty(const TLayoutProperty& property);
const std::string& IdentifierProperty(const TLayoutProperty& property);

// The fault of a property the reader cannot apply, with its name and place.
[[noreturn]] void PropertyError(const TLayoutProperty& property, const std::string& what);
