#include "platform/ui/win32/win32paintboxpeer.h"

#include <oleacc.h>

#include <algorithm>
#include <new>

#include "platform/ui/pixelsurface.h"
#include "platform/ui/win32/win32windowclass.h"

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
    // An image to screen readers.
    : TWin32Peer(nullptr, ROLE_SYSTEM_GRAPHIC), paintBox_(paintBox) {
    RegisterWindowClass({.Name = className, .WindowProc = PeerWindowProc<TWin32PaintBoxPeer>});
    window_.Reset(TWin32WindowHandle::CreateChild(parent, className, 0, 0, BoundsOf(paintBox), "", nullptr, this));
    accessible_.SetName(paintBox.AccessibleName);
    accessible_.SetDescription(Handle(), paintBox.AccessibleDescription());
}

LRESULT TWin32PaintBoxPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Handle();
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

void TWin32PaintBoxPeer::Invalidate() { InvalidateRect(Handle(), nullptr, FALSE); }

void TWin32PaintBoxPeer::Paint() {
    paintBox_.Painted();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    const TPixelSurface& surface = *paintBox_.Surface();
    // Only the invalidated part, clipped to the surface.
    const RECT area{std::max<LONG>(paint.rcPaint.left, 0), std::max<LONG>(paint.rcPaint.top, 0),
                    std::min<LONG>(paint.rcPaint.right, surface.Width()),
                    std::min<LONG>(paint.rcPaint.bottom, surface.Height())};
    if (surface.Pixels() == nullptr) {
        FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    } else if (area.left < area.right && area.top < area.bottom) {
        if (surface.Opaque()) {
            Blit(dc, area, surface.Pixels() + static_cast<std::size_t>(area.top) * surface.Width(), surface.Width(),
                 area.left);
        } else {
            BlitOverButtonFace(dc, area, surface);
        }
    }
    EndPaint(Handle(), &paint);
}

// Until a fill has covered the paint box, its unpainted pixels (alpha 0) show the button face;
// the area's pixels go through a copy of the area's size.
void TWin32PaintBoxPeer::BlitOverButtonFace(HDC dc, const RECT& area, const TPixelSurface& surface) {
    const std::uint32_t facePixel = ButtonFacePixel();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    try {
        areaPixels_.resize(static_cast<std::size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        // Short of memory the window keeps what it showed; the next change paints again.
        return;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = surface.Pixel(area.left + x, area.top + y);
            areaPixels_[static_cast<std::size_t>(y) * width + x] = (pixel >> 24) == 0 ? facePixel : pixel;
        }
    }
    Blit(dc, area, areaPixels_.data(), width, 0);
}

// Shows the area's part of a top-down image `width` pixels wide, given from the area's top row
// on. A 32-bit DIB puts blue in the low byte, as the surface does, and GDI ignores the top byte,
// so the image's own memory serves as the DIB. The DIB holds the area's rows and no others, and
// the source rectangle spans all of them: which end of a top-down DIB its source rows are
// measured from differs between the calls, and between Windows' documentation and Wine (whose
// StretchDIBits measures them from the bottom); from either end, all rows are the same rows.
void TWin32PaintBoxPeer::Blit(HDC dc, const RECT& area, const std::uint32_t* rows, int width, int sourceLeft) {
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    BITMAPINFO bitmap{};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = width;
    bitmap.bmiHeader.biHeight = -areaHeight;  // top row first
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, area.left, area.top, areaWidth, areaHeight, sourceLeft, 0, areaWidth, areaHeight, rows, &bitmap,
                  DIB_RGB_COLORS, SRCCOPY);
}
