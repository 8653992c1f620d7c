/*
 * Leaves every command line unanswered, so main goes on to RunProgram.
 */
#include "shell/commandline.h"

std::optional<int> AnswerCommandLine(int, char*[]) { return std::nullopt; }
