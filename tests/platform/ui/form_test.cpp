/*
 * Builds layouts in memory as trees of TLayoutObject, applies them to a small form and checks what
 * the form then holds. ValidLayout gives the good tree, and most tests change one thing in a fresh
 * copy before ApplyLayout reads it. The failing cases compare the whole message, so the offsets
 * written into the tree show which object or property was blamed. The last test goes through
 * ReadLayout and a resource table instead, where the global flag decides whether a missing
 * resource is an error.
 */
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/resources.h"
#include "tests/platform/ui/formresourceflag.h"

namespace {

class TTestForm : public TForm {
public:
    // ApplyLayout gets this name beside the layout and refuses a root object of another class.
    static constexpr std::string_view ClassName = "TTestForm";
    // The label comes last, and only the tests that need one publish it.
    static TPublishedMembers PublishedMembersWithLabel() {
        // Static, because the returned members are a view of this array and must stay valid after
        // the function returns.
        static constexpr TPublishedMember members[] = {
            PublishedField<TTestForm, TBitBtn, &TTestForm::Button>("Button"),
            PublishedField<TTestForm, TEdit, &TTestForm::Field>("Field"),
            PublishedHandler<TTestForm, &TTestForm::ButtonClick>("ButtonClick"),
            PublishedField<TTestForm, TLabel, &TTestForm::Label>("Label"),
        };
        return members;
    }
    // Leaves out the fourth entry, the label. A published field without a control in the layout is
    // an error, so with Label published the plain ValidLayout would fail. The count depends on the
    // order above: a new entry goes before Label, and the 3 grows with it.
    static TPublishedMembers PublishedMembers() { return PublishedMembersWithLabel().first(3); }

    using TForm::TForm;
    // The three fields stay null until ApplyLayout finds a control with the published name and
    // class and stores its pointer here.
    TBitBtn* Button = nullptr;
    TEdit* Field = nullptr;
    TLabel* Label = nullptr;
    // Keeps the sender of the last click, so that a test can tell a bound handler from one that
    // did not run.
    TObject* ClickedBy = nullptr;

