#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <string>

#include "platform/ui/widgetset.h"

using TTaskDialogIndirect = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The system's dialogs, as the error box reaches them; tests put their own in place.
struct TWin32DialogFunctions {
    // TaskDialogIndirect of the common controls, or null where they have none (before 6).
    TTaskDialogIndirect (*FindTaskDialog)();
    int(WINAPI* ShowMessageBox)(HWND owner, LPCWSTR text, LPCWSTR title, UINT type);
};

extern const TWin32DialogFunctions systemDialogFunctions;

// The modal error box: a task dialog with the error icon, what fits of the text, and the buttons
// "&OK" (default) and "Cancel"; a message box with Windows' own OK and Cancel where task dialogs
// are not available. OK answers Ok; Cancel, Escape and closing answer Other. Ctrl+C copies the
// box, with the whole text, to the clipboard.
TErrorBoxAnswer ShowWin32ErrorBox(HWND owner, const std::string& title, const std::string& text,
                                  const TWin32DialogFunctions& dialogs = systemDialogFunctions);
