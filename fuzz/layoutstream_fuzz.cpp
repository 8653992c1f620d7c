// Feeds arbitrary bytes to ReadLayoutStream. It must either return a layout whose objects and
// properties all lie inside the stream, or fail with EReadError. Any other exception escapes
// and is reported as a crash; reads past the end are caught by the sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/ui/layoutstream.h"

namespace {

void CheckInside(const TLayoutObject& object, std::size_t size) {
    if (object.Offset >= size) std::abort();
    for (const TLayoutProperty& property : object.Properties) {
        if (property.Offset <= object.Offset || property.Offset >= size) std::abort();
    }
    for (const TLayoutObject& child : object.Children) CheckInside(child, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        CheckInside(ReadLayoutStream(std::span<const std::uint8_t>(data, size)), size);
    } catch (const EReadError&) {
        // A fault in the stream, reported as promised.
    }
    return 0;
}
