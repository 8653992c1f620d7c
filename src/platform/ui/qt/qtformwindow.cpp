#include "platform/ui/qt/qtformwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/ui/form.h"
#include "platform/ui/placement.h"
#include "platform/ui/qt/qttext.h"
#include "platform/ui/qt/qtwaylandlastframe.h"
#include "platform/ui/qt/qtxframe.h"

namespace {

TRect RectOf(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

TQtFormWindow::TQtFormWindow(const TForm& form) : QWidget(nullptr) {
    setWindowTitle(Utf8ToQString(form.Caption));
    setAccessibleDescription(Utf8ToQString(form.AccessibleDescription()));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    resize(form.ClientWidth, form.ClientHeight);
}

void TQtFormWindow::closeEvent(QCloseEvent* event) {
    // A modal box blocks the window, but a compositor may still pass on a click on the window's
    // close button; the box's question is answered first.
    if (QApplication::activeModalWidget() != nullptr) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    QCoreApplication::exit(0);
}

void TQtFormWindow::setVisible(bool visible) {
    if (!visible) AwaitLastFrame(*this);
    QWidget::setVisible(visible);
}

void TQtFormWindow::PlaceFrame(const QPoint& designed) {
    designedFrame_ = designed;
    // For a window, the position is that of its outer frame.
    const QMargins frameMargins = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    move(FittedFrame(size().grownBy(frameMargins)));
}

void TQtFormWindow::paintEvent(QPaintEvent* event) {
    // By the first paint the window manager has put its frame around the window: the frame's
    // size is known now, and the place found before the window was shown may be short of it.
    // On X the frame is read where it lies, for a window manager that does not publish its size
    // leaves Qt with the size it had before. The request names the frame's corner, as the
    // first one did, so that it holds whatever size Qt takes the frame to have.
    if (designedFrame_) {
        const QRect frame = XWindowFrame(*this).value_or(frameGeometry());
        const QPoint fitted = FittedFrame(frame.size());
        if (fitted != frame.topLeft()) windowHandle()->setFramePosition(fitted);
        designedFrame_.reset();
    }
    QWidget::paintEvent(event);
}

QPoint TQtFormWindow::FittedFrame(const QSize& frameSize) const {
    const QPoint designed = *designedFrame_;
    QScreen* screen = QGuiApplication::screenAt(designed);
    if (screen == nullptr) screen = this->screen();
    const QRect frame(designed, frameSize);
    const TRect placed = FrameInWorkArea(RectOf(frame),
                                         RectOf(screen != nullptr ? screen->availableGeometry() : frame));
    return {placed.Left, placed.Top};
}
