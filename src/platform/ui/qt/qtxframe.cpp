/*
 * Climbs the X window tree from the client to its ancestor just below the root, then turns that
 * ancestor's geometry into Qt's scaled coordinates.
 */
#include "platform/ui/qt/qtxframe.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cmath>

#include "platform/ui/qt/qtxcbreply.h"

std::optional<QRect> XWindowFrame(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // winId() would create a native window for a widget that has none yet, so such a widget ends
    // here.
    if (x11 == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto client = static_cast<xcb_window_t>(window.winId());
    xcb_window_t frame = client;
    for (;;) {
        const TXcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (tree == nullptr) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        frame = tree->parent;
    }
    // The climb never left the client: its parent is the root, so no frame surrounds it.
    if (frame == client) return std::nullopt;
    const TXcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    if (geometry == nullptr) return std::nullopt;
    // The X server counts device pixels, Qt's positions are scaled ones.
    const qreal ratio = window.devicePixelRatioF();
    // X leaves the border out of width and height, and it lies on both sides: width 800 with
    // border 1 at ratio 2 gives 802 / 2 = 401.
    const int border = 2 * geometry->border_width;
    return QRect(static_cast<int>(std::lround(geometry->x / ratio)), static_cast<int>(std::lround(geometry->y / ratio)),
                 static_cast<int>(std::lround((geometry->width + border) / ratio)),
                 static_cast<int>(std::lround((geometry->height + border) / ratio)));
}
