#pragma once

#include <cstdint>
#include <string_view>

// Converts a text to a signed 32-bit integer or throws EConvertError with the message
// "\"<text>\" is an invalid integer", the text quoted as given.
// Accepted: leading blanks and tabs, an optional sign, an optional base prefix ("$", "x", "X",
// "0x", "0X" hexadecimal, "%" binary, "&" octal), then digits to the end of the text.
// Decimal values must fit in 32 signed bits; prefixed values may use the whole 32-bit pattern,
// which is read as signed and negated modulo 2^32 by a "-". Texts of 256 bytes or more fail.
std::int32_t StrToInt(std::string_view text);
