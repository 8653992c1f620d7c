#include "platform/ui/qt/qtkeyboardfocus.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

#include <memory>

namespace {

// Whether the X server's input focus is on the window itself.
bool XFocusIsOn(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return focus != nullptr && focus->focus == window.winId();
}

}  // namespace

void AgreeOnKeyboardFocus(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || QGuiApplication::focusWindow() == handle || !XFocusIsOn(window)) return;
    // As if the X server had reported the focus coming in.
    QWindowSystemInterface::handleWindowActivated(handle, Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::flushWindowSystemEvents();
}
