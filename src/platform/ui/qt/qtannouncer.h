#pragma once

#include <QWidget>

// What a screen reader speaks wherever the focus is: a widget of no size, which the accessible
// factory presents as a notification and which is shown anew for each text. A screen reader
// speaks a notification when it is shown; a changed description or name it speaks only on the
// focused object. It takes no focus and paints no pixel.
class TQtAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TQtAnnouncer(QWidget* window);

    void Announce(const QString& text);
};
