#pragma once

#include "platform/ui/widgetset.h"

// The window back end that the build links into the program: Qt 6 Widgets on Linux, USER32,
// GDI and the common controls on Windows. The Qt back end is given only the program's name
// from the command line, so none of Qt's own options take effect.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int argc, char** argv);
