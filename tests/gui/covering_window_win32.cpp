// Lays a window of another program over an area of a top-level window, as a child of that
// window, and takes it away again, so that Windows itself asks the window to repaint the area
// it leaves. A window laid over it from outside may leave the window's picture to the window
// system, which keeps it (Wine keeps each X window's picture in a surface of its own).
//
// It ends once the window has repainted what it was asked to: the repaint is sent to the
// window's thread and comes back when done. (Wine 8 does not draw a window of one program inside
// another's, so the covering window is not seen there; what it leaves is the same.)
//
// Usage: covering_window_win32.exe TITLE LEFT TOP WIDTH HEIGHT   (pixels of the client area)
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

bool ReadInteger(const wchar_t* text, int& value) {
    wchar_t* end = nullptr;
    const long number = std::wcstol(text, &end, 10);
    value = static_cast<int>(number);
    return *text != L'\0' && *end == L'\0' && number == value;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int area[4];
    if (argc != 6 || !ReadInteger(argv[2], area[0]) || !ReadInteger(argv[3], area[1]) ||
        !ReadInteger(argv[4], area[2]) || !ReadInteger(argv[5], area[3])) {
        std::fputs("usage: covering_window_win32.exe TITLE LEFT TOP WIDTH HEIGHT\n", stderr);
        return 2;
    }
    HWND top = FindWindowW(nullptr, argv[1]);
    if (top == nullptr) {
        std::fputs("no window has that title\n", stderr);
        return 1;
    }
    // Above the window's own children, which it covers whatever their styles.
    HWND covering = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, area[0], area[1],
                                    area[2], area[3], top, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (covering == nullptr) {
        std::fprintf(stderr, "cannot make the covering window (error %lu)\n", GetLastError());
        return 1;
    }
    SetWindowPos(covering, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(covering);
    DestroyWindow(covering);
    UpdateWindow(top);
    return 0;
}