    void ButtonClick(TObject* sender) { ClickedBy = sender; }
};

// A control takes a peer of its own class's peer type only, so an edit peer cannot end up on a
// control that would not read it; through TControl& nothing attaches.
template <class TControlClass, class TPeer>
concept AttachesPeer = requires(TControlClass& control, std::unique_ptr<TPeer> peer) {
    // The expression is checked but not run. If AttachPeer does not take the pointer, the concept
    // is false instead of the build failing.
    control.AttachPeer(std::move(peer));
};
// One accepted pair comes first: without it the negative checks below would also hold if
// AttachPeer could not be called at all.
static_assert(AttachesPeer<TEdit, TEditPeer>);
static_assert(!AttachesPeer<TEdit, TControlPeer>);
static_assert(!AttachesPeer<TControl, TEditPeer>);
static_assert(!AttachesPeer<TPaintBox, TEditPeer>);
static_assert(!AttachesPeer<TForm, TControlPeer>);

// Every property gets the offset 40, which is why each property message in these tests says "at
// offset 40".
TLayoutProperty Property(std::string name, TLayoutValue value) { return {std::move(name), std::move(value), 40}; }

// The value of an object's property, found by name.
TLayoutValue& ValueOf(TLayoutObject& object, std::string_view name) {
    // Returns a reference to the first match, so a test can overwrite the value in place, even
    // with one of another type.
    for (TLayoutProperty& property : object.Properties) {
        if (property.Name == name) return property.Value;
    }
    // A misspelt name has to fail loudly, or a case would change nothing and test the valid
    // layout.
    throw std::invalid_argument("the test layout's " + object.Name + " has no property " + std::string(name));
}

// The offsets 4, 20 and 60 for the form, the button and the field are made up but distinct, so a
// message that blames the wrong object does not match. The tree is returned by value, and each
// caller may spoil its own.
TLayoutObject ValidLayout() {
    TLayoutObject form{
        "TTestForm", "TestForm", {Property("Caption", std::string("Test")), Property("ClientWidth", 300)}, {}, 4};
    // OnClick holds an identifier, not a string: it is looked up among the published handlers,
    // here ButtonClick.
    form.Children.push_back({"TBitBtn",
                             "Button",
                             {Property("Left", 8), Property("Caption", std::string("Go")),
                              Property("OnClick", TLayoutIdentifier{"ButtonClick"}), Property("TabOrder", 0)},
                             {},
                             20});
    form.Children.push_back(
        {"TEdit", "Field", {Property("Text", std::string("текст")), Property("TabOrder", 1)}, {}, 60});
    return form;
}

TEST(FormLayout, CreatesTheControlsFillsTheFieldsAndBindsTheHandler) {
    TTestForm form(nullptr);
    form.ApplyLayout(ValidLayout(), TTestForm::ClassName, TTestForm::PublishedMembers());
    EXPECT_EQ(form.Name, "TestForm");
    EXPECT_EQ(form.Caption, "Test");
    EXPECT_EQ(form.ClientWidth, 300);
    ASSERT_EQ(form.Controls().size(), 2u);
    ASSERT_NE(form.Button, nullptr);
    ASSERT_NE(form.Field, nullptr);
    // The controls are listed in the order of the layout's children, and the field points to the
    // same object as the list.
    EXPECT_EQ(form.Controls()[0], form.Button);
    EXPECT_EQ(form.Button->Owner(), &form);
    EXPECT_EQ(form.Button->Left, 8);
    EXPECT_EQ(form.Button->Caption, "Go");
    EXPECT_EQ(form.Field->Text(), "текст");
    EXPECT_EQ(form.Field->TabOrder, 1);
    // Clicking goes the whole way from the OnClick name in the layout to the method, with the
    // button as the sender.
    form.Button->Click();
    EXPECT_EQ(form.ClickedBy, form.Button);
}

TEST(FormLayout, TheTabOrderHoldsTheControlsThatTakeTheFocusByTabOrderThenCreation) {
    TLayoutObject layout = ValidLayout();
    // The values run against the order of creation: the button is made first but gets 1, the field
    // gets 0. A list in plain creation order would fail here.
    ValueOf(layout.Children[0], "TabOrder") = 1;
    ValueOf(layout.Children[1], "TabOrder") = 0;
    // A label never takes the focus, whatever its TabOrder.
    layout.Children.insert(layout.Children.begin(), {"TLabel", "Label", {Property("TabOrder", 0)}, {}, 80});
    TTestForm form(nullptr);
    form.ApplyLayout(layout, TTestForm::ClassName, TTestForm::PublishedMembersWithLabel());
    EXPECT_EQ(form.TabOrderList(), (std::vector<TControl*>{form.Field, form.Button}));
    EXPECT_EQ(form.FirstFocus(), form.Field);

    // Equal values keep the order in which the layout created the controls.
    TLayoutObject ties = ValidLayout();
    // The button already has 0, so both controls now tie.
    ValueOf(ties.Children[1], "TabOrder") = 0;
    TTestForm tied(nullptr);
    tied.ApplyLayout(ties, TTestForm::ClassName, TTestForm::PublishedMembers());
    EXPECT_EQ(tied.TabOrderList(), (std::vector<TControl*>{tied.Button, tied.Field}));
}

TEST(FormLayout, ALabelNamesAControlMadeBeforeIt) {
    TTestForm form(nullptr);
    const TPublishedMembers members = TTestForm::PublishedMembersWithLabel();
    TLayoutObject layout = ValidLayout();
    // Appended last, so Field exists by the time FocusControl is read.
    layout.Children.push_back({"TLabel", "Label", {Property("FocusControl", TLayoutIdentifier{"Field"})}, {}, 80});
    form.ApplyLayout(layout, TTestForm::ClassName, members);
    EXPECT_EQ(form.Label->FocusControl, form.Field);

    // A control made after the label, or none of that name, is a fault of the layout.
    for (const std::string target : {"Field", "Nope"}) {
        // Both targets give the same message: "Field" is in the layout but comes after the label,
        // and "Nope" is nowhere in it.
        SCOPED_TRACE(target);
        TLayoutObject labelFirst = ValidLayout();
        labelFirst.Children.insert(labelFirst.Children.begin(),
                                   {"TLabel", "Label", {Property("FocusControl", TLayoutIdentifier{target})}, {}, 80});
        TTestForm other(nullptr);
        try {
            other.ApplyLayout(labelFirst, TTestForm::ClassName, members);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no failure";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Layout stream: property FocusControl at offset 40: no control " + target +
                                       " made before this one");
        }
    }
}

