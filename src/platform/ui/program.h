#pragma once

#include "platform/ui/resources.h"
#include "platform/ui/widgetset.h"

// Runs a program the way the runtime does: the window system and the application object are
// set up first, then the program's start-up code runs. A failure that escapes start-up is shown
// in the error box: OK ends with exit code 217, any other answer with 0. The forms are freed
// before this returns the exit code.
int RunProgram(int argc, char* argv[], TWidgetSetFactory createWidgetSet, const TResources& resources,
               void (*startUp)());
