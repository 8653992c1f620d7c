#include "platform/ui/qt/qtcontrolpeer.h"

TQtControlPeer::~TQtControlPeer() { delete widget_; }

void TQtControlPeer::SetAccessibleDescription(const std::string& text) {
    // Qt tells assistive technology of the change.
    if (widget_) widget_->setAccessibleDescription(QString::fromStdString(text));
}
