#include "platform/ui/qt/qteditpeer.h"

std::string TQtEditPeer::GetText() const { return Widget() ? Widget()->text().toStdString() : std::string(); }

void TQtEditPeer::SetText(const std::string& text) {
    if (Widget()) Widget()->setText(QString::fromStdString(text));
}
