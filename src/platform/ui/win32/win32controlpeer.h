#pragma once

#include <windows.h>

#include "platform/ui/peers.h"
#include "platform/ui/win32/win32windowhandle.h"

// The native window of a control that needs nothing more than to exist, such as a label.
class TWin32ControlPeer : public TControlPeer {
public:
    explicit TWin32ControlPeer(HWND handle) : window_(handle) {}

    HWND Handle() const { return window_.Handle(); }

private:
    TWin32WindowHandle window_;
};
