/*
 * Registers a window class under the executable's module, so that windows can then be created by
 * its name.
 */
#include "platform/ui/win32/win32windowclass.h"

#include <string>

#include "platform/rtl/exception.h"
#include "platform/ui/win32/win32text.h"

void RegisterWindowClass(const TWin32WindowClass& windowClass) {
    WNDCLASSEXW native{};
    native.cbSize = sizeof native;
    native.lpfnWndProc = windowClass.WindowProc;
    native.hInstance = GetModuleHandleW(nullptr);
    native.hIcon = windowClass.Icon;
    native.hIconSm = windowClass.SmallIcon;
    native.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // With a null brush Windows erases nothing, and the window must paint its own background.
    native.hbrBackground = windowClass.Background;
    native.lpszClassName = windowClass.Name;
    if (RegisterClassExW(&native) != 0) return;
    // Read before the conversion of the name, which may set the last error again.
    const DWORD error = GetLastError();
    // Each paint box peer registers its class anew, so from the second one on this error is the
    // normal case.
    if (error != ERROR_CLASS_ALREADY_EXISTS) {
        throw Exception("Cannot register the window class " + Utf16ToUtf8(windowClass.Name) + " (error " +
                        std::to_string(error) + ")");
    }
}
