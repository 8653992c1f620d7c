#pragma once

#include <windows.h>

// Owns an icon loaded at one size; destroying the object destroys the icon.
class TWin32Icon {
public:
    TWin32Icon() = default;
    TWin32Icon(const TWin32Icon&) = delete;
    TWin32Icon& operator=(const TWin32Icon&) = delete;
    ~TWin32Icon();

    // The executable's icon group MAINICON at the image made for that side. Each load is its
    // own: a shared load would give whichever size Windows cached first.
    void LoadMain(int side);

    HICON Handle() const { return handle_; }

private:
    HICON handle_ = nullptr;
};
