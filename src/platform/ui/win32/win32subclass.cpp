/*
 * Ties a subclass procedure to an object's lifetime.
 */
#include "platform/ui/win32/win32subclass.h"

#include <string>

#include "platform/rtl/exception.h"

TWin32Subclass::TWin32Subclass(HWND window, SUBCLASSPROC procedure, void* watcher, const char* what)
    : window_(window), procedure_(procedure) {
    // Procedure and id 0 together identify the subclass: the same pair on one window again would
    // only replace the watcher.
    if (!SetWindowSubclass(window_, procedure_, 0, reinterpret_cast<DWORD_PTR>(watcher))) {
        throw Exception(std::string("Cannot watch the messages of ") + what);
    }
}

TWin32Subclass::~TWin32Subclass() { RemoveWindowSubclass(window_, procedure_, 0); }
