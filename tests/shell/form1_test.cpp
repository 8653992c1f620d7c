/*
 * Checks the program's main form from its embedded layout to what a screen reader hears, with a
 * fake widget set in place of a real window system. The fixture has TApplication create the form,
 * which the tests then reach through the global Form1. Clicks are sent through a dispatcher, and
 * their results are read from the paint box's surface, from its description and from the log that
 * the fake keeps. Tests that need peers, focus or announcements call Run first, and only then use
 * the event dispatcher that the widget set holds.
 */
#include "shell/form1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/programresources.h"
#include "tests/platform/ui/fakewidgetset.h"
#include "tests/platform/ui/formresourceflag.h"

namespace {

// The program's own form, made from the layout resource the build embeds.
class Form1Test : public testing::Test {
protected:
    void SetUp() override {
        // The object lives until SetUp returns, so its setting covers the creation of the form.
        const TRequireDerivedFormResource required(true);
        application.CreateForm(Form1);
    }
    // The global outlives the fixture, so it is cleared to keep the next test from starting with a
    // pointer to this test's form.
    void TearDown() override { Form1 = nullptr; }

    // Declared before the application, which is constructed with it and must be destroyed first.
    TFakeWidgetSet widgetSet;
    TApplication application{widgetSet, ProgramResources()};
};

TEST_F(Form1Test, TheLayoutGivesTheWindowAndItsFourControls) {
    ASSERT_EQ(application.MainForm(), Form1);
    EXPECT_EQ(Form1->Name, "Form1");
    EXPECT_EQ(Form1->Caption, "Form1");
    EXPECT_EQ((std::vector<int>{Form1->Left, Form1->Top, Form1->Width, Form1->Height, Form1->ClientWidth,
                                Form1->ClientHeight}),
              (std::vector<int>{245, 121, 634, 521, 634, 521}));
    EXPECT_EQ(Form1->Position, TPosition::poDesigned);

    // This is the order of the layout, with the paint box first. It differs from the tab order,
    // which holds only the controls that can take the focus.
    const std::vector<TControl*> expectedOrder{Form1->PaintBox1, Form1->BitBtn1, Form1->Edit1, Form1->Label1};
    EXPECT_EQ(Form1->Controls(), expectedOrder);
    struct {
        TControl* Control;
        int Left, Top, Width, Height;
    } const places[] = {
        {Form1->PaintBox1, 8, 8, 616, 433},
        {Form1->BitBtn1, 8, 448, 160, 64},
        {Form1->Edit1, 456, 456, 168, 23},
        {Form1->Label1, 328, 461, 112, 18},
    };
    for (const auto& p : places) {
        // The null check comes before the trace, which already reads the control's name.
        ASSERT_NE(p.Control, nullptr);
        SCOPED_TRACE(p.Control->Name);
        EXPECT_EQ((std::vector<int>{p.Control->Left, p.Control->Top, p.Control->Width, p.Control->Height}),
                  (std::vector<int>{p.Left, p.Top, p.Width, p.Height}));
    }
    EXPECT_EQ(Form1->BitBtn1->Caption, "Построить");
    EXPECT_EQ(Form1->BitBtn1->TabOrder, 0);
    EXPECT_EQ(Form1->Edit1->Text(), "Введите длину отрезка");
    EXPECT_EQ(Form1->Edit1->TabOrder, 1);
    EXPECT_EQ(Form1->Label1->Caption, "Длина отрезка:");
    EXPECT_FALSE(Form1->Label1->AutoSize);
    EXPECT_FALSE(Form1->Label1->ParentColor);
    EXPECT_TRUE(Form1->BitBtn1->CanFocus());
    EXPECT_TRUE(Form1->Edit1->CanFocus());
    EXPECT_FALSE(Form1->Label1->CanFocus());
    EXPECT_FALSE(Form1->PaintBox1->CanFocus());
}

TEST_F(Form1Test, TheButtonBuildsOrReportsTheBadLength) {
    // The field still holds its prompt, which is not a number, so the first click must end in an
    // error text in the log and leave the picture white.
    application.Dispatch([] { Form1->BitBtn1->Click(); });
    ASSERT_EQ(widgetSet.Log->Texts.size(), 1u);
    EXPECT_EQ(widgetSet.Log->Texts[0], ErrorBoxText("\"Введите длину отрезка\" is an invalid integer"));
    // The reference is taken before the second build and read after it, so the paint box has to
    // keep the same surface from one build to the next.
    const TPixelSurface& surface = *Form1->PaintBox1->Surface();
    EXPECT_EQ(surface.Pixel(305, 5), 0xFFFFFFFFu);

    Form1->Edit1->SetText("81");
    application.Dispatch([] { Form1->BitBtn1->Click(); });
    EXPECT_EQ(widgetSet.Log->Texts.size(), 1u);
    // The top bar of 81 covers the columns 264 to 345.
    EXPECT_EQ(surface.Pixel(263, 5), 0xFFFFFFFFu);
    // Both end columns are black: 264 + 81 = 345, which makes 82 columns for a length of 81. The
    // right end is read at row 9 and the left at row 5, so the bar must be several rows thick.
    EXPECT_EQ(surface.Pixel(264, 5), 0xFF000000u);
    EXPECT_EQ(surface.Pixel(345, 9), 0xFF000000u);
    EXPECT_EQ(surface.Pixel(346, 5), 0xFFFFFFFFu);
}

TEST_F(Form1Test, TheWindowHasAPeerForEachControlAndGivesTheFocusToTheButtonFirst) {
    // With the fake, Run comes back without waiting for a user, and the log then shows what the
    // application asked for.
    application.Run();
    const TFakeWidgetSet::TLog& log = *widgetSet.Log;
    EXPECT_EQ(log.Peers, (std::vector<std::string>{"Form1", "PaintBox1", "BitBtn1", "Edit1", "Label1"}));
    EXPECT_EQ(log.TabOrder, (std::vector<std::string>{"BitBtn1", "Edit1"}));
    EXPECT_EQ(log.FirstFocus, "BitBtn1");
    EXPECT_EQ(log.Runs, 1);

    // A click that the window reports goes through the dispatcher it was given.
    ASSERT_NE(widgetSet.Events, nullptr);
    widgetSet.Events->Dispatch([] { Form1->BitBtn1->Click(); });
    EXPECT_EQ(log.Texts, std::vector<std::string>{ErrorBoxText("\"Введите длину отрезка\" is an invalid integer")});
}

TEST_F(Form1Test, ScreenReadersHearWhatTheWindowIsForAndWhatEachBuildShows) {
    EXPECT_EQ(Form1->AccessibleDescription(),
              "Строит множество Кантора: введите длину отрезка в поле «Длина отрезка:» и нажмите «Построить».");
    EXPECT_EQ(Form1->PaintBox1->AccessibleName, "Построение множества Кантора");
    EXPECT_EQ(Form1->PaintBox1->AccessibleDescription(), "Пусто: ещё ничего не построено");
    // The field is named by its label.
    EXPECT_EQ(Form1->Label1->FocusControl, Form1->Edit1);

    application.Run();
    const std::vector<std::string>& announced = widgetSet.Log->Announcements;
    // Opening the window announces nothing; only a build may do so.
    EXPECT_TRUE(announced.empty());
    // A failed build is announced by its error box alone; the same length built twice is
    // announced twice.
    const struct {
        const char* Text;
        const char* Description;
        bool Announced;
    } builds[] = {
        {"81", "Построено: длина 81, уровней 5", true},
        {"Введите длину отрезка", "Пусто: длина не распознана", false},
        {"81", "Построено: длина 81, уровней 5", true},
        {"1", "Построено: длина 1, уровней 1", true},
        {"-81", "Построено: длина -81, уровней 0", true},
        {"2147483647", "Построено: длина 2147483647, уровней 1", true},
    };
    // The rows run in order on one form. The text that is no number follows a finished picture, so
    // its description must replace the earlier one, and the next 81 must bring it back. -81 is a
    // valid integer, so it is announced although it has no levels, and 2147483647 is the largest
    // 32-bit signed value.
    for (const auto& build : builds) {
        SCOPED_TRACE(build.Text);
        // The log keeps the announcements of earlier rows, so only those past this count belong to
        // the current build. At the third row the count is 1: the first row announced once and the
        // second not at all.
        const std::size_t announcedBefore = announced.size();
        Form1->Edit1->SetText(build.Text);
        widgetSet.Events->Dispatch([] { Form1->BitBtn1->Click(); });
        EXPECT_EQ(Form1->PaintBox1->AccessibleDescription(), build.Description);
        // The window is told, so that a screen reader that reads the picture finds it.
        ASSERT_FALSE(widgetSet.Log->Descriptions.empty());
        EXPECT_EQ(widgetSet.Log->Descriptions.back(), std::string("PaintBox1: ") + build.Description);
        // The iterators are taken after the click, as a growing vector may move its elements.
        const std::vector<std::string> heard(announced.begin() + static_cast<std::ptrdiff_t>(announcedBefore),
                                             announced.end());
        EXPECT_EQ(heard, build.Announced ? std::vector<std::string>{build.Description} : std::vector<std::string>{});
    }
}

}  // namespace
