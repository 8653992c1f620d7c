/*
 * Checks how a label is matched by position to the control beside it, and how the drawn picture is
 * put into words. The first test builds a form from a layout in memory, so the coordinates alone
 * settle the match. The second paints one surface in steps, from no pixels through a white fill to
 * drawn bars, and compares the sentence after each step.
 */
#include "platform/ui/accessibility.h"

#include <gtest/gtest.h>

#include "cantor/cantor.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/pixelsurface.h"

namespace {


class TLabelledForm : public TForm {
public:
    static constexpr std::string_view ClassName = "TLabelledForm";
    static TPublishedMembers PublishedMembers() {
        static constexpr TPublishedMember members[] = {
            PublishedField<TLabelledForm, TBitBtn, &TLabelledForm::Button>("Button"),
            PublishedField<TLabelledForm, TEdit, &TLabelledForm::Far>("Far"),
            PublishedField<TLabelledForm, TEdit, &TLabelledForm::Field>("Field"),
            PublishedField<TLabelledForm, TLabel, &TLabelledForm::Label>("Label"),
            PublishedField<TLabelledForm, TLabel, &TLabelledForm::Alone>("Alone"),
            PublishedField<TLabelledForm, TEdit, &TLabelledForm::Below>("Below"),
        };
        return members;
    }
    using TForm::TForm;
    // These stay null until ApplyLayout fills them through the names in the table above; the test
    // dereferences Label and Alone, so both must be in the layout.
    TBitBtn* Button = nullptr;
    TEdit* Far = nullptr;
    TEdit* Field = nullptr;
    TLabel* Label = nullptr;
    TLabel* Alone = nullptr;
    TEdit* Below = nullptr;
};

TLayoutObject Placed(const char* className, const char* name, int left, int top, int width, int height) {
    const auto integer = [](const char* property, int value) { return TLayoutProperty{property, value, 0}; };
    return TLayoutObject{
        className, name, {integer("Left", left), integer("Top", top), integer("Width", width), integer("Height", height)}, {}, 0};
}

TEST(ControlLabelledBy, IsTheNearestFocusableControlToTheRightOnTheLabelsRows) {
    // As in the program's window, the button on the left, the label, then the field; another
    // field further right, and a label with a field only below it.
    TLayoutObject layout{"TLabelledForm", "Form", {}, {}, 0};
    // Label covers rows 461 to 478 and ends at x 440. Field and Far both cover rows 456 to 478,
    // from x 456 and 700, so Field is nearer although Far comes first in the list. Alone ends with
    // row 617 and Below starts at 618, so they share no row.
    layout.Children = {Placed("TBitBtn", "Button", 8, 448, 160, 64), Placed("TEdit", "Far", 700, 456, 100, 23),
                       Placed("TEdit", "Field", 456, 456, 168, 23), Placed("TLabel", "Label", 328, 461, 112, 18),
                       Placed("TLabel", "Alone", 328, 600, 112, 18), Placed("TEdit", "Below", 456, 618, 168, 23)};
    TLabelledForm form(nullptr);
    form.ApplyLayout(layout, TLabelledForm::ClassName, TLabelledForm::PublishedMembers());
    EXPECT_EQ(ControlLabelledBy(form, *form.Label), form.Field);
    EXPECT_EQ(ControlLabelledBy(form, *form.Alone), nullptr);
}

TEST(PictureDescription, SaysWhetherAnythingIsDrawnAndHowManyLevels) {
    EXPECT_EQ(PictureDescription(nullptr), "Nothing drawn yet: the window's background shows.");
    TPixelSurface surface(616, 433);
    EXPECT_EQ(PictureDescription(&surface), "Nothing drawn yet: the window's background shows.");

    TCanvas canvas(&surface);
    canvas.FillRect(canvas.ClipRect());
    EXPECT_EQ(PictureDescription(&surface), "Blank: filled white.");

    // The bar of length 81 runs from 264.5 to 345.5 and so touches 82 pixels; its levels are 81,
    // 27, 9, 3 and 1 long.
    struct {
        double Length;
        const char* Description;
    } const cases[] = {
        {81, "Black bars on white in 5 levels; the top level is 82 pixels wide."},
        {1, "Black bars on white in 1 level; the top level is 2 pixels wide."},
        // Only what the box shows counts: the thirds of a huge bar lie outside it.
        {1e9, "Black bars on white in 1 level; the top level is 616 pixels wide."},
        {600, "Black bars on white in 6 levels; the top level is 600 pixels wide."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        // The cases share one surface, so each starts from a white fill; otherwise bars of the
        // case before would still be there.
        canvas.Brush.Color = clWhite;
        canvas.FillRect(canvas.ClipRect());
        DrawCantor(canvas, 305 - c.Length / 2, 10, c.Length);
        EXPECT_EQ(PictureDescription(&surface), c.Description);
    }
}

}  // namespace
