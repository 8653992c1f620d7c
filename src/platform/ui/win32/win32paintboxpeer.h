#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/win32/win32window.h"

// The window of a TPaintBox: it shows the paint box's retained picture, with the button-face
// colour where nothing has been painted yet, and repaints whenever the canvas changes.
class TWin32PaintBoxPeer : public TControlPeer {
public:
    TWin32PaintBoxPeer(HWND parent, TPaintBox& paintBox);

    HWND Handle() const { return window_.Handle(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void RequestRepaint();

    TPaintBox& paintBox_;
    TWin32Window window_;
    // A drawing makes many changes before the next repaint; one request covers them all.
    bool repaintRequested_ = false;
    std::vector<std::uint32_t> screenPixels_;
};
