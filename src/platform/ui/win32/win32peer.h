#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/peers.h"
#include "platform/ui/win32/win32accessible.h"
#include "platform/ui/win32/win32windowhandle.h"

// A native window of the program's, with the texts its accessible object reads. A window whose
// procedure answers WM_GETOBJECT with them shows them to screen readers; a standard control's
// window (a button, a label) keeps Windows' own object, which reads the control's caption.
class TWin32Window {
public:
    HWND Handle() const { return window_.Handle(); }

protected:
    // A role of 0 keeps the standard object's; the object is OBJID_CLIENT or OBJID_WINDOW.
    explicit TWin32Window(HWND window = nullptr, LONG role = 0, LONG objectId = OBJID_CLIENT)
        : accessible_(role, objectId), window_(window) {}

    // Declared before the window, which may ask for it to the end.
    TWin32AccessibleTexts accessible_;
    TWin32WindowHandle window_;
};

// What every peer of the Win32 back end has: its control's window, whose accessible object
// takes the control's name and description.
template <class TInterface>
class TWin32Peer : public TInterface, public TWin32Window {
public:
    explicit TWin32Peer(HWND window = nullptr, LONG role = 0, LONG objectId = OBJID_CLIENT)
        : TWin32Window(window, role, objectId) {}

    void SetAccessibleName(const std::string& name) override { accessible_.SetName(name); }
    void SetAccessibleDescription(const std::string& text) override { accessible_.SetDescription(Handle(), text); }
};

// The peer of a control that needs nothing but its window, such as a button or a label.
using TWin32ControlPeer = TWin32Peer<TControlPeer>;
