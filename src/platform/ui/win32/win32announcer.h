#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/win32/win32peer.h"

// What a screen reader speaks wherever the focus is: a child window of no size, which screen
// readers see as an alert named by the text, and which raises the system's alert event for
// each text. It takes no focus, is not in the tab order and paints no pixel.
class TWin32Announcer : public TWin32Window {
public:
    explicit TWin32Announcer(HWND parent);

    void Announce(const std::string& text);
    // The window's messages, from its window procedure.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
};
