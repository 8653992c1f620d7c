#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/layoutstream.h"

class TLayoutResolver;

// Typed access to a property read from a layout. A value of another type raises EReadError
// naming the property and where it stands in the stream.
std::int32_t IntegerProperty(const TLayoutProperty& property);
const std::string& StringProperty(const TLayoutProperty& property);
bool BooleanProperty(const TLayoutProperty& property);
const std::string& IdentifierProperty(const TLayoutProperty& property);

// The fault of a property the reader cannot apply, with its name and place.
[[noreturn]] void PropertyError(const TLayoutProperty& property, const std::string& what);

// One property that a class of TOwner publishes to layouts: its name, and what sets it.
template <class TOwner>
struct TPublishedProperty {
    std::string_view Name;
    void (*Set)(TOwner& owner, const TLayoutProperty& property, TLayoutResolver& names);
};

inline void ReadValue(const TLayoutProperty& property, std::int32_t& value) { value = IntegerProperty(property); }
inline void ReadValue(const TLayoutProperty& property, std::string& value) { value = StringProperty(property); }
inline void ReadValue(const TLayoutProperty& property, bool& value) { value = BooleanProperty(property); }

// Sets a field of the owner, reading the value as the field's type.
template <class TOwner, auto field>
void SetField(TOwner& owner, const TLayoutProperty& property, TLayoutResolver&) {
    ReadValue(property, owner.*field);
}

// Sets the property through the entry of its name; false when the class publishes none.
template <class TOwner, std::size_t count>
bool SetPublishedProperty(const TPublishedProperty<TOwner> (&published)[count], TOwner& owner,
                          const TLayoutProperty& property, TLayoutResolver& names) {
    for (const TPublishedProperty<TOwner>& entry : published) {
        if (entry.Name == property.Name) {
            entry.Set(owner, property, names);
            return true;
        }
    }
    return false;
}
