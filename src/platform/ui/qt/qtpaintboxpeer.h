#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/peers.h"
#include "platform/ui/qt/qtpeer.h"

class TPaintBox;

// The widget of a TPaintBox: every repaint shows the paint box's retained surface, so the
// picture survives being covered, hidden or resized. Pixels nothing has painted let the form's
// background show through.
class TQtPaintBoxWidget : public QWidget {
    Q_OBJECT

public:
    TQtPaintBoxWidget(TPaintBox& paintBox, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The paint box owns this widget through its peer, so it outlives it.
    TPaintBox& paintBox_;
};

// Owns the paint box's widget; a repaint request becomes a Qt update.
class TQtPaintBoxPeer : public TQtPeer<TPaintBoxPeer, TQtPaintBoxWidget> {
public:
    using TQtPeer::TQtPeer;

    void Invalidate() override;
};
