#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/graphics.h"

// The retained picture of a paint box: 32-bit pixels 0xAARRGGBB, row by row from the top.
// A pixel nothing has painted yet is 0 (alpha 0), so a back end shows the control's background
// through it; every painted pixel is opaque. The words are therefore also valid premultiplied
// ARGB, which back ends can blit as they are.
//
// The memory is taken on the first fill: until then the surface has no pixels at all, and a
// back end shows only the background.
class TPixelSurface {
public:
    TPixelSurface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels, or nullptr while nothing has been painted.
    const std::uint32_t* Pixels() const { return pixels_.get(); }
    std::uint32_t Pixel(int x, int y) const { return pixels_ ? pixels_[static_cast<std::size_t>(y) * width_ + x] : 0u; }
    // Whether some fill has covered every pixel, so that none shows the background any more.
    bool Opaque() const { return opaque_; }

    // Paints the columns [left, right) of the rows [top, bottom), which must lie inside.
    void Fill(int left, int top, int right, int bottom, TColor color);

    // The opaque pixel value that a colour paints.
    static std::uint32_t PixelOf(TColor color);

private:
    void Allocate(bool coversAll);

    int width_;
    int height_;
    std::unique_ptr<std::uint32_t[]> pixels_;
    bool opaque_ = false;
};
