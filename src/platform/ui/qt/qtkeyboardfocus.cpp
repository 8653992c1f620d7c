#include "platform/ui/qt/qtkeyboardfocus.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "platform/ui/qt/qtxcbreply.h"

void AgreeOnKeyboardFocus(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || QGuiApplication::focusWindow() == handle) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const TXcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (focus == nullptr || focus->focus != window.winId()) return;
    // The X server reports a focus change only when there is one: taking the focus away and
    // giving it straight back makes it send the window the FocusIn that Qt missed. Both go
    // through Qt's public X connection, so the program stays off Qt's private interface, whose
    // use would tie the package to one exact Qt release.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, XCB_CURRENT_TIME);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}
