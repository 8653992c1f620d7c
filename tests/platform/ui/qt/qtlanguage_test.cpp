// Qt's own texts, such as the field's context menu, follow the language that LANG names, while
// the program's own texts and its left-to-right layout stay as they are. Each case needs a
// process of its own, for Qt reads the language once per process: CTest runs it so, and
// tests/platform/ui/qt/CMakeLists.txt gives each its LANG.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/qt/qterrorbox.h"

namespace {

// The menu's items without their shortcuts, as Qt's translations give them.
const std::map<std::string, std::vector<std::string>> contextMenus = {
    {"ru_RU.UTF-8", {"&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать", "В&ставить",
                     "Удалить", "Выделить всё"}},
    {"en_US.UTF-8", {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}},
    // A translation that would turn the window right to left.
    {"ar_EG.UTF-8", {"&تراجع", "أ&عد", "&قصّ", "ا&نسخ", "أل&صق", "احذف", "حدّد الكلّ"}},
};

std::vector<std::string> ItemsOf(const QMenu& menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) items.push_back(action->text().section(QLatin1Char('\t'), 0, 0).toStdString());
    }
    return items;
}

TEST(QtLanguage, QtsOwnTextsFollowLangAndTheProgramsStayAsTheyAre) {
    const char* language = std::getenv("LANG");
    ASSERT_NE(language, nullptr);
    const auto expected = contextMenus.find(language);
    ASSERT_NE(expected, contextMenus.end()) << "no context menu known for LANG=" << language;
    char name[] = "cantor-set";
    char* argv[] = {name, nullptr};
    const auto widgetSet = CreateWidgetSet(1, argv);

    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    EXPECT_EQ(ItemsOf(*menu), expected->second);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);

    TQtErrorBox box(nullptr, "cantor-set", "\"x\" is an invalid integer.");
    std::vector<std::string> buttons;
    for (const QAbstractButton* button : box.buttons()) buttons.push_back(button->text().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"&OK", "Cancel"}));
}

}  // namespace
