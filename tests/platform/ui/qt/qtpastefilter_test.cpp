// The field's paste on Qt's offscreen platform, which has no selection for the middle button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "platform/ui/qt/qtpastefilter.h"

namespace {

TEST(QtPasteFilter, CtrlVAndTheContextMenusPasteKeepTheFirstLine) {
    int argc = 1;
    char name[] = "qt_backend_test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QLineEdit edit;
    new TQtPasteFilter(edit);
    QGuiApplication::clipboard()->setText(QStringLiteral("81\r\n5"));

    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(&edit, &paste);
    EXPECT_EQ(edit.text(), QStringLiteral("81"));

    edit.clear();
    QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, QPoint(1, 1), edit.mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(&edit, &menuAsked);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The menu's Paste is the action with the paste keys.
    const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().contains(pasteKeys)) action->trigger();
    }
    menu->close();
    EXPECT_EQ(edit.text(), QStringLiteral("81"));
}

}  // namespace
