#pragma once

#include "platform/ui/resources.h"
#include "platform/ui/widgetset.h"

// The Windows back end on USER32, GDI and the common controls.
std::unique_ptr<TWidgetSet> CreateWin32WidgetSet(int argc, char** argv);

// The executable's own RCDATA resources.
const TResources& ExecutableResources();
