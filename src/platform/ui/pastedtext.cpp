/*
 * Cuts pasted text at its first line break or NUL.
 */
#include "platform/ui/pastedtext.h"

std::string_view FirstLineOfPaste(std::string_view pasted) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL in the set. Without a match, npos takes the whole text.
    return pasted.substr(0, pasted.find_first_of("\r\n\0"sv));
}
