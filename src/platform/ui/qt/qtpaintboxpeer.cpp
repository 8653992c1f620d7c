#include "platform/ui/qt/qtpaintboxpeer.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/controls.h"

TQtPaintBoxWidget::TQtPaintBoxWidget(TPaintBox& paintBox, QWidget* parent) : QWidget(parent), paintBox_(paintBox) {}

void TQtPaintBoxWidget::paintEvent(QPaintEvent* event) {
    paintBox_.Painted();
    const TPixelSurface* surface = paintBox_.Surface();
    if (surface == nullptr || surface->Width() == 0 || surface->Height() == 0) return;
    // The surface's 0xAARRGGBB words are exactly Qt's ARGB32 layout: wrap them without a copy.
    const QImage picture(reinterpret_cast<const uchar*>(surface->Pixels()), surface->Width(), surface->Height(),
                         static_cast<qsizetype>(surface->Width()) * 4, QImage::Format_ARGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), picture, event->rect());
}

void TQtPaintBoxPeer::Invalidate() {
    if (widget_) widget_->update();
}