// Break spoils a valid layout in place, and Message is the complete text expected from the
// exception, with the prefix.
struct TFaultCase {
    const char* Name;
    std::function<void(TLayoutObject&)> Break;
    const char* Message;
};

TEST(FormLayout, EveryFaultIsAReadErrorThatSaysWhatAndWhere) {
    const TFaultCase cases[] = {
        {"root of another class", [](TLayoutObject& l) { l.ClassName = "TOther"; },
         "Layout stream: object TestForm at offset 4: is a TOther, not a TTestForm"},
        {"unknown control class", [](TLayoutObject& l) { l.Children[0].ClassName = "TMemo"; },
         "Layout stream: object Button at offset 20: unknown class TMemo"},
        {"unknown property", [](TLayoutObject& l) { l.Children[1].Properties.push_back(Property("Colour", 1)); },
         "Layout stream: property Colour at offset 40: no such property of TEdit"},
        {"unknown property of the form", [](TLayoutObject& l) { l.Properties.push_back(Property("Colour", 1)); },
         "Layout stream: property Colour at offset 40: no such property of TTestForm"},
        {"value of the wrong type", [](TLayoutObject& l) { ValueOf(l.Children[0], "Left") = std::string("8"); },
         "Layout stream: property Left at offset 40: expected an integer"},
        {"text of the wrong type", [](TLayoutObject& l) { ValueOf(l.Children[1], "Text") = 8; },
         "Layout stream: property Text at offset 40: expected a string"},
        {"unknown position",
         [](TLayoutObject& l) { l.Properties.push_back(Property("Position", TLayoutIdentifier{"poNowhere"})); },
         "Layout stream: property Position at offset 40: unknown position poNowhere"},
        {"unknown handler", [](TLayoutObject& l) { ValueOf(l.Children[0], "OnClick") = TLayoutIdentifier{"Nope"}; },
         "Layout stream: property OnClick at offset 40: no published handler Nope"},
        {"no field of that name", [](TLayoutObject& l) { l.Children[1].Name = "Other"; },
         "Layout stream: object Other at offset 60: no published field of that name"},
        {"field of another class",
         [](TLayoutObject& l) {
             // The name still matches the published field, but that field holds a TEdit. The
             // properties are cleared so that the class is the one thing left to complain about.
             l.Children[1].ClassName = "TBitBtn";
             l.Children[1].Properties.clear();
         },
         "Layout stream: object Field at offset 60: the field does not hold a TBitBtn"},
        {"a field left empty", [](TLayoutObject& l) { l.Children.pop_back(); },
         "Layout stream: object TestForm at offset 4: the layout has no control for the field Field"},
        {"a control inside a control", [](TLayoutObject& l) { l.Children[0].Children.push_back(l.Children[1]); },
         "Layout stream: object Button at offset 20: a TBitBtn holds no controls"},
        {"a name used twice", [](TLayoutObject& l) { l.Children.push_back(l.Children[0]); },
         "Layout stream: object Button at offset 20: the name is used twice"},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new layout and a new form for each case keep one fault from leaking into the next.
        TLayoutObject layout = ValidLayout();
        c.Break(layout);
        TTestForm form(nullptr);
        try {
            form.ApplyLayout(layout, TTestForm::ClassName, TTestForm::PublishedMembers());
            ADD_FAILURE() << "no failure";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(FormLayout, AMissingResourceFailsOnlyWhenADerivedResourceIsRequired) {
    TTestForm form(nullptr);
    // An empty table, so the lookup of any form name misses.
    const TResourceTable resources({});
    {
        // The inner block ends this guard before the next one starts, so the second guard saves
        // the flag's original value and not this false.
        const TRequireDerivedFormResource notRequired(false);
        EXPECT_NO_THROW(form.ReadLayout(resources, "TNoSuchForm", TTestForm::PublishedMembers()));
        EXPECT_TRUE(form.Controls().empty());
    }
    const TRequireDerivedFormResource required(true);
    try {
        form.ReadLayout(resources, "TNoSuchForm", TTestForm::PublishedMembers());
        ADD_FAILURE() << "no failure";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(),
                  "Form resource TNoSuchForm not found. For resourceless forms CreateNew constructor must be used."
                  " See the global variable RequireDerivedFormResource.");
    }
}

}  // namespace
