#include "platform/ui/win32/win32paintboxpeer.h"

#include <oleacc.h>

#include <new>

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
    RegisterWindowClass({.Name = className, .WindowProc = PeerWindowProc<TWin32PaintBoxPeer>});
    window_.Reset(TWin32WindowHandle::CreateChild(parent, className, 0, 0, BoundsOf(paintBox), "", nullptr, this));
    accessible_.SetName(paintBox.AccessibleName);
    accessible_.SetDescription(window_.Handle(), paintBox.AccessibleDescription());
}

LRESULT TWin32PaintBoxPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_.Handle();
    switch (message) {
    case WM_ERASEBKGND:
        // WM_PAINT covers every pixel.
        return 1;
    case WM_GETOBJECT:
        return accessible_.Answer(window, wParam, lParam);
    case WM_PAINT:
        Paint();
        return 0;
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
    try {
        screenPixels_.resize(count);
    } catch (const std::bad_alloc&) {
        // Short of memory the window keeps what it showed; the next change paints again.
        EndPaint(window_.Handle(), &paint);
        return;
    }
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
