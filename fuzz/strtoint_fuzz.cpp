// Feeds arbitrary bytes to StrToInt and checks what it promises: an accepted text is shorter
// than 256 bytes and its value written back in decimal converts to the same value; a rejected
// text fails with EConvertError whose message is the untouched text in quotes. Any other
// exception escapes and is reported as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rtl/exception.h"
#include "platform/rtl/strtoint.h"

namespace {

void Check(bool promiseKept) {
    if (!promiseKept) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t value = 0;
    try {
        value = StrToInt(text);
    } catch (const EConvertError& error) {
        Check(error.Message() == "\"" + text + "\" is an invalid integer");
        return 0;
    }
    Check(text.size() < 256);
    Check(StrToInt(std::to_string(value)) == value);
    return 0;
}
