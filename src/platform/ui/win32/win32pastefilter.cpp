#include "platform/ui/win32/win32pastefilter.h"

#include <commctrl.h>

#include <exception>
#include <string>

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

}  // namespace

TWin32PasteFilter::TWin32PasteFilter(HWND edit)
    : edit_(edit), subclass_(edit, SubclassProc, this, "the field for its pastes") {}

LRESULT CALLBACK TWin32PasteFilter::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR self) noexcept {
    if (message != WM_PASTE) return DefSubclassProc(window, message, wParam, lParam);
    reinterpret_cast<TWin32PasteFilter*>(self)->Paste();
    return 0;
}

// The EDIT control's own paste keeps a lone CR; this one keeps the first line by the field's rule.
void TWin32PasteFilter::Paste() {
    try {
        const std::wstring line = Utf8ToUtf16(FirstLineOfPaste(Utf16ToUtf8(ClipboardText(edit_))));
        SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    } catch (const std::exception&) {
        // Short of memory the paste changes nothing; no exception may leave a window procedure.
    }
}
