#include "platform/ui/qt/qtformwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "platform/ui/form.h"

TQtFormWindow::TQtFormWindow(const TForm& form) : QWidget(nullptr) {
    setWindowTitle(QString::fromStdString(form.Caption));
    setAccessibleDescription(QString::fromStdString(form.AccessibleDescription()));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    resize(form.ClientWidth, form.ClientHeight);
}

void TQtFormWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    QCoreApplication::exit(0);
}
