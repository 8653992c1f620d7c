#pragma once

#include <windows.h>

#include "platform/ui/peers.h"
#include "platform/ui/win32/win32window.h"

// The native window of a control that needs nothing more than to exist, such as a label.
class TWin32WindowPeer : public TControlPeer {
public:
    explicit TWin32WindowPeer(HWND handle) : window_(handle) {}

    HWND Handle() const { return window_.Handle(); }

private:
    TWin32Window window_;
};
