#include "platform/ui/win32/win32formpeer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/win32/win32editpeer.h"
#include "platform/ui/win32/win32paintboxpeer.h"
#include "platform/ui/win32/win32text.h"
#include "platform/ui/win32/win32windowpeer.h"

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

// The outer frame for the form's client size, placed as the form asks.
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
    return RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

}  // namespace

TWin32FormPeer::TWin32FormPeer(TForm& form, HICON icon, HICON smallIcon) : form_(form) {
    RegisterFormClass(WindowProc, icon, smallIcon);
    const RECT frame = FrameOf(form);
    HWND window = CreateWindowExW(exStyle, className, Utf8ToUtf16(form.Caption).c_str(), style, frame.left, frame.top,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        throw Exception("Cannot create the window " + form.Name + " (error " + std::to_string(GetLastError()) + ")");
    }
    window_.Reset(window);
}

void TWin32FormPeer::CreateControls(HFONT font) {
    std::vector<std::pair<TControl*, HWND>> focusable;
    for (TControl* control : form_.Controls()) {
        HWND window = CreateControlWindow(*control, font);
        if (control->CanFocus()) focusable.emplace_back(control, window);
    }
    // Tab follows the order of the windows; the controls that take no focus keep their places.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& a, const auto& b) { return a.first->TabOrder < b.first->TabOrder; });
    for (const auto& [control, window] : focusable) {
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    firstFocus_ = focusable.empty() ? nullptr : focusable.front().second;
}

HWND TWin32FormPeer::CreateControlWindow(TControl& control, HFONT font) {
    HWND parent = window_.Handle();
    if (auto* paintBox = dynamic_cast<TPaintBox*>(&control)) {
        auto peer = std::make_unique<TWin32PaintBoxPeer>(parent, *paintBox);
        HWND window = peer->Handle();
        control.AttachPeer(std::move(peer));
        return window;
    }
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        auto peer = std::make_unique<TWin32EditPeer>(parent, *edit, font);
        HWND window = peer->Handle();
        edit->AttachTextPeer(std::move(peer));
        return window;
    }
    HWND window = nullptr;
    if (auto* button = dynamic_cast<TBitBtn*>(&control)) {
        window = TWin32Window::CreateChild(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, BoundsOf(control),
                                           button->Caption, font);
        // The form's WM_COMMAND finds the button's control here.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(button));
    } else if (auto* label = dynamic_cast<TLabel*>(&control)) {
        window = TWin32Window::CreateChild(parent, L"STATIC", SS_LEFT, 0, BoundsOf(control), label->Caption, font);
    } else {
        throw Exception("No native window for the control " + control.Name);
    }
    control.AttachPeer(std::make_unique<TWin32WindowPeer>(window));
    return window;
}

void TWin32FormPeer::Show() {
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
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            auto* button = reinterpret_cast<TBitBtn*>(GetWindowLongPtrW(reinterpret_cast<HWND>(lParam), GWLP_USERDATA));
            if (button != nullptr) {
                Application->Dispatch([button] { button->Click(); });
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
