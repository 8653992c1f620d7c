#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/win32/win32window.h"

// The EDIT control of a TEdit. Its height follows its font, and it selects its whole text when
// it takes the focus from the keyboard, when the left-button click that gave it the focus ends,
// and whenever Enter is released in it.
class TWin32EditPeer : public TTextPeer {
public:
    TWin32EditPeer(HWND parent, const TEdit& edit, HFONT font);
    ~TWin32EditPeer() override;

    HWND Handle() const { return window_.Handle(); }

    std::string GetText() const override;
    void SetText(const std::string& text) override;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LRESULT result);
    void SelectAll();

    TWin32Window window_;
    bool selectOnButtonUp_ = false;
};
