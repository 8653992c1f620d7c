#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/win32/win32accessible.h"
#include "platform/ui/win32/win32autoselect.h"
#include "platform/ui/win32/win32pastefilter.h"
#include "platform/ui/win32/win32subclass.h"
#include "platform/ui/win32/win32windowhandle.h"

// The EDIT control of a TEdit. Its height follows its font; its automatic selection and its
// paste rule watch it from their own subclass procedures.
class TWin32EditPeer : public TTextPeer {
public:
    TWin32EditPeer(HWND parent, const TEdit& edit, HFONT font);

    HWND Handle() const { return window_.Handle(); }

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetAccessibleName(const std::string& name) override { accessible_.SetName(name); }
    void SetAccessibleDescription(const std::string& text) override { accessible_.SetDescription(Handle(), text); }

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self) noexcept;

    // Declared before the window, which may ask for it to the end.
    TWin32AccessibleTexts accessible_;
    TWin32WindowHandle window_;
    // Made after the window and gone before it.
    TWin32AutoSelect autoSelect_;
    TWin32PasteFilter pasteFilter_;
    TWin32Subclass subclass_;
};
