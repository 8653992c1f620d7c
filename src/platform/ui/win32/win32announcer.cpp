/*
 * Speaks a text by making it the accessible name of a child window and raising events that lead
 * screen readers to ask for it. Their WM_GETOBJECT arrives in HandleMessage, which answers with
 * the name last set.
 */
#include "platform/ui/win32/win32announcer.h"

#include <oleacc.h>

#include "platform/ui/win32/win32windowclass.h"

namespace {

constexpr wchar_t className[] = L"CantorAnnouncer";

}  // namespace

// The base starts without a window, since the class must be registered before one can be created.
TWin32Announcer::TWin32Announcer(HWND parent) : TWin32Window(nullptr, ROLE_SYSTEM_ALERT) {
    RegisterWindowClass({.Name = className, .WindowProc = PeerWindowProc<TWin32Announcer>});
    // Visible, for screen readers pass over invisible objects; at no size it shows nothing.
    window_.Reset(TWin32WindowHandle::CreateChild(parent, className, 0, 0, RECT{0, 0, 0, 0}, "", nullptr, this));
}

LRESULT TWin32Announcer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Handle();
    if (message == WM_GETOBJECT) {
        if (const LRESULT object = accessible_.Answer(window, wParam, lParam)) return object;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TWin32Announcer::Announce(const std::string& text) {
    // The name must be in place before the events, as a listener may read it at once.
    accessible_.SetName(text);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, Handle(), OBJID_CLIENT, CHILDID_SELF);
}
