#include "platform/ui/pixelsurface.h"

#include <algorithm>
#include <cstring>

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
    if (left >= right || top >= bottom) return;
    const std::uint32_t pixel = PixelOf(color);
    const std::uint32_t* first = pixels_.data() + static_cast<std::size_t>(top) * width_ + left;
    std::fill_n(pixels_.data() + static_cast<std::size_t>(top) * width_ + left, right - left, pixel);
    // The other rows copy the first: memcpy writes wide words, several times as fast as a loop
    // of single pixels, which matters for the clearing of the whole paint box on every click.
    const auto bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    for (int y = top + 1; y < bottom; ++y) {
        std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * width_ + left, first, bytes);
    }
}
