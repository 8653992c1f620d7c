// The Qt back end's start, on Qt's offscreen platform: Qt sees nothing of the command line but
// the program's name, which is also the path the title comes from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QStyle>

#include "platform/ui/backend.h"

namespace {

TEST(QtWidgetSet, GivesQtOnlyTheProgramsNameAndKeepsItAsStarted) {
    // Through a link, the name is the link's, not its target's.
    char name[] = "/tmp/links/my-cantor";
    char style[] = "-style";
    char windows[] = "windows";
    char reverse[] = "-reverse";
    char platform[] = "-platform";
    // Qt ends the process for a platform it cannot load.
    char noSuchPlatform[] = "no-such-platform";
    char* argv[] = {name, style, windows, reverse, platform, noSuchPlatform, nullptr};
    const auto widgetSet = CreateWidgetSet(6, argv);

    EXPECT_EQ(widgetSet->ExecutablePath(), "/tmp/links/my-cantor");
    EXPECT_EQ(widgetSet->PathSeparators(), "/");
    EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("/tmp/links/my-cantor")});
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_NE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
}

}  // namespace
