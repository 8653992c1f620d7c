#include "platform/ui/win32/win32windowhandle.h"

#include <utility>

#include "platform/rtl/exception.h"
#include "platform/ui/win32/win32text.h"

TWin32WindowHandle::~TWin32WindowHandle() { Reset(nullptr); }

void TWin32WindowHandle::Reset(HWND handle) {
    // The window no longer counts as ours while it is destroyed, so its window procedure
    // leaves the messages of its destruction to Windows.
    HWND previous = std::exchange(handle_, handle);
    if (previous != nullptr) DestroyWindow(previous);
}

HWND TWin32WindowHandle::CreateChild(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle,
                                     const RECT& bounds, const std::string& text, HFONT font, void* createParam) {
    // Every control is a group of its own, so the arrow keys never move the focus to a
    // control that cannot take it.
    HWND child = CreateWindowExW(exStyle, className, Utf8ToUtf16(text).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_GROUP | style, bounds.left, bounds.top,
                                 bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                                 GetModuleHandleW(nullptr), createParam);
    if (child == nullptr) {
        const DWORD error = GetLastError();
        throw Exception("Cannot create a window of class " + Utf16ToUtf8(className) + " (error " +
                        std::to_string(error) + ")");
    }
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

RECT BoundsOf(const TControl& control) {
    return RECT{control.Left, control.Top, control.Left + control.Width, control.Top + control.Height};
}
