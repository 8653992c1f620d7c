#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; Windows takes UTF-16. Invalid sequences become U+FFFD.
std::wstring Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::wstring_view text);
