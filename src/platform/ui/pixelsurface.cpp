#include "platform/ui/pixelsurface.h"

#include <algorithm>

TPixelSurface::TPixelSurface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0u) {}

std::uint32_t TPixelSurface::PixelOf(TColor color) {
    const std::uint32_t red = color & 0xFF;
    const std::uint32_t green = (color >> 8) & 0xFF;
    const std::uint32_t blue = (color >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

void TPixelSurface::Fill(int left, int top, int right, int bottom, TColor color) {
    const std::uint32_t pixel = PixelOf(color);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + left, row + right, pixel);
    }
}
