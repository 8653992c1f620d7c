/*
 * Replays sequences of focus, mouse and key events against the rule that decides when a field
 * selects its whole text. SelectionsFor feeds one sequence to a TAutoSelect and notes the answer
 * to each event, and the table holds the expected answers. Order matters, because what a button
 * release does depends on how the focus came and on the button events before it.
 */
#include "platform/ui/autoselect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One event a back end reports to the field's selection.
enum class TEvent { TabIn, ClickIn, OtherIn, Out, LeftDown, LeftUp, RightDown, RightUp, EnterUp, KeyUp };

// Whether each event of the sequence selected the whole text.
std::vector<bool> SelectionsFor(const std::vector<TEvent>& events) {
    // State carries over from event to event, so a new object for each sequence keeps the cases
    // apart.
    TAutoSelect autoSelect;
    std::vector<bool> selected;
    for (TEvent event : events) {
        // FocusOut and ButtonDown yield no answer here and count as false, which keeps one entry
        // for each event, in step with the expected list.
        bool select = false;
        switch (event) {
        case TEvent::TabIn:
            select = autoSelect.FocusIn(TFocusCause::Keyboard);
            break;
        case TEvent::ClickIn:
            select = autoSelect.FocusIn(TFocusCause::Mouse);
            break;
        case TEvent::OtherIn:
            select = autoSelect.FocusIn(TFocusCause::Other);
            break;
        case TEvent::Out:
            autoSelect.FocusOut();
            break;
        case TEvent::LeftDown:
            autoSelect.ButtonDown(TMouseButton::Left);
            break;
        case TEvent::RightDown:
            autoSelect.ButtonDown(TMouseButton::Other);
            break;
        case TEvent::LeftUp:
            select = autoSelect.ButtonUp(TMouseButton::Left);
            break;
        case TEvent::RightUp:
            select = autoSelect.ButtonUp(TMouseButton::Other);
            break;
        case TEvent::EnterUp:
            select = autoSelect.KeyUp(TKey::Enter);
            break;
        case TEvent::KeyUp:
            select = autoSelect.KeyUp(TKey::Other);
            break;
        }
        selected.push_back(select);
    }
    return selected;
}

TEST(AutoSelect, SelectsOnKeyboardFocusOnTheReleaseOfTheFocusingClickAndOnEnter) {
    using enum TEvent;
    // After ClickIn the selection waits for the left release: ClickIn, LeftDown, LeftUp gives
    // false, false, true. The wait ends without a selection when the focus goes first, or when
    // another button is pressed and released: in the right-click case the left click that follows
    // gives false too.
    struct {
        const char* Name;
        std::vector<TEvent> Events;
        std::vector<bool> Selected;
    } const cases[] = {
        {"focus from the keyboard selects at once", {TabIn, KeyUp}, {true, false}},
        {"the click that gives the focus selects on release", {ClickIn, LeftDown, LeftUp}, {false, false, true}},
        {"a later click while focused does not",
         {ClickIn, LeftDown, LeftUp, LeftDown, LeftUp},
         {false, false, true, false, false}},
        {"a click after keyboard focus does not", {TabIn, LeftDown, LeftUp}, {true, false, false}},
        {"Enter released selects, every time",
         {ClickIn, LeftDown, LeftUp, LeftDown, LeftUp, EnterUp, EnterUp},
         {false, false, true, false, false, true, true}},
        {"Enter selects without the focus coming first", {EnterUp}, {true}},
        {"a right click that gives the focus does not",
         {ClickIn, RightDown, RightUp, LeftDown, LeftUp},
         {false, false, false, false, false}},
        {"losing the focus before the release", {ClickIn, LeftDown, Out, LeftUp}, {false, false, false, false}},
        {"focus given by the program does not", {OtherIn, LeftDown, LeftUp}, {false, false, false}},
        {"each new focus counts again",
         {ClickIn, LeftDown, LeftUp, Out, ClickIn, LeftDown, LeftUp, Out, TabIn},
         {false, false, true, false, false, false, true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SelectionsFor(c.Events), c.Selected);
    }
}

}  // namespace
