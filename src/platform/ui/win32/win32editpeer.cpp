/*
 * Creates the EDIT control as tall as its font needs and converts its text between UTF-8 and
 * UTF-16. A subclass procedure answers WM_GETOBJECT from the accessible texts and passes on to the
 * control whatever they leave unanswered.
 */
#include "platform/ui/win32/win32editpeer.h"

#include <commctrl.h>

#include <string>

#include "platform/ui/win32/win32text.h"

namespace {

// The client edge and the field's inner margins: a font 15 pixels high gives the designed 23.
constexpr int frameHeight = 8;

int HeightFor(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    // The device context must have its own font back before it is released.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight + frameHeight;
}

HWND CreateField(HWND parent, const TEdit& edit, HFONT font) {
    RECT bounds = BoundsOf(edit);
    // The font overrides the designed height: a top of 40 and a font 15 pixels high give a bottom
    // of 63.
    bounds.bottom = bounds.top + HeightFor(font);
    return TWin32WindowHandle::CreateChild(parent, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                           bounds, edit.Text(), font);
}

}  // namespace

TWin32EditPeer::TWin32EditPeer(HWND parent, const TEdit& edit, HFONT font)
    : TWin32Peer(CreateField(parent, edit, font)),
      autoSelect_(Handle()),
      pasteFilter_(Handle()),
      subclass_(Handle(), SubclassProc, this, "the field for its accessible object") {}

std::string TWin32EditPeer::GetText() const {
    // The reported length leaves out the closing null, so the buffer has one character more; the
    // count GetWindowTextW returns then cuts it off. For "abc" the buffer holds 4 and the result
    // 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return Utf16ToUtf8(text);
}

void TWin32EditPeer::SetText(const std::string& text) { SetWindowTextW(Handle(), Utf8ToUtf16(text).c_str()); }

LRESULT CALLBACK TWin32EditPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) noexcept {
    auto* peer = reinterpret_cast<TWin32EditPeer*>(self);
    if (message == WM_GETOBJECT) {
        if (const LRESULT object = peer->accessible_.Answer(window, wParam, lParam)) return object;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
