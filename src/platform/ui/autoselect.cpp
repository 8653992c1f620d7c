/*
 * A focus gained by mouse arms one flag, which the next left-button release uses up, unless
 * another button or a loss of focus clears it first.
 */
#include "platform/ui/autoselect.h"

bool TAutoSelect::FocusIn(TFocusCause cause) {
    selectOnRelease_ = cause == TFocusCause::Mouse;
    return cause == TFocusCause::Keyboard;
}

void TAutoSelect::ButtonDown(TMouseButton button) {
    // A click of another button gives no selection.
    if (button != TMouseButton::Left) selectOnRelease_ = false;
}

bool TAutoSelect::ButtonUp(TMouseButton button) {
    if (!selectOnRelease_ || button != TMouseButton::Left) return false;
    selectOnRelease_ = false;
    return true;
}
