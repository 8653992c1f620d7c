/*
 * Checks that a layout property holds the type its caller wants and turns a mismatch into an
 * EReadError with the property's name and offset.
 */
#include "platform/ui/layoutproperty.h"

namespace {

template <class TValue>
const TValue& Expect(const TLayoutProperty& property, const char* typeName) {
    // Nothing is converted: an integer does not pass as a boolean. The reference returned points
    // into the property and lasts no longer than it.
    if (const TValue* value = std::get_if<TValue>(&property.Value)) return *value;
    PropertyError(property, std::string("expected ") + typeName);
}

}  // namespace

void PropertyError(const TLayoutProperty& property, const std::string& what) {
    throw EReadError("Layout stream: property " + property.Name + " at offset " + std::to_string(property.Offset) +
                     ": " + what);
}

std::int32_t IntegerProperty(const TLayoutProperty& property) { return Expect<std::int32_t>(property, "an integer"); }

const std::string& StringProperty(const TLayoutProperty& property) { return Expect<std::string>(property, "a string"); }

bool BooleanProperty(const TLayoutProperty& property) { return Expect<bool>(property, "True or False"); }

const std::string& IdentifierProperty(const TLayoutProperty& property) {
    return Expect<TLayoutIdentifier>(property, "an identifier").Name;
}
