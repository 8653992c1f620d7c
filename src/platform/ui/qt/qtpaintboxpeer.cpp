#include "platform/ui/qt/qtpaintboxpeer.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/controls.h"

TQtPaintBoxWidget::TQtPaintBoxWidget(TPaintBox& paintBox, QWidget* parent) : QWidget(parent), paintBox_(paintBox) {}

void TQtPaintBoxWidget::paintEvent(QPaintEvent* event) {
    paintBox_.Painted();
    const TPixelSurface* surface = paintBox_.Surface();
    // Before the first fill there is nothing to show but the form's background.
    if (surface == nullptr || surface->Pixels() == nullptr) return;
    // The surface's 0xAARRGGBB words are Qt's 32-bit layout: wrap them without a copy. Opaque
    // pixels and zeros are premultiplied ARGB as they are, and a wholly opaque surface is RGB32,
    // which Qt's raster engine copies straight onto the window without a conversion.
    const QImage::Format format = surface->Opaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const QImage picture(reinterpret_cast<const uchar*>(surface->Pixels()), surface->Width(), surface->Height(),
                         static_cast<qsizetype>(surface->Width()) * 4, format);
    QPainter painter(this);
    painter.drawImage(event->rect(), picture, event->rect());
}

void TQtPaintBoxPeer::Invalidate() {
    if (Widget()) Widget()->update();
}
