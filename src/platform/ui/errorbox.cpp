#include "platform/ui/errorbox.h"

namespace {

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string result;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        result += text.substr(start, end - start);
        if (end == std::string_view::npos) return result;
        result += lineEnd;
        start = end + 2;
    }
}

}  // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    text += "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
    return text;
}

std::string ErrorBoxCopiedText(std::string_view title, std::string_view text, std::string_view lineEnd) {
    const std::string rule = "---------------------------" + std::string(lineEnd);
    const std::string buttons = WithoutMnemonic(ErrorBoxOkCaption) + "   " + WithoutMnemonic(ErrorBoxCancelCaption) + "   ";
    return rule + std::string(title) + std::string(lineEnd) + rule + WithLineEnds(text, lineEnd) + std::string(lineEnd) +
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
