#include "platform/ui/qt/qtannouncer.h"

TQtAnnouncer::TQtAnnouncer(QWidget* window) : QWidget(window) {
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until the first text, so that showing it is news to a screen reader.
    hide();
}

void TQtAnnouncer::Announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}
