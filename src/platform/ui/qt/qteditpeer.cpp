#include "platform/ui/qt/qteditpeer.h"

std::string TQtEditPeer::GetText() const { return edit_ ? edit_->text().toStdString() : std::string(); }

void TQtEditPeer::SetText(const std::string& text) {
    if (edit_) edit_->setText(QString::fromStdString(text));
}
