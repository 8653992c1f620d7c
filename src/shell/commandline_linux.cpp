#include "shell/commandline.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* usage = "Usage: cantor-set [--help | --version]\n"
                              "Opens a window that draws the construction of the Cantor set: type the length of a\n"
                              "segment in pixels into the field and press the button.\n"
                              "\n"
                              "  --help     print this text and exit\n"
                              "  --version  print the program's version and exit\n"
                              "\n"
                              "Other arguments are ignored. The manual page tells more: man cantor-set\n";

constexpr const char* version = "cantor-set " CANTOR_VERSION "\n";

// Prints the text; a standard output that cannot take it is a failure of the request.
int Answer(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("cantor-set: standard output");
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        // "--" ends the options, as it does for every command.
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--help") == 0) return Answer(usage);
        if (std::strcmp(argv[i], "--version") == 0) return Answer(version);
    }
    return std::nullopt;
}
