#pragma once

#include <string>
#include <string_view>

// The text of the error box for a failure's message: the message with a full stop appended
// where it lacks one, an empty line, then the two choices, lines ended by CR LF.
std::string ErrorBoxText(std::string_view message);

// The application's title: the executable's file name without directory and last extension.
std::string TitleFromExecutablePath(std::string_view path);
