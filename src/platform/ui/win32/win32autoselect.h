#pragma once

#include <windows.h>

#include "platform/ui/autoselect.h"
#include "platform/ui/win32/win32subclass.h"

// Feeds the EDIT control's focus, mouse and key messages to the field's automatic selection and
// selects the whole text when it says so. It watches the control through a subclass procedure
// of its own for as long as it lives, which must end before the control's.
class TWin32AutoSelect {
public:
    explicit TWin32AutoSelect(HWND edit);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self) noexcept;
    void HandleMessage(UINT message, WPARAM wParam);

    HWND edit_;
    TAutoSelect autoSelect_;
    // The EDIT control is handling a left-button press, which may give it the focus.
    bool pressing_ = false;
    TWin32Subclass subclass_;
};
