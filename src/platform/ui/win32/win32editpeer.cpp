#include "platform/ui/win32/win32editpeer.h"

#include <commctrl.h>

#include <exception>
#include <string>

#include "platform/rtl/exception.h"
#include "platform/ui/pastedtext.h"
#include "platform/ui/win32/win32text.h"

namespace {

// The clipboard's text, empty when it holds none; the clipboard is closed again whatever happens.
std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
    struct Closer {
        ~Closer() { CloseClipboard(); }
    } closer;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* chars = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (chars == nullptr) return text;
    struct Unlocker {
        HANDLE data;
        ~Unlocker() { GlobalUnlock(data); }
    } unlocker{data};
    text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
    return text;
}


// The client edge and the field's inner margins: a font 15 pixels high gives the designed 23.
constexpr int frameHeight = 8;

int HeightFor(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight + frameHeight;
}

}  // namespace

TWin32EditPeer::TWin32EditPeer(HWND parent, const TEdit& edit, HFONT font) {
    RECT bounds = BoundsOf(edit);
    bounds.bottom = bounds.top + HeightFor(font);
    window_.Reset(TWin32WindowHandle::CreateChild(parent, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                                                  WS_EX_CLIENTEDGE, bounds, edit.Text(), font));
    if (!SetWindowSubclass(window_.Handle(), SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
        throw Exception("Cannot subclass the field " + edit.Name);
    }
}

TWin32EditPeer::~TWin32EditPeer() { RemoveWindowSubclass(window_.Handle(), SubclassProc, 0); }

std::string TWin32EditPeer::GetText() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_.Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window_.Handle(), text.data(), static_cast<int>(text.size()))));
    return Utf16ToUtf8(text);
}

void TWin32EditPeer::SetText(const std::string& text) { SetWindowTextW(window_.Handle(), Utf8ToUtf16(text).c_str()); }

LRESULT CALLBACK TWin32EditPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) noexcept {
    auto* peer = reinterpret_cast<TWin32EditPeer*>(self);
    if (message == WM_GETOBJECT) {
        if (const LRESULT object = peer->accessible_.Answer(window, wParam, lParam)) return object;
    }
    // Every paste, by key or by the context menu, comes as WM_PASTE.
    if (message == WM_PASTE) {
        peer->Paste();
        return 0;
    }
    // The focus that a press gives arrives while the EDIT control handles the press.
    if (message == WM_LBUTTONDOWN) peer->pressing_ = true;
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) peer->pressing_ = false;
    return peer->HandleMessage(message, wParam, result);
}

// Runs after the EDIT control has handled the message, so the selection it makes stands.
LRESULT TWin32EditPeer::HandleMessage(UINT message, WPARAM wParam, LRESULT result) {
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
    if (select) SelectAll();
    return result;
}

// The EDIT control's own paste keeps a lone CR; this one keeps the first line by the field's rule.
void TWin32EditPeer::Paste() {
    try {
        const std::wstring line = Utf8ToUtf16(FirstLineOfPaste(Utf16ToUtf8(ClipboardText(window_.Handle()))));
        SendMessageW(window_.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    } catch (const std::exception&) {
        // Short of memory the paste changes nothing; no exception may leave a window procedure.
    }
}

void TWin32EditPeer::SelectAll() { SendMessageW(window_.Handle(), EM_SETSEL, 0, -1); }
