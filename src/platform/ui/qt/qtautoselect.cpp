/*
 * Translates a line edit's Qt events into the terms of the automatic selection, which keeps the
 * state between them and answers whether to select now. The filter sees each event before the line
 * edit does, and passes it on in every case.
 */
#include "platform/ui/qt/qtautoselect.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

TFocusCause CauseOf(Qt::FocusReason reason) {
    // Other reasons count as Other, such as the OtherFocusReason with which the form's peer sets
    // the first focus.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) return TFocusCause::Keyboard;
    return reason == Qt::MouseFocusReason ? TFocusCause::Mouse : TFocusCause::Other;
}

TMouseButton ButtonOf(const QEvent* event) {
    return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton ? TMouseButton::Left
                                                                              : TMouseButton::Other;
}

TKey KeyOf(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Qt has separate codes for the main Enter key (Key_Return) and the keypad's (Key_Enter).
    return key == Qt::Key_Return || key == Qt::Key_Enter ? TKey::Enter : TKey::Other;
}

}  // namespace

TQtAutoSelect::TQtAutoSelect(QLineEdit& edit) : QObject(&edit), edit_(edit) { edit.installEventFilter(this); }

bool TQtAutoSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &edit_) return false;
    bool select = false;
    switch (event->type()) {
    case QEvent::FocusIn:
        select = autoSelect_.FocusIn(CauseOf(static_cast<QFocusEvent*>(event)->reason()));
        break;
    case QEvent::FocusOut:
        autoSelect_.FocusOut();
        break;
    case QEvent::MouseButtonPress:
        // The focus comes before the press.
        autoSelect_.ButtonDown(ButtonOf(event));
        break;
    case QEvent::MouseButtonRelease:
        select = autoSelect_.ButtonUp(ButtonOf(event));
        break;
    case QEvent::KeyRelease:
        select = autoSelect_.KeyUp(KeyOf(event));
        break;
    default:
        break;
    }
    if (select) edit_.selectAll();
    // False lets the line edit handle the event as well; true would swallow its clicks and keys.
    return false;
}
