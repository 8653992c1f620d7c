#pragma once

#include <windows.h>

// A class of windows of the program's own, with the arrow cursor.
struct TWin32WindowClass {
    const wchar_t* Name;
    WNDPROC WindowProc;
    HICON Icon = nullptr;
    HICON SmallIcon = nullptr;
    HBRUSH Background = nullptr;
};

// Registers the class; a class already registered stays as it is. Throws when Windows refuses.
void RegisterWindowClass(const TWin32WindowClass& windowClass);

// The window procedure of a class whose every window is made by a peer, which passes itself as
// the creation parameter: WM_NCCREATE keeps it in the window's user data. The peer's
// HandleMessage takes the messages while the window is its own (its Handle()); before that and
// while the window is destroyed Windows' defaults do. No exception goes on into Windows.
template <class TPeer>
LRESULT CALLBACK PeerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* peer = reinterpret_cast<TPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer == nullptr || peer->Handle() != window) return DefWindowProcW(window, message, wParam, lParam);
    return peer->HandleMessage(message, wParam, lParam);
}
