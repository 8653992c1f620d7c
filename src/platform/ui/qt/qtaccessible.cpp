/*
 * Tests an object's class when Qt asks for its accessible interface, and gives three widget
 * classes a role of their own.
 */
#include "platform/ui/qt/qtaccessible.h"

#include <QAccessibleWidget>

#include "platform/ui/qt/qtannouncer.h"
#include "platform/ui/qt/qtformwindow.h"
#include "platform/ui/qt/qtpaintboxpeer.h"

namespace {

QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
    if (auto* window = qobject_cast<TQtFormWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* paintBox = qobject_cast<TQtPaintBoxWidget*>(object))
        return new QAccessibleWidget(paintBox, QAccessible::Graphic);
    if (auto* announcer = qobject_cast<TQtAnnouncer*>(object)) {
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
    // Null leaves the object to the factories installed earlier and to Qt's own.
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(AccessibleOf); }
