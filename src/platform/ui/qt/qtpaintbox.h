#pragma once

#include <QWidget>

class TPaintBox;

// The widget of a TPaintBox: every repaint shows the paint box's retained surface, so the
// picture survives being covered, hidden or resized. Pixels nothing has painted let the form's
// background show through.
class TQtPaintBox : public QWidget {
    Q_OBJECT

public:
    TQtPaintBox(const TPaintBox& paintBox, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The paint box owns this widget through its peer, so it outlives it.
    const TPaintBox& paintBox_;
};
