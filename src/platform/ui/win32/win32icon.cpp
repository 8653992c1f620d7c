/*
 * Replaces and frees one privately owned icon handle.
 */
#include "platform/ui/win32/win32icon.h"

TWin32Icon::~TWin32Icon() {
    if (handle_ != nullptr) DestroyIcon(handle_);
}

void TWin32Icon::LoadMain(int side) {
    HICON loaded = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
    // A failed load also drops the old icon and leaves null.
    if (handle_ != nullptr) DestroyIcon(handle_);
    handle_ = loaded;
}
