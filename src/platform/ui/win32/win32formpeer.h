#pragma once

#include <windows.h>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/win32/win32window.h"

// The top-level window of a form: client area of the form's client size, outer frame at its
// designed place, and a native child window for each of its controls.
class TWin32FormPeer : public TControlPeer {
public:
    TWin32FormPeer(TForm& form, HICON icon, HICON smallIcon);

    HWND Handle() const { return window_.Handle(); }

    // Makes the controls' windows, in tab order for the focus, each with the font given.
    void CreateControls(HFONT font);
    // Shows the window and gives the focus to the first control in tab order.
    void Show();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreateControlWindow(TControl& control, HFONT font);
    void RestoreFocus();

    TForm& form_;
    TWin32Window window_;
    HWND firstFocus_ = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus_ = nullptr;
};
