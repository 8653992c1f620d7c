#include "platform/ui/win32/win32formpeer.h"

#include <algorithm>

#include "platform/rtl/exception.h"
#include "platform/ui/placement.h"
#include "platform/ui/win32/win32text.h"
#include "platform/ui/win32/win32windowclass.h"

namespace {

constexpr wchar_t className[] = L"CantorForm";
constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Lets IsDialogMessage move the focus among the controls with Tab.
constexpr DWORD exStyle = WS_EX_CONTROLPARENT;

[[noreturn]] void WindowError(const TForm& form, const std::string& what) {
    throw Exception("Cannot " + what + " the window " + form.Name + " (error " + std::to_string(GetLastError()) + ")");
}

// The outer frame for the form's client size, placed as the form asks and in the screen's work area.
RECT FrameOf(const TForm& form) {
    RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
    if (!AdjustWindowRectEx(&frame, style, FALSE, exStyle)) WindowError(form, "size");
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    POINT origin{form.Left, form.Top};
    if (form.Position == TPosition::poScreenCenter) {
        RECT workArea;
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0)) WindowError(form, "place");
        origin = {workArea.left + (workArea.right - workArea.left - width) / 2,
                  workArea.top + (workArea.bottom - workArea.top - height) / 2};
    }
    const RECT designed{origin.x, origin.y, origin.x + width, origin.y + height};
    // Wholly in the work area of the monitor it is designed on, or the nearest one.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&designed, MONITOR_DEFAULTTONEAREST), &monitor)) return designed;
    const RECT& work = monitor.rcWork;
    const TRect placed = FrameInWorkArea({designed.left, designed.top, designed.right, designed.bottom},
                                         {work.left, work.top, work.right, work.bottom});
    return RECT{placed.Left, placed.Top, placed.Right, placed.Bottom};
}

}  // namespace

TWin32FormPeer::TWin32FormPeer(const TForm& form, HICON icon, HICON smallIcon, TEventDispatcher& events)
    // The window's own object, with the form's caption and description.
    : TWin32Peer(nullptr, 0, OBJID_WINDOW), events_(events) {
    // The first form registers the class, with the application's icons.
    RegisterWindowClass({.Name = className,
                         .WindowProc = PeerWindowProc<TWin32FormPeer>,
                         .Icon = icon,
                         .SmallIcon = smallIcon,
                         .Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    const RECT frame = FrameOf(form);
    HWND window = CreateWindowExW(exStyle, className, Utf8ToUtf16(form.Caption).c_str(), style, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (window == nullptr) WindowError(form, "create");
    window_.Reset(window);
    // Windows' own window object is named by the caption; Wine's has no name.
    accessible_.SetName(form.Caption);
    accessible_.SetDescription(window, form.AccessibleDescription());
    announcer_ = std::make_unique<TWin32Announcer>(window);
}

const TWin32FormPeer::TChild* TWin32FormPeer::ChildOf(const TControl* control) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [control](const TChild& c) { return c.Control == control; });
    return found != controls_.end() ? &*found : nullptr;
}

HWND TWin32FormPeer::WindowOf(const TControl* control) const {
    const TChild* child = ChildOf(control);
    return child != nullptr ? child->Window : nullptr;
}

TControlPeer* TWin32FormPeer::PeerOf(const TControl* control) const {
    const TChild* child = ChildOf(control);
    return child != nullptr ? child->Peer : nullptr;
}

TBitBtn* TWin32FormPeer::ButtonOf(HWND window) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [window](const TChild& c) { return c.Window == window; });
    return found != controls_.end() ? found->Button : nullptr;
}

void TWin32FormPeer::SetTabOrder(std::span<TControl* const> tabOrder) {
    // Tab follows the order of the windows; the controls that take no focus keep their places.
    for (const TControl* control : tabOrder) {
        if (!SetWindowPos(WindowOf(control), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE)) {
            throw Exception("Cannot put " + control->Name + " in the tab order (error " +
                            std::to_string(GetLastError()) + ")");
        }
    }
}

void TWin32FormPeer::Show(TControl* firstFocus) {
    firstFocus_ = WindowOf(firstFocus);
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
    if (firstFocus_ != nullptr) SetFocus(firstFocus_);
}

void TWin32FormPeer::RestoreFocus() {
    HWND target = lastFocus_ != nullptr && IsChild(Handle(), lastFocus_) ? lastFocus_ : firstFocus_;
    if (target != nullptr) SetFocus(target);
}

LRESULT TWin32FormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Handle();
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT object = accessible_.Answer(window, wParam, lParam)) return object;
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            if (TBitBtn* button = ButtonOf(reinterpret_cast<HWND>(lParam))) {
                events_.Dispatch([button] { button->Click(); });
                return 0;
            }
        }
        break;
    case WM_ACTIVATE:
        // A plain window does not remember its focused control as a dialog does.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus)) lastFocus_ = focus;
        } else if (HIWORD(wParam) == 0) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_CLOSE:
        // Closing ends the message loop only; the window goes when the program frees the form.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
