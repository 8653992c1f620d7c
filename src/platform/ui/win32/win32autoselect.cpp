#include "platform/ui/win32/win32autoselect.h"

#include <commctrl.h>

TWin32AutoSelect::TWin32AutoSelect(HWND edit)
    : edit_(edit), subclass_(edit, SubclassProc, this, "the field for its automatic selection") {}

LRESULT CALLBACK TWin32AutoSelect::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR self) noexcept {
    auto* autoSelect = reinterpret_cast<TWin32AutoSelect*>(self);
    // The focus that a press gives arrives while the EDIT control handles the press.
    if (message == WM_LBUTTONDOWN) autoSelect->pressing_ = true;
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) autoSelect->pressing_ = false;
    autoSelect->HandleMessage(message, wParam);
    return result;
}

// Runs after the EDIT control has handled the message, so the selection it makes stands.
void TWin32AutoSelect::HandleMessage(UINT message, WPARAM wParam) {
    bool select = false;
    switch (message) {
    case WM_SETFOCUS: {
        // Tab is down while the focus arrives from Tab or Shift+Tab.
        const TFocusCause cause = GetKeyState(VK_TAB) < 0 ? TFocusCause::Keyboard
                                  : pressing_             ? TFocusCause::Mouse
                                                          : TFocusCause::Other;
        select = autoSelect_.FocusIn(cause);
        break;
    }
    case WM_KILLFOCUS:
        autoSelect_.FocusOut();
        break;
    case WM_LBUTTONDOWN:
        autoSelect_.ButtonDown(TMouseButton::Left);
        break;
    case WM_LBUTTONUP:
        select = autoSelect_.ButtonUp(TMouseButton::Left);
        break;
    case WM_KEYUP:
        select = autoSelect_.KeyUp(wParam == VK_RETURN ? TKey::Enter : TKey::Other);
        break;
    default:
        break;
    }
    if (select) SendMessageW(edit_, EM_SETSEL, 0, -1);
}
