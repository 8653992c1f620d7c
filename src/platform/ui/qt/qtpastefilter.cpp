#include "platform/ui/qt/qtpastefilter.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "platform/ui/pastedtext.h"
#include "platform/ui/qt/qttext.h"

namespace {

QString FirstLine(const QString& pasted) { return Utf8ToQString(FirstLineOfPaste(QStringToUtf8(pasted))); }

}  // namespace

TQtPasteFilter::TQtPasteFilter(QLineEdit& edit) : QObject(&edit), edit_(edit) { edit.installEventFilter(this); }

bool TQtPasteFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &edit_) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
        Paste(QGuiApplication::clipboard()->text());
        return true;
    case QEvent::ContextMenu:
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        // Where the window system has a selection, the middle button pastes it.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection()) {
            return false;
        }
        edit_.deselect();
        Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    case QEvent::Drop:
        return Drop(*static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

bool TQtPasteFilter::Drop(QDropEvent& drop) {
    const QString text = drop.mimeData()->text();
    const QString line = FirstLine(text);
    // A drop of one line, or of no text, the line edit takes as it is.
    if (line == text) return false;
    // The same drop with the first line alone, which the line edit puts where it was dropped.
    QMimeData firstLine;
    firstLine.setText(line);
    QDropEvent cut(drop.position(), drop.possibleActions(), &firstLine, drop.buttons(), drop.modifiers());
    QCoreApplication::sendEvent(&edit_, &cut);
    drop.setDropAction(cut.dropAction());
    drop.setAccepted(cut.isAccepted());
    return true;
}

void TQtPasteFilter::Paste(const QString& pasted) { edit_.insert(FirstLine(pasted)); }

void TQtPasteFilter::ShowContextMenu(const QPoint& where) {
    // The line edit's own menu, with its Paste going through the rule.
    QMenu* menu = edit_.createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // Qt 6.4 connects it by the slot's name; a later Qt may connect it by pointer.
        if (QObject::disconnect(action, SIGNAL(triggered()), &edit_, SLOT(paste())) ||
            QObject::disconnect(action, &QAction::triggered, &edit_, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this, [this] { Paste(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(where);
}
