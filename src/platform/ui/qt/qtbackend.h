#pragma once

#include "platform/ui/widgetset.h"

// The Linux back end on Qt 6 Widgets. Qt is given only the program's name from the command
// line, so none of its own options take effect.
std::unique_ptr<TWidgetSet> CreateQtWidgetSet(int argc, char** argv);
