#include "program.h"

#include <exception>

#include "application.h"
#include "widgetset.h"

namespace {

constexpr int startUpFailedExitCode = 217;

}  // namespace

int RunProgram(int argc, char* argv[], void (*startUp)()) {
    const std::unique_ptr<TWidgetSet> widgetSet = CreateWidgetSet(argc, argv);
    int exitCode = 0;
    {
        TApplication application(*widgetSet);
        Application = &application;
        try {
            startUp();
        } catch (...) {
            if (application.ShowException(std::current_exception()) == TErrorBoxAnswer::Ok) {
                exitCode = startUpFailedExitCode;
            }
        }
        Application = nullptr;
    }
    return exitCode;
}
