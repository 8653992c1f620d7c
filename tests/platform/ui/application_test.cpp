#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/ui/errorbox.h"

namespace {

// Answers error boxes as told and records what the application asked of it.
class TFakeWidgetSet : public TWidgetSet {
public:
    TErrorBoxAnswer Answer = TErrorBoxAnswer::Ok;
    std::vector<std::string> Titles;
    std::vector<std::string> Texts;
    int Quits = 0;
    int Runs = 0;

    std::string ExecutablePath() const override { return "C:\\Program Files\\Cantor Set\\cantor-set.exe"; }
    void LoadApplicationIcon() override {}
    void Run(TForm&) override { ++Runs; }
    void Quit() override { ++Quits; }
    TErrorBoxAnswer ShowErrorBox(const std::string& title, const std::string& text) override {
        Titles.push_back(title);
        Texts.push_back(text);
        return Answer;
    }
};

TEST(ErrorBoxText, AppendsAFullStopAndTheTwoChoices) {
    const std::string choices = "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
    EXPECT_EQ(ErrorBoxText("\"x\" is an invalid integer"), "\"x\" is an invalid integer." + choices);
    EXPECT_EQ(ErrorBoxText("Ends in a stop."), "Ends in a stop." + choices);
    EXPECT_EQ(ErrorBoxText(""), choices);
    // The message is data: a format directive in it stays as it is.
    EXPECT_EQ(ErrorBoxText("\"%s%n\" is an invalid integer"), "\"%s%n\" is an invalid integer." + choices);
}

TEST(ApplicationTitle, IsTheFileNameWithoutDirectoryAndLastExtension) {
    EXPECT_EQ(TitleFromExecutablePath("C:\\Program Files\\Cantor Set\\cantor-set.exe"), "cantor-set");
    EXPECT_EQ(TitleFromExecutablePath("/usr/local/bin/cantor-set"), "cantor-set");
    EXPECT_EQ(TitleFromExecutablePath("cantor-set.test.exe"), "cantor-set.test");
}

TEST(ApplicationDispatch, ShowsTheFailureAndGoesOnAfterOk) {
    TFakeWidgetSet widgetSet;
    TApplication application(widgetSet);
    application.Dispatch([] { throw EConvertError("\"\" is an invalid integer"); });
    ASSERT_EQ(widgetSet.Texts.size(), 1u);
    EXPECT_EQ(widgetSet.Titles[0], "cantor-set");
    EXPECT_EQ(widgetSet.Texts[0], ErrorBoxText("\"\" is an invalid integer"));
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(widgetSet.Quits, 0);

    int calls = 0;
    application.Dispatch([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(ApplicationDispatch, AnyOtherAnswerEndsTheProgramAndNoHandlerRunsAfter) {
    TFakeWidgetSet widgetSet;
    widgetSet.Answer = TErrorBoxAnswer::Other;
    TApplication application(widgetSet);
    application.Dispatch([] { throw std::runtime_error("plain failure"); });
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(widgetSet.Quits, 1);
    EXPECT_EQ(widgetSet.Texts[0], ErrorBoxText("plain failure"));

    int calls = 0;
    application.Dispatch([&] {
        ++calls;
        throw Exception("not shown");
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(widgetSet.Texts.size(), 1u);
}

class TProbeForm : public TForm {
public:
    static constexpr std::string_view ClassName = "TProbeForm";
    static TPublishedMembers PublishedMembers() { return {}; }
    static inline TProbeForm* Variable = nullptr;
    static inline bool VariableSetDuringConstruction = false;

    explicit TProbeForm(TComponent* owner) : TForm(owner) { VariableSetDuringConstruction = Variable == this; }
};

TEST(ApplicationCreateForm, SetsTheVariableFirstAndMakesTheFirstFormTheMainForm) {
    TFakeWidgetSet widgetSet;
    TApplication application(widgetSet);
    RequireDerivedFormResource = false;
    application.CreateForm(TProbeForm::Variable);
    EXPECT_TRUE(TProbeForm::VariableSetDuringConstruction);
    EXPECT_EQ(application.MainForm(), TProbeForm::Variable);
    EXPECT_EQ(TProbeForm::Variable->Owner(), &application);

    TProbeForm* second = nullptr;
    application.CreateForm(second);
    EXPECT_EQ(application.MainForm(), TProbeForm::Variable);
    application.Run();
    EXPECT_EQ(widgetSet.Runs, 1);
}

TEST(ApplicationCreateForm, AFailedCreationLeavesNoFormBehind) {
    TFakeWidgetSet widgetSet;
    TApplication application(widgetSet);
    RequireDerivedFormResource = true;
    TProbeForm* form = nullptr;
    EXPECT_THROW(application.CreateForm(form), EResNotFound);
    RequireDerivedFormResource = false;
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(application.MainForm(), nullptr);
    EXPECT_TRUE(application.Components().empty());
    application.Run();
    EXPECT_EQ(widgetSet.Runs, 0);
}

}  // namespace
