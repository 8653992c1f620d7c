#pragma once

#include <string>
#include <string_view>

// The error box's buttons, in this order; "&" marks the mnemonic. OK is the default.
inline constexpr std::string_view ErrorBoxOkCaption = "&OK";
inline constexpr std::string_view ErrorBoxCancelCaption = "Cancel";

// The two choices that the error box's text ends with, on two lines.
inline constexpr std::string_view ErrorBoxChoices =
    "Press OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

// The text of the error box for a failure's message: the message with a full stop appended
// where it lacks one, an empty line, then the two choices, lines ended by CR LF.
std::string ErrorBoxText(std::string_view message);

// The longest line and the longest word, in characters, that the error box shows whole.
inline constexpr std::size_t ErrorBoxLongestLine = 400;
inline constexpr std::size_t ErrorBoxLongestWord = 50;

// What the error box shows of its text, so that the box fits on a small screen whatever the
// message: a longer line keeps its beginning and its end with "…" between them, and a longer
// word goes on over as many lines as it needs. What a line quotes, between its first and its
// last double quote, is set apart as a Unicode bidirectional isolate where it holds a character
// that could turn the sentence around. Ctrl+C still copies the text as it is.
std::string ErrorBoxShownText(std::string_view text);

// What Ctrl+C in the error box copies, laid out as message boxes on Windows copy theirs: rules
// around the title, the text and the buttons' captions as the user reads them. Every line,
// the text's CR LF line breaks included, ends with the line end given.
std::string ErrorBoxCopiedText(std::string_view title, std::string_view text, std::string_view lineEnd);

// A caption as the user reads it: "&&" is an ampersand, a single "&" marks the next character.
std::string WithoutMnemonic(std::string_view caption);

// The application's title: the executable's file name without directory and last extension.
// Only the separators given split directories off.
std::string TitleFromExecutablePath(std::string_view path, std::string_view separators);
