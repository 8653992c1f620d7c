#pragma once

#include <optional>

// What the command line asks of the program before it starts. The Linux build answers --help
// and --version on standard output, before it opens any window, and gives the exit code; every
// other argument it leaves alone. The Windows build reads no command line.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
