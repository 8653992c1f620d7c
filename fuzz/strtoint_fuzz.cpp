// Feeds arbitrary bytes to StrToInt and to an independent model of the same rules, and stops at
// the first text on which they differ: accepted or rejected, the value, or the message.
// Any exception other than EConvertError escapes and is reported as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "strtoint_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TConversionOutcome actual = ActualStrToInt(text);
    const TConversionOutcome expected = ModelStrToInt(text);
    if (actual != expected) {
        std::cerr << "StrToInt gave " << actual << ", the model " << expected << '\n';
        std::abort();
    }
    return 0;
}
