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

namespace {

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
    form.setFixedSize(634, 521);
    form.move(245, 121);
    auto* picture = new TPicture(&form);
    picture->setGeometry(8, 8, 616, 433);
    auto* button = new QPushButton(QStringLiteral("Построить"), &form);
    button->setGeometry(8, 448, 160, 64);
    auto* field = new QLineEdit(QStringLiteral("Введите длину отрезка"), &form);
    field->setGeometry(456, 456, 168, 23);
    auto* label = new QLabel(QStringLiteral("Длина отрезка:"), &form);
    label->setGeometry(328, 461, 112, 18);
    label->setBuddy(field);
    QObject::connect(button, &QPushButton::clicked, picture, [picture, field] { picture->Build(field->text().toInt()); });
    form.show();
    button->setFocus();
    return QApplication::exec();
}
