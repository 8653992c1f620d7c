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

// Unicode's first strong isolate and its end. The text between them takes its direction from
// its own characters, and whatever direction controls it holds end with it, so the sentence
// around it reads left to right whatever the user typed.
constexpr std::string_view isolate = "\u2068";
constexpr std::string_view isolateEnd = "\u2069";

// The code points of a UTF-8 text; a byte that begins no character is skipped.
template <typename TVisit>
void EachCodePoint(std::string_view text, TVisit visit) {
    for (std::size_t offset = 0; offset < text.size();) {
        const auto lead = static_cast<unsigned char>(text[offset]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || offset + length > text.size()) {
            ++offset;
            continue;
        }
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) codePoint = codePoint << 6 | (text[offset + i] & 0x3F);
        visit(codePoint);
        offset += length;
    }
}

// Whether the text holds a character that can change the direction of what is around it: a
// letter of a right-to-left script, or a mark, embedding, override or isolate. Text without one
// reads left to right as it is, and stays as it is: Wine draws the isolates as boxes.
bool TurnsDirection(std::string_view text) {
    bool turns = false;
    EachCodePoint(text, [&turns](char32_t c) {
        turns = turns || (c >= 0x0590 && c <= 0x08FF) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                (c >= 0x2066 && c <= 0x2069) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
                (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
    });
    return turns;
}

// A line cut to its beginning and its end, with its long words broken into lines. The part of
// the line between its first and its last double quote, the text that a message quotes, is
// isolated on each shown line it reaches, since a window system may lay out each line on its
// own; the cut's ellipsis stands outside it.
std::string ShownLine(std::string_view line) {
    const std::size_t opening = line.find('"');
    const std::size_t closing = line.rfind('"');
    const bool isolating = opening != closing && TurnsDirection(line.substr(opening + 1, closing - opening - 1));
    const auto quoted = [&](std::size_t offset) {
        return isolating && opening < offset && offset < closing;
    };
    const std::size_t characters = CharacterCount(line);
    std::size_t cutStart = line.size();
    std::size_t cutEnd = line.size();
    if (characters > ErrorBoxLongestLine) {
        const std::size_t head = ErrorBoxLongestLine / 2;
        cutStart = OffsetOfCharacter(line, head);
        cutEnd = OffsetOfCharacter(line, characters - (ErrorBoxLongestLine - head - 1));
    }
    std::string shown;
    bool isolated = false;
    std::size_t wordLength = 0;
    const auto add = [&](char byte, bool inQuote) {
        if (byte == ' ') {
            wordLength = 0;
        } else if (StartsCharacter(byte) && wordLength++ == ErrorBoxLongestWord) {
            if (isolated) shown += isolateEnd;
            isolated = false;
            shown += "\r\n";
            wordLength = 1;
        }
        if (StartsCharacter(byte) && inQuote != isolated) {
            shown += inQuote ? isolate : isolateEnd;
            isolated = inQuote;
        }
        shown += byte;
    };
    for (std::size_t offset = 0; offset < line.size(); ++offset) {
        if (offset == cutStart) {
            for (char byte : std::string_view("\u2026")) add(byte, false);
            // The tail is never empty.
            offset = cutEnd;
        }
        add(line[offset], quoted(offset));
    }
    if (isolated) shown += isolateEnd;
    return shown;
}

}  // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    text += "\r\n\r\n";
    text += ErrorBoxChoices;
    return text;
}

std::string ErrorBoxShownText(std::string_view text) { return EachLine(text, "\r\n", ShownLine); }

std::string ErrorBoxCopiedText(std::string_view title, std::string_view text, std::string_view lineEnd) {
    const std::string rule = "---------------------------" + std::string(lineEnd);
    const std::string buttons = WithoutMnemonic(ErrorBoxOkCaption) + "   " + WithoutMnemonic(ErrorBoxCancelCaption) +
                                "   ";
    const auto asItIs = [](std::string_view line) {
        return line;
    };
    return rule + std::string(title) + std::string(lineEnd) + rule + EachLine(text, lineEnd, asItIs) +
           std::string(lineEnd) + rule + buttons + std::string(lineEnd) + rule;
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
