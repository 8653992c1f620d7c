#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/widgetset.h"

// The modal error box: a task dialog with the error icon, the text, and the buttons "&OK"
// (default) and "Cancel"; a message box where task dialogs are not available. OK answers Ok;
// Cancel, Escape and closing answer Other. Ctrl+C copies the box to the clipboard.
TErrorBoxAnswer ShowWin32ErrorBox(HWND owner, const std::string& title, const std::string& text);
