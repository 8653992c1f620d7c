#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/win32/win32accessible.h"
#include "platform/ui/win32/win32windowhandle.h"

// What a screen reader speaks wherever the focus is: a child window of no size, which screen
// readers see as an alert named by the text, and which raises the system's alert event for
// each text. It takes no focus, is not in the tab order and paints no pixel.
class TWin32Announcer {
public:
    explicit TWin32Announcer(HWND parent);

    HWND Handle() const { return window_.Handle(); }

    void Announce(const std::string& text);
    // The window's messages, from its window procedure.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:

    // It outlives the window, which may ask for it to the end.
    TWin32AccessibleTexts accessible_;
    TWin32WindowHandle window_;
};
