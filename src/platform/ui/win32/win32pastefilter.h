#pragma once

#include <windows.h>

#include "platform/ui/win32/win32subclass.h"

// Makes every paste into the EDIT control keep only the first line of what is pasted, by the
// field's rule: Ctrl+V and the other paste keys and the context menu's Paste, which all come as
// WM_PASTE. Typing goes on as before. It watches the control through a subclass procedure of
// its own for as long as it lives, which must end before the control's.
class TWin32PasteFilter {
public:
    explicit TWin32PasteFilter(HWND edit);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self) noexcept;
    void Paste();

    HWND edit_;
    TWin32Subclass subclass_;
};
