// The Qt error box as the user meets it, on Qt's offscreen platform.
#include "platform/ui/qt/qterrorbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// Gives each test a running QApplication, which has to exist before a widget is made. Qt keeps
// referring to argc and argv for as long as the application lives, so they are members declared
// before application_ and are destroyed after it.
class QtErrorBox : public testing::Test {
protected:
    void SetUp() override {
        // A process may hold only one QApplication at a time; where one exists already, the
        // optional stays empty and the test uses that one.
        if (QApplication::instance() == nullptr) application_.emplace(argc_, argv_);
    }

private:
    int argc_ = 1;
    char name_[16] = "qterrorbox_test";
    char* argv_[2] = {name_, nullptr};
    std::optional<QApplication> application_;
};

// The buttons from left to right.
QList<QPushButton*> ButtonsInOrder(const QMessageBox& box) {
    QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    // findChildren follows the object tree, not the screen. The buttons may sit inside a nested
    // widget, so each position is mapped to the box before the x values are compared.
    std::sort(buttons.begin(), buttons.end(), [&box](const QPushButton* a, const QPushButton* b) {
        return a->mapTo(&box, QPoint(0, 0)).x() < b->mapTo(&box, QPoint(0, 0)).x();
    });
    return buttons;
}

TEST_F(QtErrorBox, ShowsTheErrorIconThePlainTextAndOkBeforeCancel) {
    TQtErrorBox box(nullptr, "cantor-set", "\"<b>8</b>1\" is an invalid integer.\r\n\r\nPress OK to ignore.");
    // Showing the box lays it out; before that the buttons have no settled positions for
    // ButtonsInOrder to sort by.
    box.show();
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // Typed markup shows as typed, and the line breaks stay.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text().toStdString(), "\"<b>8</b>1\" is an invalid integer.\n\nPress OK to ignore.");

    const QList<QPushButton*> buttons = ButtonsInOrder(box);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text().toStdString(), "&OK");
    EXPECT_EQ(buttons[1]->text().toStdString(), "Cancel");
    EXPECT_EQ(box.defaultButton(), buttons[0]);
    EXPECT_EQ(box.escapeButton(), buttons[1]);
}

TEST_F(QtErrorBox, EnterAnswersOkAndEscapeCancel) {
    const struct {
        Qt::Key Key;
        TErrorBoxAnswer Answer;
    } cases[] = {{Qt::Key_Return, TErrorBoxAnswer::Ok},
                 {Qt::Key_Enter, TErrorBoxAnswer::Ok},
                 {Qt::Key_Escape, TErrorBoxAnswer::Other}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        TQtErrorBox box(nullptr, "cantor-set", "text");
        // The key comes once the box waits for the answer.
        QTimer::singleShot(0, &box, [&box, key = c.Key] { QTest::keyClick(&box, key); });
        // Ask has to process events for the queued timer to fire and press the key.
        EXPECT_EQ(box.Ask(), c.Answer);
    }
}

}  // namespace
