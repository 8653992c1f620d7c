/*
 * Converts between UTF-8 and UTF-16 in two passes: a call without a buffer returns the length
 * needed, and a second fills a string of that size.
 */
#include "platform/ui/win32/win32text.h"

#include <windows.h>

#include <climits>

#include "platform/rtl/exception.h"

namespace {

// The Windows calls take an int length, so a size beyond it throws instead of wrapping.
int LengthOf(std::size_t size) {
    if (size > INT_MAX) throw Exception("Text too long for Windows: " + std::to_string(size) + " units");
    return static_cast<int>(size);
}

}  // namespace

std::wstring Utf8ToUtf16(std::string_view text) {
    // Windows treats a length of 0 as an error.
    if (text.empty()) return {};
    const int size = LengthOf(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    // With an explicit length no terminator is counted: two bytes of UTF-8 for one accented letter
    // give 1 unit.
    std::wstring result(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), units);
    return result;
}

std::string Utf16ToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = LengthOf(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), bytes, nullptr, nullptr);
    return result;
}
