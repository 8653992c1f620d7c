/*
 * With no edit, reading gives an empty string and writing does nothing.
 */
#include "platform/ui/qt/qttextpeer.h"

std::string TQtTextPeer::GetText() const { return edit_ ? edit_->text().toStdString() : std::string(); }

void TQtTextPeer::SetText(const std::string& text) {
    if (edit_) edit_->setText(QString::fromStdString(text));
}
