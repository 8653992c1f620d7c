// A bare Qt window with the main window's widgets at their places: the baseline that
// bench/startup.py holds the program against. A click fills the picture white and draws one
// black bar as wide as the field's number (so that each length shows another picture) and
// shows it, which is the least any program that draws on a click has to do.
#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QWidget>

#include "form1_layout.h"

namespace {

void Place(QWidget& widget, const Form1Layout::TBounds& bounds) {
    widget.setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

class TPicture : public QWidget {
public:
    using QWidget::QWidget;

    void Build(int length) {
        if (image_.isNull()) image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
        QPainter painter(&image_);
        painter.fillRect(QRect(0, 0, std::clamp(length, 1, width()), 12), Qt::black);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (image_.isNull()) return;
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget form;
    form.setWindowTitle(QStringLiteral("Form1"));
    form.setFixedSize(Form1Layout::Form1.Width, Form1Layout::Form1.Height);
    form.move(Form1Layout::Form1.Left, Form1Layout::Form1.Top);
    auto* picture = new TPicture(&form);
    Place(*picture, Form1Layout::PaintBox1);
    auto* button = new QPushButton(QStringLiteral("Построить"), &form);
    Place(*button, Form1Layout::BitBtn1);
    auto* field = new QLineEdit(QStringLiteral("Введите длину отрезка"), &form);
    Place(*field, Form1Layout::Edit1);
    auto* label = new QLabel(QStringLiteral("Длина отрезка:"), &form);
    Place(*label, Form1Layout::Label1);
    label->setBuddy(field);
    QObject::connect(button, &QPushButton::clicked, picture,
                     [picture, field] { picture->Build(field->text().toInt()); });
    form.show();
    button->setFocus();
    return QApplication::exec();
}
