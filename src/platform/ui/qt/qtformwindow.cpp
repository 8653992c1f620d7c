#include "platform/ui/qt/qtformwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qtautoselect.h"
#include "platform/ui/qt/qtcontrolpeer.h"
#include "platform/ui/qt/qtpaintbox.h"
#include "platform/ui/qt/qttextpeer.h"

namespace {

// A new widget at the control's place, taking the focus only if the control can.
template <class TWidget>
TWidget* Placed(TWidget* widget, const TControl& control) {
    widget->setFocusPolicy(control.CanFocus() ? Qt::StrongFocus : Qt::NoFocus);
    widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
    return widget;
}

QWidget* CreatePaintBox(TPaintBox& paintBox, QWidget& window) {
    auto* widget = Placed(new TQtPaintBox(paintBox, &window), paintBox);
    paintBox.AttachPeer(std::make_unique<TQtControlPeer>(widget));
    // Drawing only asks for a repaint; the paint event shows the surface.
    paintBox.Canvas().OnChange = [widget = QPointer<QWidget>(widget)] {
        if (widget) widget->update();
    };
    return widget;
}

QWidget* CreateButton(TBitBtn& button, QWidget& window) {
    auto* widget = Placed(new QPushButton(QString::fromStdString(button.Caption), &window), button);
    button.AttachPeer(std::make_unique<TQtControlPeer>(widget));
    widget->setAutoDefault(false);
    QObject::connect(widget, &QPushButton::clicked, widget,
                     [&button] { Application->Dispatch([&button] { button.Click(); }); });
    return widget;
}

QWidget* CreateEdit(TEdit& edit, QWidget& window) {
    auto* widget = Placed(new QLineEdit(QString::fromStdString(edit.Text()), &window), edit);
    edit.AttachTextPeer(std::make_unique<TQtTextPeer>(widget));
    // The field's height follows its font.
    widget->resize(widget->width(), widget->sizeHint().height());
    new TQtAutoSelect(*widget);
    return widget;
}

QWidget* CreateLabel(TLabel& label, QWidget& window) {
    auto* widget = Placed(new QLabel(QString::fromStdString(label.Caption), &window), label);
    label.AttachPeer(std::make_unique<TQtControlPeer>(widget));
    widget->setTextFormat(Qt::PlainText);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (label.AutoSize) widget->resize(widget->sizeHint());
    // A label with a colour of its own paints its background, which is the button face too.
    widget->setAutoFillBackground(!label.ParentColor);
    return widget;
}

// Makes the widget of a control and attaches it as the control's peer.
QWidget* CreateWidget(TControl& control, QWidget& window) {
    if (auto* paintBox = dynamic_cast<TPaintBox*>(&control)) return CreatePaintBox(*paintBox, window);
    if (auto* button = dynamic_cast<TBitBtn*>(&control)) return CreateButton(*button, window);
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return CreateEdit(*edit, window);
    if (auto* label = dynamic_cast<TLabel*>(&control)) return CreateLabel(*label, window);
    throw Exception("The control " + control.Name + " has no window of its own");
}

}  // namespace

TQtFormWindow::TQtFormWindow(TForm& form) : QWidget(nullptr), form_(form) {
    setWindowTitle(QString::fromStdString(form.Caption));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    resize(form.ClientWidth, form.ClientHeight);
}

TQtFormWindow& TQtFormWindow::Create(TForm& form) {
    auto* window = new TQtFormWindow(form);
    form.AttachPeer(std::make_unique<TQtControlPeer>(window));

    struct TFocusable {
        int TabOrder;
        QWidget* Widget;
    };
    std::vector<TFocusable> tabOrder;
    for (TControl* control : form.Controls()) {
        QWidget* widget = CreateWidget(*control, *window);
        if (control->CanFocus()) tabOrder.push_back({control->TabOrder, widget});
    }
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const TFocusable& a, const TFocusable& b) { return a.TabOrder < b.TabOrder; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1].Widget, tabOrder[i].Widget);
    }
    if (!tabOrder.empty()) window->firstFocus_ = tabOrder.front().Widget;
    return *window;
}

void TQtFormWindow::ShowForm() {
    if (form_.Position == TPosition::poScreenCenter && screen() != nullptr) {
        move(screen()->availableGeometry().center() - rect().center());
    } else {
        // For a window, the position is that of its outer frame.
        move(form_.Left, form_.Top);
    }
    show();
    if (firstFocus_ != nullptr) firstFocus_->setFocus(Qt::OtherFocusReason);
}

void TQtFormWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    QCoreApplication::exit(0);
}
