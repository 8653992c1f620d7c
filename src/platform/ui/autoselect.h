#pragma once

// How a field came by the focus.
enum class TFocusCause { Keyboard, Mouse, Other };

enum class TMouseButton { Left, Other };

enum class TKey { Enter, Other };

// The field's automatic selection. The back end feeds it the field's focus, mouse and key
// events; each call answers whether the whole text is to be selected now. The text is selected
// when the focus comes from the keyboard, when the left button is released after the click that
// gave the focus (not at later clicks while the field keeps it), and whenever Enter is released.
class TAutoSelect {
public:
    bool FocusIn(TFocusCause cause);
    void FocusOut() { selectOnRelease_ = false; }
    void ButtonDown(TMouseButton button);
    bool ButtonUp(TMouseButton button);
    bool KeyUp(TKey key) const { return key == TKey::Enter; }

private:
    // The focus came with a click; its left-button release selects.
    bool selectOnRelease_ = false;
};
