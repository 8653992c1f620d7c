#pragma once

#include <QRect>
#include <optional>

class QWidget;

// Where the X window manager's frame round the window lies on the screen, read from the window
// tree: the window's ancestor just below the root window, for a window manager that does not
// publish the frame's size (Weston's does not), where Qt keeps the size it saw before the window
// was framed. None away from X, while the window is not framed, or where the window manager
// publishes the size (_NET_FRAME_EXTENTS), which Qt then knows: that ancestor may also hold
// borders that show nothing, as mutter's frames have for resizing.
std::optional<QRect> XWindowFrame(const QWidget& window);
