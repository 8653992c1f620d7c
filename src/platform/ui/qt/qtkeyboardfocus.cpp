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

// Tells Qt that the window now has the focus, as the window system would. Qt 6.7 renamed the
// call; System is Qt's window system interface, a template parameter so that only the call that
// this Qt has is compiled.
template <typename System>
void ReportFocusWindow(QWindow* window) {
    if constexpr (requires { System::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason); }) {
        System::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason);
    } else {
        System::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
    }
}

}  // namespace

void AgreeOnKeyboardFocus(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || QGuiApplication::focusWindow() == handle || !XFocusIsOn(window)) return;
    // As if the X server had reported the focus coming in.
    ReportFocusWindow<QWindowSystemInterface>(handle);
    QWindowSystemInterface::flushWindowSystemEvents();
}
