#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/autoselect.h"
#include "platform/ui/controls.h"
#include "platform/ui/win32/win32accessible.h"
#include "platform/ui/win32/win32windowhandle.h"

// The EDIT control of a TEdit. Its height follows its font, it feeds its focus, mouse and key
// messages to the field's automatic selection, and a paste keeps the first line pasted.
class TWin32EditPeer : public TTextPeer {
public:
    TWin32EditPeer(HWND parent, const TEdit& edit, HFONT font);
    ~TWin32EditPeer() override;

    HWND Handle() const { return window_.Handle(); }

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetAccessibleName(const std::string& name) override { accessible_.SetName(name); }
    void SetAccessibleDescription(const std::string& text) override { accessible_.SetDescription(Handle(), text); }

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LRESULT result);
    void Paste();
    void SelectAll();

    // Declared before the window, which may ask for it to the end.
    TWin32AccessibleTexts accessible_;
    TWin32WindowHandle window_;
    TAutoSelect autoSelect_;
    // The EDIT control is handling a left-button press, which may give it the focus.
    bool pressing_ = false;
};
