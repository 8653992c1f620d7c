#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/graphics.h"

// The retained picture of a paint box: 32-bit pixels 0xAARRGGBB, row by row from the top.
// A pixel nothing has painted yet has alpha 0, so a back end shows the control's background
// through it; every painted pixel is opaque.
class TPixelSurface {
public:
    TPixelSurface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    std::uint32_t Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Paints the columns [left, right) of the rows [top, bottom), which must lie inside.
    void Fill(int left, int top, int right, int bottom, TColor color);

    // The opaque pixel value that a colour paints.
    static std::uint32_t PixelOf(TColor color);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
