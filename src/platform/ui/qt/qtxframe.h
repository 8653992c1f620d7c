#pragma once

#include <QRect>
#include <optional>

class QWidget;

// Where the X window manager's frame round the window lies on the screen, read from the window
// tree: the window's ancestor just below the root window. A window manager need not publish
// the frame's size (Weston's does not), and Qt then keeps the size it saw before the window was
// framed. None away from X, or while the window is not framed.
std::optional<QRect> XWindowFrame(const QWidget& window);
