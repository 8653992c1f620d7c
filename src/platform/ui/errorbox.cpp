#include "errorbox.h"

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    text += "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
    return text;
}

std::string TitleFromExecutablePath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}
