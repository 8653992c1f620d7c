/*
 * Nests the lifetimes of one run: the widget set outlives the application object, so the forms are
 * freed while the window system still exists.
 */
#include "platform/ui/program.h"

#include <exception>

#include "platform/ui/application.h"

namespace {

constexpr int startUpFailedExitCode = 217;

}  // namespace

int RunProgram(int argc, char* argv[], TWidgetSetFactory createWidgetSet, const TResources& resources,
               void (*startUp)()) {
    const std::unique_ptr<TWidgetSet> widgetSet = createWidgetSet(argc, argv);
    int exitCode = 0;
    {
        TApplication application(*widgetSet, resources);
        Application = &application;
        try {
            startUp();
        } catch (...) {
            if (application.ShowException(std::current_exception()) == TErrorBoxAnswer::Ok) {
                exitCode = startUpFailedExitCode;
            }
        }
        // Cleared before the application's destructor runs, so code that runs while the forms are
        // freed finds null here.
        Application = nullptr;
    }
    return exitCode;
}
