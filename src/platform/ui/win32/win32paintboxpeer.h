#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/peers.h"
#include "platform/ui/win32/win32peer.h"

// The window of a TPaintBox: it shows the paint box's retained picture, with the button-face
// colour where nothing has been painted yet.
class TWin32PaintBoxPeer : public TWin32Peer<TPaintBoxPeer> {
public:
    TWin32PaintBoxPeer(HWND parent, TPaintBox& paintBox);

    void Invalidate() override;
    // The window's messages, from its window procedure.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Paint();
    void BlitOverButtonFace(HDC dc, const RECT& area, const TPixelSurface& surface);
    static void Blit(HDC dc, const RECT& area, const std::uint32_t* rows, int width, int sourceLeft);

    TPaintBox& paintBox_;
    // Only for a surface that is not yet opaque: the painted area over the button face.
    std::vector<std::uint32_t> areaPixels_;
};
