#include "platform/ui/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/errorbox.h"
#include "tests/platform/ui/fakewidgetset.h"
#include "tests/platform/ui/formresourceflag.h"

namespace {

std::shared_ptr<TFakeWidgetSet::TLog> programLog;

// A window with one button whose handler fails.
class TFailingForm : public TForm {
public:
    static constexpr std::string_view ClassName = "TFailingForm";
    static TPublishedMembers PublishedMembers() {
        static constexpr TPublishedMember members[] = {
            PublishedField<TFailingForm, TBitBtn, &TFailingForm::Button>("Button"),
            PublishedHandler<TFailingForm, &TFailingForm::ButtonClick>("ButtonClick"),
        };
        return members;
    }

    using TForm::TForm;
    ~TFailingForm() override { programLog->Destroyed.push_back("~TFailingForm"); }

    TBitBtn* Button = nullptr;
    void ButtonClick(TObject*) { throw Exception("The click failed"); }
};

TFailingForm* FailingForm = nullptr;

std::string Short(const std::string& text) { return static_cast<char>(text.size()) + text; }

// The layout of TFailingForm in the stream format: the button, its handler bound by name.
const std::string failingFormStream = "TPF0" + Short("TFailingForm") + Short("FailingForm") + '\0' + Short("TBitBtn") +
                                      Short("Button") + Short("OnClick") + '\x07' + Short("ButtonClick") +
                                      std::string(3, '\0');
const TResourceEntry failingFormEntries[] = {
    {"TFAILINGFORM", {reinterpret_cast<const std::uint8_t*>(failingFormStream.data()), failingFormStream.size()}}};

// While the loop runs, the user clicks the button, and the error box is answered with Cancel.
std::unique_ptr<TWidgetSet> CreateClickingWidgetSet(int, char**) {
    auto widgetSet = std::make_unique<TFakeWidgetSet>(programLog);
    widgetSet->Answer = TErrorBoxAnswer::Other;
    widgetSet->DuringRun = [events = &widgetSet->Events] {
        (*events)->Dispatch([] { FailingForm->Button->Click(); });
    };
    return widgetSet;
}

TEST(RunProgram, CancelInTheErrorBoxEndsWithZeroAndFreesTheWindowAndItsControls) {
    programLog = std::make_shared<TFakeWidgetSet::TLog>();
    const TResourceTable resources(failingFormEntries);
    char name[] = "cantor-set";
    char* argv[] = {name, nullptr};
    // Start-up sets the flag as the program's own does; the guard puts it back afterwards.
    const TRequireDerivedFormResource resetAfterwards(false);
    const int exitCode = RunProgram(1, argv, CreateClickingWidgetSet, resources, [] {
        RequireDerivedFormResource = true;
        Application->Initialize();
        Application->CreateForm(FailingForm);
        Application->Run();
    });

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(programLog->Texts, std::vector<std::string>{ErrorBoxText("The click failed")});
    EXPECT_EQ(programLog->Quits, 1);
    // The form, then the button's window, then the form's own window.
    EXPECT_EQ(programLog->Destroyed, (std::vector<std::string>{"~TFailingForm", "Button", "FailingForm"}));
    programLog.reset();
}

}  // namespace
