/*
 * Builds one icon from several PNG resources, adding a pixmap for each side that is present and
 * decodes, so a missing or broken picture costs only its own size.
 */
#include "platform/ui/qt/qticon.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <string>

#include "platform/ui/resources.h"

QIcon WindowIcon(const TResources& resources) {
    QIcon icon;
    for (const int side : {CANTOR_WINDOW_ICON_SIDES}) {
        const auto resource = resources.Find("MAINICON" + std::to_string(side));
        if (!resource) continue;
        // fromRawData copies nothing, so the resource's bytes must stay in place until the read
        // below is done.
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource->data()),
                                                   static_cast<qsizetype>(resource->size()));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Only the named format: a reader that may guess asks every image plugin first.
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
