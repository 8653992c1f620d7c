#include "platform/ui/pixelsurface.h"

#include <algorithm>
#include <cstring>

TPixelSurface::TPixelSurface(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

std::uint32_t TPixelSurface::PixelOf(TColor color) {
    const std::uint32_t red = color & 0xFF;
    const std::uint32_t green = (color >> 8) & 0xFF;
    const std::uint32_t blue = (color >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

void TPixelSurface::Allocate(bool coversAll) {
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    // A fill of the whole surface writes every word, so only a smaller one needs the rest cleared.
    pixels_ = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    if (!coversAll) std::fill_n(pixels_.get(), count, 0u);
}

void TPixelSurface::Fill(int left, int top, int right, int bottom, TColor color) {
    if (left >= right || top >= bottom) return;
    const bool coversAll = left == 0 && top == 0 && right == width_ && bottom == height_;
    if (!pixels_) Allocate(coversAll);
    opaque_ = opaque_ || coversAll;
    const std::uint32_t pixel = PixelOf(color);
    std::uint32_t* const origin = pixels_.get();
    const std::uint32_t* first = origin + static_cast<std::size_t>(top) * width_ + left;
    std::fill_n(origin + static_cast<std::size_t>(top) * width_ + left, right - left, pixel);
    // The other rows copy the first: memcpy writes wide words, several times as fast as a loop
    // of single pixels, which matters for the clearing of the whole paint box on every click.
    const auto bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    for (int y = top + 1; y < bottom; ++y) {
        std::memcpy(origin + static_cast<std::size_t>(y) * width_ + left, first, bytes);
    }
}
