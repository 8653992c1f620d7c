#include "platform/ui/win32/win32widgetset.h"

#include <commctrl.h>

#include <memory>

#include "platform/rtl/exception.h"
#include "platform/ui/form.h"
#include "platform/ui/win32/win32errorbox.h"
#include "platform/ui/win32/win32formpeer.h"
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

HICON LoadMainIcon(int sizeMetric) {
    const int side = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, side, side, LR_DEFAULTCOLOR | LR_SHARED));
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
        if (length == 0) throw Exception("Cannot read the executable's path (error " + std::to_string(GetLastError()) + ")");
        // A path that fills the buffer may have been cut short.
        if (length < path.size()) {
            path.resize(length);
            return Utf16ToUtf8(path);
        }
        path.resize(path.size() * 2);
    }
}

void TWin32WidgetSet::LoadApplicationIcon() {
    icon_ = LoadMainIcon(SM_CXICON);
    smallIcon_ = LoadMainIcon(SM_CXSMICON);
}

void TWin32WidgetSet::Run(TForm& mainForm) {
    auto peer = std::make_unique<TWin32FormPeer>(mainForm, icon_, smallIcon_);
    TWin32FormPeer& formPeer = *peer;
    mainForm.AttachPeer(std::move(peer));
    formPeer.CreateControls(messageFont_);
    mainWindow_ = formPeer.Handle();
    formPeer.Show();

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

std::unique_ptr<TWidgetSet> CreateWidgetSet(int&, char**) { return std::make_unique<TWin32WidgetSet>(); }
