#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"

// Owns a native window: destroying the object destroys the window.
class TWin32WindowHandle {
public:
    explicit TWin32WindowHandle(HWND handle = nullptr) : handle_(handle) {}
    TWin32WindowHandle(const TWin32WindowHandle&) = delete;
    TWin32WindowHandle& operator=(const TWin32WindowHandle&) = delete;
    ~TWin32WindowHandle();

    HWND Handle() const { return handle_; }
    void Reset(HWND handle);

    // Creates a visible child control at the given place in its parent's client area, with the
    // text and font given. Throws when Windows refuses.
    static HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, const RECT& bounds,
                            const std::string& text, HFONT font, void* createParam = nullptr);

private:
    HWND handle_;
};

// A control's place in its parent's client area.
RECT BoundsOf(const TControl& control);
