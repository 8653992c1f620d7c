/*
 * Keeps no copy of the text: without a widget, reading gives an empty string and writing does
 * nothing.
 */
#include "platform/ui/qt/qteditpeer.h"

#include "platform/ui/qt/qttext.h"

std::string TQtEditPeer::GetText() const { return Widget() ? QStringToUtf8(Widget()->text()) : std::string(); }

void TQtEditPeer::SetText(const std::string& text) {
    if (Widget()) Widget()->setText(Utf8ToQString(text));
}
