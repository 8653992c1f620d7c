#pragma once

class QWidget;

// On a Wayland desktop, waits until Qt has taken in the compositor's answer to the window's last
// picture, so that the window can be hidden and destroyed; elsewhere it returns at once. Qt's
// Wayland client handles that answer (the frame callback) on an event thread of its own. In Qt
// 6.4 a window hidden or destroyed while that thread is in its handler crashes the program: both
// threads free the same callback, or the handler locks a mutex of a window that is gone; later
// versions free the callback once, but the handler may still lock a window being destroyed. The
// window paints nothing more while it waits. A compositor answers within a frame or two, and
// on a busy machine within a tenth of a second or so; one that no longer shows the window
// answers nothing, and the wait ends after half a second.
void AwaitLastFrame(QWidget& window);
