#include "platform/ui/qt/qtautoselect.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

TQtAutoSelect::TQtAutoSelect(QLineEdit& edit) : QObject(&edit), edit_(edit) { edit.installEventFilter(this); }

bool TQtAutoSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &edit_) return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) edit_.selectAll();
        selectOnRelease_ = reason == Qt::MouseFocusReason;
        break;
    }
    case QEvent::FocusOut:
        selectOnRelease_ = false;
        break;
    case QEvent::MouseButtonPress:
        // The focus comes before the press; a click of another button gives no selection.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) selectOnRelease_ = false;
        break;
    case QEvent::MouseButtonRelease:
        if (selectOnRelease_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            selectOnRelease_ = false;
            edit_.selectAll();
        }
        break;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) edit_.selectAll();
        break;
    }
    default:
        break;
    }
    return false;
}
