#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/peers.h"
#include "platform/ui/win32/win32accessible.h"
#include "platform/ui/win32/win32windowhandle.h"

// The window of a TPaintBox: it shows the paint box's retained picture, with the button-face
// colour where nothing has been painted yet.
class TWin32PaintBoxPeer : public TPaintBoxPeer {
public:
    TWin32PaintBoxPeer(HWND parent, TPaintBox& paintBox);

    HWND Handle() const { return window_.Handle(); }

    void Invalidate() override;
    void SetAccessibleDescription(const std::string& text) override;
    // The window's messages, from its window procedure.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Paint();
    void BlitOverButtonFace(HDC dc, const RECT& area, const TPixelSurface& surface);
    static void Blit(HDC dc, const RECT& area, const std::uint32_t* rows, int width, int sourceLeft);

    TPaintBox& paintBox_;
    // An image to screen readers; it outlives the window, which may ask for it to the end.
    TWin32AccessibleTexts accessible_;
    TWin32WindowHandle window_;
    // Only for a surface that is not yet opaque: the painted area over the button face.
    std::vector<std::uint32_t> areaPixels_;
};
