#include "platform/ui/win32/win32paintboxpeer.h"

#include <oleacc.h>

#include "platform/ui/pixelsurface.h"

namespace {

constexpr wchar_t className[] = L"CantorPaintBox";

// The button-face colour as a pixel of a 32-bit DIB: blue in the low byte.
std::uint32_t ButtonFacePixel() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return static_cast<std::uint32_t>(GetRValue(face)) << 16 | static_cast<std::uint32_t>(GetGValue(face)) << 8 |
           GetBValue(face);
}

}  // namespace

TWin32PaintBoxPeer::TWin32PaintBoxPeer(HWND parent, TPaintBox& paintBox)
    : paintBox_(paintBox), accessible_(ROLE_SYSTEM_GRAPHIC) {
    RegisterChildClass(className, WindowProc);
    window_.Reset(TWin32WindowHandle::CreateChild(parent, className, 0, 0, BoundsOf(paintBox), "", nullptr, this));
    accessible_.SetName(paintBox.AccessibleName);
    accessible_.SetDescription(window_.Handle(), paintBox.AccessibleDescription());
}

LRESULT CALLBACK TWin32PaintBoxPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWin32PaintBoxPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        // WM_PAINT covers every pixel.
        return 1;
    case WM_GETOBJECT:
        if (self != nullptr && self->window_.Handle() == window) return self->accessible_.Answer(window, wParam, lParam);
        break;
    case WM_PAINT:
        if (self != nullptr && self->window_.Handle() == window) {
            self->Paint();
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TWin32PaintBoxPeer::SetAccessibleDescription(const std::string& text) {
    accessible_.SetDescription(window_.Handle(), text);
}

void TWin32PaintBoxPeer::Invalidate() { InvalidateRect(window_.Handle(), nullptr, FALSE); }

void TWin32PaintBoxPeer::Paint() {
    paintBox_.Painted();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_.Handle(), &paint);
    const TPixelSurface& surface = *paintBox_.Surface();
    const std::uint32_t* pixels = surface.Pixels();
    const std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
    screenPixels_.resize(count);
    const std::uint32_t face = ButtonFacePixel();
    for (std::size_t i = 0; i < count; ++i) {
        // A pixel with alpha 0 was never painted and shows the background.
        screenPixels_[i] = (pixels[i] >> 24) == 0 ? face : pixels[i] & 0x00FFFFFFu;
    }
    BITMAPINFO bitmap{};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = surface.Width();
    bitmap.bmiHeader.biHeight = -surface.Height();  // top row first
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(surface.Width()), static_cast<DWORD>(surface.Height()), 0, 0, 0,
                      static_cast<UINT>(surface.Height()), screenPixels_.data(), &bitmap, DIB_RGB_COLORS);
    EndPaint(window_.Handle(), &paint);
}
