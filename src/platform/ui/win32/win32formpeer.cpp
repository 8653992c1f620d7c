#include "platform/ui/win32/win32formpeer.h"

#include <algorithm>

#include "platform/rtl/exception.h"
#include "platform/ui/placement.h"
#include "platform/ui/win32/win32text.h"

namespace {

constexpr wchar_t className[] = L"CantorForm";
constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Lets IsDialogMessage move the focus among the controls with Tab.
constexpr DWORD exStyle = WS_EX_CONTROLPARENT;

// Registers the window class the first time a form is made, with the application's icons.
void RegisterFormClass(WNDPROC windowProc, HICON icon, HICON smallIcon) {
    static const ATOM atom = [&] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = icon;
        windowClass.hIconSm = smallIcon;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        return RegisterClassExW(&windowClass);
    }();
    if (atom == 0) throw Exception("Cannot register the window class of the form");
}

// The outer frame for the form's client size, placed as the form asks and in the screen's work area.
RECT FrameOf(const TForm& form) {
    RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    POINT origin{form.Left, form.Top};
    if (form.Position == TPosition::poScreenCenter) {
        RECT workArea;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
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
    : events_(events), accessible_(0, OBJID_WINDOW) {
    RegisterFormClass(WindowProc, icon, smallIcon);
    const RECT frame = FrameOf(form);
    HWND window = CreateWindowExW(exStyle, className, Utf8ToUtf16(form.Caption).c_str(), style, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        throw Exception("Cannot create the window " + form.Name + " (error " + std::to_string(GetLastError()) + ")");
    }
    window_.Reset(window);
    // Windows' own window object is named by the caption; Wine's has no name.
    accessible_.SetName(form.Caption);
    accessible_.SetDescription(window, form.AccessibleDescription());
    announcer_ = std::make_unique<TWin32Announcer>(window);
}

void TWin32FormPeer::Adopt(const TControl& control, HWND window) { controls_.emplace_back(&control, window); }

HWND TWin32FormPeer::WindowOf(const TControl* control) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(), [control](const auto& c) { return c.first == control; });
    return found != controls_.end() ? found->second : nullptr;
}

void TWin32FormPeer::SetTabOrder(std::span<TControl* const> tabOrder) {
    // Tab follows the order of the windows; the controls that take no focus keep their places.
    for (const TControl* control : tabOrder) {
        SetWindowPos(WindowOf(control), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWin32FormPeer::Show(TControl* firstFocus) {
    firstFocus_ = WindowOf(firstFocus);
    ShowWindow(window_.Handle(), SW_SHOW);
    UpdateWindow(window_.Handle());
    if (firstFocus_ != nullptr) SetFocus(firstFocus_);
}

void TWin32FormPeer::RestoreFocus() {
    HWND target = lastFocus_ != nullptr && IsChild(window_.Handle(), lastFocus_) ? lastFocus_ : firstFocus_;
    if (target != nullptr) SetFocus(target);
}

LRESULT CALLBACK TWin32FormPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWin32FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Before WM_NCCREATE and while the window is destroyed, Windows' defaults do.
    if (self == nullptr || self->window_.Handle() != window) return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT TWin32FormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_.Handle();
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT object = accessible_.Answer(window, wParam, lParam)) return object;
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            auto* button = reinterpret_cast<TBitBtn*>(GetWindowLongPtrW(reinterpret_cast<HWND>(lParam), GWLP_USERDATA));
            if (button != nullptr) {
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
