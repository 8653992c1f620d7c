#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/win32/win32autoselect.h"
#include "platform/ui/win32/win32pastefilter.h"
#include "platform/ui/win32/win32peer.h"
#include "platform/ui/win32/win32subclass.h"

// The EDIT control of a TEdit. Its height follows its font; its automatic selection and its
// paste rule watch it from their own subclass procedures.
class TWin32EditPeer : public TWin32Peer<TEditPeer> {
public:
    TWin32EditPeer(HWND parent, const TEdit& edit, HFONT font);

    std::string GetText() const override;
    void SetText(const std::string& text) override;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self) noexcept;

    // Made after the window and gone before it.
    TWin32AutoSelect autoSelect_;
    TWin32PasteFilter pasteFilter_;
    TWin32Subclass subclass_;
};
