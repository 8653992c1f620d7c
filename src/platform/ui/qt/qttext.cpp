/*
 * Converts by explicit length both ways, so a text needs no terminating null and embedded zeros
 * survive.
 */
#include "platform/ui/qt/qttext.h"

#include <QByteArray>

QString Utf8ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string QStringToUtf8(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}
