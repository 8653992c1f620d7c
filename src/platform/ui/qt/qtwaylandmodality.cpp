#include "platform/ui/qt/qtwaylandmodality.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>

#include "gtk-shell-client-protocol.h"
#include "xdg-dialog-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

// The proxies live on a queue of their own, which nothing dispatches but the first round trip:
// no callback of this program ever runs on Qt's event thread.
struct TWaylandModalityObjects {
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    gtk_shell1* gtkShell = nullptr;
    gtk_surface1* gtkSurface = nullptr;
    xdg_wm_dialog_v1* dialogs = nullptr;
    xdg_dialog_v1* dialog = nullptr;

    ~TWaylandModalityObjects() {
        if (dialog != nullptr) xdg_dialog_v1_destroy(dialog);
        if (dialogs != nullptr) xdg_wm_dialog_v1_destroy(dialogs);
        // Version 1 of gtk_shell1 has no destructors: these only free the client's proxies.
        if (gtkSurface != nullptr) gtk_surface1_destroy(gtkSurface);
        if (gtkShell != nullptr) gtk_shell1_destroy(gtkShell);
        if (registry != nullptr) wl_registry_destroy(registry);
        if (queue != nullptr) wl_event_queue_destroy(queue);
    }
};

namespace {

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/) {
    auto& objects = *static_cast<TWaylandModalityObjects*>(data);
    // Version 1 of each holds all that is asked of it.
    if (std::strcmp(interface, gtk_shell1_interface.name) == 0 && objects.gtkShell == nullptr) {
        objects.gtkShell = static_cast<gtk_shell1*>(wl_registry_bind(registry, name, &gtk_shell1_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_dialog_v1_interface.name) == 0 && objects.dialogs == nullptr) {
        objects.dialogs = static_cast<xdg_wm_dialog_v1*>(
            wl_registry_bind(registry, name, &xdg_wm_dialog_v1_interface, 1));
    }
}

void GlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener registryListener = {Global, GlobalRemoved};

}  // namespace

TQtWaylandModality::TQtWaylandModality(QWindow& dialog) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &dialog));
    auto* toplevel = static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", &dialog));
    if (display == nullptr || surface == nullptr) return;

    auto objects = std::make_unique<TWaylandModalityObjects>();
    objects->queue = wl_display_create_queue(display);
    auto* displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(displayOnQueue), objects->queue);
    objects->registry = wl_display_get_registry(displayOnQueue);
    wl_proxy_wrapper_destroy(displayOnQueue);
    wl_registry_add_listener(objects->registry, &registryListener, objects.get());
    // The globals come in answer to the registry request; a failed connection is Qt's to report.
    if (wl_display_roundtrip_queue(display, objects->queue) < 0) return;

    if (objects->gtkShell != nullptr) {
        objects->gtkSurface = gtk_shell1_get_gtk_surface(objects->gtkShell, surface);
        gtk_surface1_set_modal(objects->gtkSurface);
    }
    // From Qt 6.8 on, Qt makes the toplevel's xdg_dialog_v1 itself, and a second one for the
    // same toplevel is a protocol error that ends the connection. The Qt that runs counts, not
    // the one built against: a package built with an older Qt may run with a newer one.
    const bool qtTellsModality = QLibraryInfo::version() >= QVersionNumber(6, 8);
    if (objects->dialogs != nullptr && toplevel != nullptr && !qtTellsModality) {
        objects->dialog = xdg_wm_dialog_v1_get_xdg_dialog(objects->dialogs, toplevel);
        xdg_dialog_v1_set_modal(objects->dialog);
    }
    wl_display_flush(display);
    objects_ = std::move(objects);
}

TQtWaylandModality::~TQtWaylandModality() = default;
