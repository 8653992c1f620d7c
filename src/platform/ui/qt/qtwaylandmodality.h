#pragma once

#include <memory>

class QWindow;
struct TWaylandModalityObjects;

// Tells a Wayland compositor that a shown dialog is modal for its parent, through each of the
// extensions that compositors read: gtk_shell1 (GNOME's mutter) and xdg_wm_dialog_v1, where the
// Qt at hand does not use that itself. mutter then keeps the dialog over the middle of its
// parent, the keyboard on it, and no way to minimise it apart. A compositor that offers neither
// learns no more than the dialog's parent. It holds what it made until it is destroyed, which
// must happen before the dialog is hidden.
class TQtWaylandModality {
public:
    // Does nothing for a window that is not a shown Wayland toplevel.
    explicit TQtWaylandModality(QWindow& dialog);
    ~TQtWaylandModality();

    TQtWaylandModality(const TQtWaylandModality&) = delete;
    TQtWaylandModality& operator=(const TQtWaylandModality&) = delete;

private:
    std::unique_ptr<TWaylandModalityObjects> objects_;
};
