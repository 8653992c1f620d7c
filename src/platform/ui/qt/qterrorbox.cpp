#include "platform/ui/qt/qterrorbox.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include "platform/ui/errorbox.h"
#include "platform/ui/qt/qtkeyboardfocus.h"
#include "platform/ui/qt/qttext.h"
#include "platform/ui/qt/qtwaylandlastframe.h"
#include "platform/ui/qt/qtwaylandmodality.h"

TQtErrorBox::TQtErrorBox(QWidget* parent, const std::string& title, const std::string& text)
    : QMessageBox(parent), title_(title), text_(text) {
    setIcon(QMessageBox::Critical);
    setWindowTitle(Utf8ToQString(title));
    // The message may hold the user's text: it is never read as markup.
    setTextFormat(Qt::PlainText);
    setText(Utf8ToQString(ErrorBoxShownText(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The text takes no focus, as in a platform's message box: screen readers read a box's texts
    // that take none when it opens (Orca 51 skips the others), and Ctrl+C copies it (below).
    setTextInteractionFlags(Qt::NoTextInteraction);
    // One role for both keeps them in the order added whatever the platform's button layout.
    ok_ = addButton(Utf8ToQString(ErrorBoxOkCaption), QMessageBox::ActionRole);
    cancel_ = addButton(Utf8ToQString(ErrorBoxCancelCaption), QMessageBox::ActionRole);
    setDefaultButton(ok_);
    setEscapeButton(cancel_);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TQtErrorBox::TakeBackTheKeyboard);
}

TQtErrorBox::~TQtErrorBox() = default;

void TQtErrorBox::setVisible(bool visible) {
    if (!visible) {
        AwaitLastFrame(*this);
        // What tells a Wayland compositor that the box is modal goes before the box's surface does.
        modality_.reset();
    }
    QMessageBox::setVisible(visible);
    // By now the box has its surface, and its first picture is yet to come.
    if (visible && parentWidget() != nullptr && windowHandle() != nullptr) {
        modality_ = std::make_unique<TQtWaylandModality>(*windowHandle());
    }
}

TErrorBoxAnswer TQtErrorBox::Ask() {
    // The control that has the focus gets it back, whatever the window system did meanwhile.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    exec();
    if (focus) {
        AgreeOnKeyboardFocus(*focus->window());
        focus->activateWindow();
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return clickedButton() == ok_ ? TErrorBoxAnswer::Ok : TErrorBoxAnswer::Other;
}

void TQtErrorBox::TakeBackTheKeyboard(QWindow* focusWindow) {
    // An X window manager keeps the keyboard on a modal dialog, but a Wayland compositor gives
    // it to the window the user clicked, which the box blocks, and every key would be lost. The
    // box asks for the keyboard back, which also brings it back if it was minimised.
    if (isVisible() && focusWindow != nullptr && focusWindow != windowHandle()) activateWindow();
}

void TQtErrorBox::changeEvent(QEvent* event) {
    QMessageBox::changeEvent(event);
    // An X window manager may minimise the box alone, and leave its window blocked with nothing
    // on the screen to answer: the box comes back at once, once Qt has taken in the change.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                showNormal();
                activateWindow();
            },
            Qt::QueuedConnection);
    }
}

void TQtErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // With the line ends of X programs.
        QGuiApplication::clipboard()->setText(Utf8ToQString(ErrorBoxCopiedText(title_, text_, "\n")));
        return;
    }
    QMessageBox::keyPressEvent(event);
}
