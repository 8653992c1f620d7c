#pragma once

#include <string_view>

// What a paste puts into a single-line field: the pasted text up to its first line break (CR,
// LF or CR LF) or NUL, where a text ends for Windows' clipboard. Every other character, tabs and
// other control characters among them, stays as it came. Typing is not a paste.
std::string_view FirstLineOfPaste(std::string_view pasted);
