#include "platform/ui/win32/win32errorbox.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>
#include <optional>

#include "platform/ui/errorbox.h"
#include "platform/ui/win32/win32text.h"

namespace {

// What Ctrl+C copies while a box is up, laid out as Windows' message boxes copy theirs.
thread_local const std::wstring* clipboardText = nullptr;

void CopyToClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // The clipboard owns the memory once it has taken it.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

// Sees every message the box's modal loop takes, whichever of its windows has the focus.
LRESULT CALLBACK CopyHookProc(int code, WPARAM wParam, LPARAM lParam) noexcept {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && clipboardText != nullptr && message->message == WM_KEYDOWN &&
        message->wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
        CopyToClipboard(GetAncestor(message->hwnd, GA_ROOT), *clipboardText);
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Copies the box on Ctrl+C while it exists: not every task dialog does that itself.
class TCopyOnCtrlC {
public:
    explicit TCopyOnCtrlC(const std::wstring& text)
        : hook_(SetWindowsHookExW(WH_GETMESSAGE, CopyHookProc, nullptr, GetCurrentThreadId())) {
        clipboardText = &text;
    }
    TCopyOnCtrlC(const TCopyOnCtrlC&) = delete;
    TCopyOnCtrlC& operator=(const TCopyOnCtrlC&) = delete;
    ~TCopyOnCtrlC() {
        clipboardText = nullptr;
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    }

private:
    HHOOK hook_;
};

TTaskDialogIndirect FindSystemTaskDialog() {
    HMODULE commonControls = GetModuleHandleW(L"comctl32.dll");
    FARPROC procedure = commonControls != nullptr ? GetProcAddress(commonControls, "TaskDialogIndirect") : nullptr;
    return reinterpret_cast<TTaskDialogIndirect>(reinterpret_cast<void (*)()>(procedure));
}

// The button pressed, or nothing when this Windows has no task dialogs (comctl32 before 6).
std::optional<int> ShowTaskDialog(TTaskDialogIndirect taskDialogIndirect, HWND owner, const std::wstring& title,
                                  const std::wstring& text) {
    if (taskDialogIndirect == nullptr) return std::nullopt;

    const std::wstring ok = Utf8ToUtf16(ErrorBoxOkCaption);
    const std::wstring cancel = Utf8ToUtf16(ErrorBoxCancelCaption);
    const TASKDIALOG_BUTTON buttons[] = {{IDOK, ok.c_str()}, {IDCANCEL, cancel.c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    // Over its window, as a window manager places a dialog, not in the middle of the screen.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | (owner != nullptr ? TDF_POSITION_RELATIVE_TO_WINDOW : 0);
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = text.c_str();
    config.cButtons = static_cast<UINT>(std::size(buttons));
    config.pButtons = buttons;
    config.nDefaultButton = IDOK;
    int pressed = 0;
    if (FAILED(taskDialogIndirect(&config, &pressed, nullptr, nullptr))) return std::nullopt;
    return pressed;
}

}  // namespace

const TWin32DialogFunctions systemDialogFunctions{FindSystemTaskDialog, MessageBoxW};

TErrorBoxAnswer ShowWin32ErrorBox(HWND owner, const std::string& title, const std::string& text,
                                  const TWin32DialogFunctions& dialogs) {
    const std::wstring wideTitle = Utf8ToUtf16(title);
    const std::wstring wideText = Utf8ToUtf16(ErrorBoxShownText(text));
    const std::wstring copied = Utf8ToUtf16(ErrorBoxCopiedText(title, text, "\r\n"));
    const TCopyOnCtrlC copyOnCtrlC(copied);
    std::optional<int> pressed = ShowTaskDialog(dialogs.FindTaskDialog(), owner, wideTitle, wideText);
    if (!pressed) {
        // Windows' own captions: a message box cannot name its buttons.
        pressed = dialogs.ShowMessageBox(owner, wideText.c_str(), wideTitle.c_str(),
                                         MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON1);
    }
    return *pressed == IDOK ? TErrorBoxAnswer::Ok : TErrorBoxAnswer::Other;
}
