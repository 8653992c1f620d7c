#include "platform/ui/qt/qtxframe.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>

#include "platform/ui/qt/qtxcbreply.h"

namespace {

bool PublishesFrameExtents(xcb_connection_t* connection, xcb_window_t client) {
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    const TXcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE) return false;
    const TXcbReply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, client, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    return extents != nullptr && xcb_get_property_value_length(extents.get()) == 4 * sizeof(std::uint32_t);
}

}  // namespace

std::optional<QRect> XWindowFrame(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto client = static_cast<xcb_window_t>(window.winId());
    if (PublishesFrameExtents(connection, client)) return std::nullopt;
    xcb_window_t frame = client;
    for (;;) {
        const TXcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (tree == nullptr) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        frame = tree->parent;
    }
    if (frame == client) return std::nullopt;
    const TXcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    if (geometry == nullptr) return std::nullopt;
    // The X server counts device pixels, Qt's positions are scaled ones.
    const qreal ratio = window.devicePixelRatioF();
    const int border = 2 * geometry->border_width;
    return QRect(static_cast<int>(std::lround(geometry->x / ratio)), static_cast<int>(std::lround(geometry->y / ratio)),
                 static_cast<int>(std::lround((geometry->width + border) / ratio)),
                 static_cast<int>(std::lround((geometry->height + border) / ratio)));
}
