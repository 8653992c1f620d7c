#include "platform/ui/win32/win32widgetset.h"

#include <commctrl.h>

#include <memory>

#include "platform/rtl/exception.h"
#include "platform/ui/backend.h"
#include "platform/ui/form.h"
#include "platform/ui/win32/win32editpeer.h"
#include "platform/ui/win32/win32errorbox.h"
#include "platform/ui/win32/win32formpeer.h"
#include "platform/ui/win32/win32paintboxpeer.h"
#include "platform/ui/win32/win32peer.h"
#include "platform/ui/win32/win32text.h"

namespace {

// Freeing a stock font, the fallback, does no harm.
HFONT CreateMessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    HFONT font = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)
                     ? CreateFontIndirectW(&metrics.lfMessageFont)
                     : nullptr;
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

TWin32FormPeer& FormOf(TFormPeer& form) {
    // Every form peer this widget set meets is one it made.
    return static_cast<TWin32FormPeer&>(form);
}

}  // namespace

TWin32WidgetSet::TWin32WidgetSet() {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    messageFont_ = CreateMessageFont();
}

TWin32WidgetSet::~TWin32WidgetSet() { DeleteObject(messageFont_); }

std::string TWin32WidgetSet::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw Exception("Cannot read the executable's path (error " + std::to_string(GetLastError()) + ")");
        // A path that fills the buffer may have been cut short.
        if (length < path.size()) {
            path.resize(length);
            return Utf16ToUtf8(path);
        }
        path.resize(path.size() * 2);
    }
}

// MAINICON is an icon resource of the executable, which Windows loads at each size itself.
void TWin32WidgetSet::LoadApplicationIcon(const TResources&) {
    icon_.LoadMain(GetSystemMetrics(SM_CXICON));
    smallIcon_.LoadMain(GetSystemMetrics(SM_CXSMICON));
}

std::unique_ptr<TFormPeer> TWin32WidgetSet::CreatePeer(TForm& form, TEventDispatcher& events) {
    return std::make_unique<TWin32FormPeer>(form, icon_.Handle(), smallIcon_.Handle(), events);
}

std::unique_ptr<TPaintBoxPeer> TWin32WidgetSet::CreatePeer(TPaintBox& paintBox, TFormPeer& form) {
    auto peer = std::make_unique<TWin32PaintBoxPeer>(FormOf(form).Handle(), paintBox);
    FormOf(form).Adopt(paintBox, peer->Handle(), *peer);
    return peer;
}

std::unique_ptr<TControlPeer> TWin32WidgetSet::CreatePeer(TBitBtn& button, TFormPeer& form) {
    HWND window = TWin32WindowHandle::CreateChild(FormOf(form).Handle(), L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0,
                                                  BoundsOf(button), button.Caption, messageFont_);
    auto peer = std::make_unique<TWin32ControlPeer>(window);
    FormOf(form).Adopt(button, window, *peer);
    return peer;
}

std::unique_ptr<TEditPeer> TWin32WidgetSet::CreatePeer(TEdit& edit, TFormPeer& form) {
    auto peer = std::make_unique<TWin32EditPeer>(FormOf(form).Handle(), edit, messageFont_);
    FormOf(form).Adopt(edit, peer->Handle(), *peer);
    return peer;
}

std::unique_ptr<TControlPeer> TWin32WidgetSet::CreatePeer(TLabel& label, TFormPeer& form) {
    HWND window = TWin32WindowHandle::CreateChild(FormOf(form).Handle(), L"STATIC", SS_LEFT, 0, BoundsOf(label),
                                                  label.Caption, messageFont_);
    auto peer = std::make_unique<TWin32ControlPeer>(window);
    FormOf(form).Adopt(label, window, *peer);
    // Windows names a field after the label just before it among the windows, and this label
    // comes after its field: the field takes the name from the label itself.
    if (TControlPeer* field = FormOf(form).PeerOf(label.FocusControl)) field->SetAccessibleName(label.Caption);
    return peer;
}

void TWin32WidgetSet::Run(TFormPeer& mainWindow) {
    mainWindow_ = FormOf(mainWindow).Handle();

    quitting_ = false;
    MSG message;
    // Quit stops the loop before it takes another message.
    while (!quitting_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(mainWindow_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    mainWindow_ = nullptr;
}

void TWin32WidgetSet::Quit() {
    quitting_ = true;
    PostQuitMessage(0);
}

TErrorBoxAnswer TWin32WidgetSet::ShowErrorBox(const std::string& title, const std::string& text) {
    return ShowWin32ErrorBox(mainWindow_, title, text);
}

// The program reads no command line.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int, char**) { return std::make_unique<TWin32WidgetSet>(); }
