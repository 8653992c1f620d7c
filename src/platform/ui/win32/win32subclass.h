#pragma once

#include <windows.h>

#include <commctrl.h>

// A subclass procedure on a window, from construction to destruction: the procedure sees the
// window's messages before the window's own procedure, with the watcher as its reference data.
// It must go before the window does.
class TWin32Subclass {
public:
    // Throws when Windows refuses, naming what the watcher is for.
    TWin32Subclass(HWND window, SUBCLASSPROC procedure, void* watcher, const char* what);
    TWin32Subclass(const TWin32Subclass&) = delete;
    TWin32Subclass& operator=(const TWin32Subclass&) = delete;
    ~TWin32Subclass();

private:
    HWND window_;
    SUBCLASSPROC procedure_;
};
