// Prints, as JSON, what Windows itself says of a top-level window found by its title: the screen
// rectangle of its outer frame, as the program sees it (GetWindowRect), and whether it is
// minimised. Under Wine the X window shows only the client area, and the frame around it
// follows Wine's own metrics, which differ between Wine releases. Prints null while no window
// has the title.
//
// Usage: window_frame_win32.exe TITLE   prints {"frame": [left, top, right, bottom], "minimised": false}
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: window_frame_win32.exe TITLE\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    RECT frame;
    if (window == nullptr || !GetWindowRect(window, &frame)) {
        std::puts("null");
        return 0;
    }
    std::printf("{\"frame\": [%ld, %ld, %ld, %ld], \"minimised\": %s}\n", frame.left, frame.top, frame.right,
                frame.bottom, IsIconic(window) ? "true" : "false");
    return 0;
}
