#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What the screen reader sees of the back end's own widgets: a form's window is a frame named
// by its caption, and a paint box an image with a name and a description of what it shows.
// Installed as a factory of Qt's accessibility.
QAccessibleInterface* AccessibleInterfaceFor(const QString& className, QObject* object);
