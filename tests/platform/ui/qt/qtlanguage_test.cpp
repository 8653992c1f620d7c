// Qt's own texts, such as the field's context menu, follow the language that LANG names, while
// the program's own texts and its left-to-right layout stay as they are. Each language needs a
// process of its own, for Qt reads the language once per process: CTest runs each case so, and
// the case gives LANG its language before Qt starts.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/qt/qterrorbox.h"

namespace {

// A value of LANG, and the menu's items without their shortcuts, as Qt's translations give them.
struct TLanguage {
    std::string Lang;
    std::vector<std::string> ContextMenu;
};

void PrintTo(const TLanguage& language, std::ostream* out) { *out << language.Lang; }

const TLanguage languages[] = {
    {"ru_RU.UTF-8",
     {"&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать", "В&ставить", "Удалить", "Выделить всё"}},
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

// Whether a case has started Qt in this process already.
bool qtStarted = false;

class QtLanguage : public testing::TestWithParam<TLanguage> {};

TEST_P(QtLanguage, QtsOwnTextsFollowLangAndTheProgramsStayAsTheyAre) {
    if (qtStarted) GTEST_SKIP() << "Qt has read another language in this process; CTest runs each language alone";
    qtStarted = true;
    // LANG alone names the language: the variables that would win over it go.
    for (const char* stronger : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(stronger);
    setenv("LANG", GetParam().Lang.c_str(), 1);
    char name[] = "cantor-set";
    char* argv[] = {name, nullptr};
    const auto widgetSet = CreateWidgetSet(1, argv);

    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    EXPECT_EQ(ItemsOf(*menu), GetParam().ContextMenu);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);

    TQtErrorBox box(nullptr, "cantor-set", "\"x\" is an invalid integer.");
    std::vector<std::string> buttons;
    for (const QAbstractButton* button : box.buttons()) buttons.push_back(button->text().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"&OK", "Cancel"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, QtLanguage, testing::ValuesIn(languages), [](const auto& info) {
    // ru_RU.UTF-8 becomes ru_RU, a name that a test may have.
    return info.param.Lang.substr(0, info.param.Lang.find('.'));
});

}  // namespace
