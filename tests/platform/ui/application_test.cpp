/*
 * Checks how the application runs handlers and creates forms, on a fake widget set that records
 * calls in a log. Dispatch turns an exception from a handler into an error box, and the answer to
 * the box decides whether later handlers still run. CreateForm fills the caller's variable, and
 * Run depends on the main form it leaves behind.
 */
#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/resources.h"
#include "tests/platform/ui/fakewidgetset.h"
#include "tests/platform/ui/formresourceflag.h"

namespace {

const TResourceTable noResources({});

constexpr std::string_view windowsSeparators = "\\/";

TEST(ApplicationDispatch, ShowsTheFailureAndGoesOnAfterOk) {
    TFakeWidgetSet widgetSet;
    widgetSet.Path = "C:\\Program Files\\Cantor Set\\cantor-set.exe";
    widgetSet.Separators = windowsSeparators;
    TApplication application(widgetSet, noResources);
    // The fake's answer is left at its default, which counts as OK, so the program goes on.
    application.Dispatch([] { throw EConvertError("\"\" is an invalid integer"); });
    ASSERT_EQ(widgetSet.Log->Texts.size(), 1u);
    EXPECT_EQ(widgetSet.Log->Titles[0], "cantor-set");
    EXPECT_EQ(widgetSet.Log->Texts[0], ErrorBoxText("\"\" is an invalid integer"));
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(widgetSet.Log->Quits, 0);

    int calls = 0;
    application.Dispatch([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(ApplicationDispatch, AnyOtherAnswerEndsTheProgramAndNoHandlerRunsAfter) {
    TFakeWidgetSet widgetSet;
    widgetSet.Answer = TErrorBoxAnswer::Other;
    TApplication application(widgetSet, noResources);
    application.Dispatch([] { throw std::runtime_error("plain failure"); });
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(widgetSet.Log->Quits, 1);
    EXPECT_EQ(widgetSet.Log->Texts[0], ErrorBoxText("plain failure"));

    int calls = 0;
    // Had this handler run, its exception would also have added a second text to the log.
    application.Dispatch([&] {
        ++calls;
        throw Exception("not shown");
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(widgetSet.Log->Texts.size(), 1u);
}

class TProbeForm : public TForm {
public:
    static constexpr std::string_view ClassName = "TProbeForm";
    static TPublishedMembers PublishedMembers() { return {}; }
    static inline TProbeForm* Variable = nullptr;
    static inline bool VariableSetDuringConstruction = false;

    // Variable equals this only if CreateForm stored the pointer before the constructor ran. Each
    // construction overwrites the flag, so the test reads it before creating the second form,
    // whose pointer goes elsewhere and turns it false.
    explicit TProbeForm(TComponent* owner) : TForm(owner) { VariableSetDuringConstruction = Variable == this; }
};

TEST(ApplicationCreateForm, SetsTheVariableFirstAndMakesTheFirstFormTheMainForm) {
    TFakeWidgetSet widgetSet;
    TApplication application(widgetSet, noResources);
    // The resource table is empty, so creating the form would fail if a resource were required.
    const TRequireDerivedFormResource notRequired(false);
    application.CreateForm(TProbeForm::Variable);
    EXPECT_TRUE(TProbeForm::VariableSetDuringConstruction);
    EXPECT_EQ(application.MainForm(), TProbeForm::Variable);
    EXPECT_EQ(TProbeForm::Variable->Owner(), &application);

    TProbeForm* second = nullptr;
    application.CreateForm(second);
    EXPECT_EQ(application.MainForm(), TProbeForm::Variable);
    application.Run();
    EXPECT_EQ(widgetSet.Log->Runs, 1);
}

TEST(ApplicationCreateForm, AFailedCreationLeavesNoFormBehind) {
    TFakeWidgetSet widgetSet;
    TApplication application(widgetSet, noResources);
    TProbeForm* form = nullptr;
    {
        const TRequireDerivedFormResource required(true);
        EXPECT_THROW(application.CreateForm(form), EResNotFound);
    }
    // The variable is set before construction, so a creation that fails has to put it back to
    // null.
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(application.MainForm(), nullptr);
    EXPECT_TRUE(application.Components().empty());
    // Without a main form, Run returns without a call to the widget set's own run.
    application.Run();
    EXPECT_EQ(widgetSet.Log->Runs, 0);
}

}  // namespace
