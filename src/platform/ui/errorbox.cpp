#include "platform/ui/errorbox.h"

namespace {

// The text with each of its CR LF separated lines made over, and ended by the line end given.
template <typename TLine>
std::string EachLine(std::string_view text, std::string_view lineEnd, TLine madeOver) {
    std::string result;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        result += madeOver(text.substr(start, end - start));
        if (end == std::string_view::npos) return result;
        result += lineEnd;
        start = end + 2;
    }
}

// The UTF-8 bytes that begin a character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) count += StartsCharacter(byte) ? 1 : 0;
    return count;
}

// The byte offset of the character with that index; the text's size past its end.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t index) {
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        if (StartsCharacter(text[offset]) && index-- == 0) return offset;
    }
    return text.size();
}

// A line cut to its beginning and its end, with its long words broken into lines.
std::string ShownLine(std::string_view line) {
    const std::size_t characters = CharacterCount(line);
    std::string cut(line);
    if (characters > ErrorBoxLongestLine) {
        const std::size_t head = ErrorBoxLongestLine / 2;
        const std::size_t tail = ErrorBoxLongestLine - head - 1;
        cut = std::string(line.substr(0, OffsetOfCharacter(line, head))) + "\u2026" +
              std::string(line.substr(OffsetOfCharacter(line, characters - tail)));
    }
    std::string shown;
    std::size_t wordLength = 0;
    for (char byte : cut) {
        if (byte == ' ') {
            wordLength = 0;
        } else if (StartsCharacter(byte) && wordLength++ == ErrorBoxLongestWord) {
            shown += "\r\n";
            wordLength = 1;
        }
        shown += byte;
    }
    return shown;
}

}  // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    text += "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
    return text;
}

std::string ErrorBoxShownText(std::string_view text) { return EachLine(text, "\r\n", ShownLine); }

std::string ErrorBoxCopiedText(std::string_view title, std::string_view text, std::string_view lineEnd) {
    const std::string rule = "---------------------------" + std::string(lineEnd);
    const std::string buttons = WithoutMnemonic(ErrorBoxOkCaption) + "   " + WithoutMnemonic(ErrorBoxCancelCaption) + "   ";
    const auto asItIs = [](std::string_view line) { return line; };
    return rule + std::string(title) + std::string(lineEnd) + rule + EachLine(text, lineEnd, asItIs) + std::string(lineEnd) +
           rule + buttons + std::string(lineEnd) + rule;
}

std::string WithoutMnemonic(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

std::string TitleFromExecutablePath(std::string_view path, std::string_view separators) {
    const std::size_t separator = path.find_last_of(separators);
    std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}
