/*
 * Turns rectangles in any corner order into fills of the visible part of the surface. Both drawing
 * operations go through Clip first and return without a notification when nothing is visible.
 * Otherwise they paint and then call Changed once, however many fills they needed.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/ui/pixelsurface.h"

TRect TCanvas::ClipRect() const {
    if (surface_ == nullptr) return TRect{0, 0, 2000, 2000};
    return TRect{0, 0, surface_->Width(), surface_->Height()};
}

bool TCanvas::Clip(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TRect& visible) const {
    // Right and bottom are exclusive. On a 40 by 40 surface, the corners (50, 10) and (-5, 30)
    // give columns 0 to 39 and rows 10 to 29.
    if (surface_ == nullptr) return false;
    // 64-bit, so that corners near the ends of the 32-bit range cannot overflow.
    const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2), 0);
    const std::int64_t right = std::min<std::int64_t>(std::max(x1, x2), surface_->Width());
    const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2), 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(y1, y2), surface_->Height());
    if (left >= right || top >= bottom) return false;
    visible = TRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                    static_cast<std::int32_t>(bottom)};
    return true;
}

void TCanvas::FillRect(const TRect& rect) {
    TRect visible;
    if (!Clip(rect.Left, rect.Top, rect.Right, rect.Bottom, visible)) return;
    surface_->Fill(visible.Left, visible.Top, visible.Right, visible.Bottom, Brush.Color);
    Changed();
}

void TCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    TRect visible;
    if (!Clip(x1, y1, x2, y2, visible)) return;
    const bool outlined = Pen.Style != TPenStyle::psClear && Pen.Width > 0;
    // An outlined rectangle is first filled whole with the pen's colour, and the interior is then
    // painted over it. Without an outline, or with equal colours, this one fill is enough.
    surface_->Fill(visible.Left, visible.Top, visible.Right, visible.Bottom, outlined ? Pen.Color : Brush.Color);
    if (outlined && Pen.Color != Brush.Color) {
        // The frame lies inside the covered area; the interior, shrunk by the pen's width on
        // every side, takes the brush.
        const std::int64_t left = std::int64_t{std::min(x1, x2)} + Pen.Width;
        const std::int64_t right = std::int64_t{std::max(x1, x2)} - Pen.Width;
        const std::int64_t top = std::int64_t{std::min(y1, y2)} + Pen.Width;
        const std::int64_t bottom = std::int64_t{std::max(y1, y2)} - Pen.Width;
        TRect interior;
        // The interior is shrunk from the unclipped corners, so a frame side that lies off the
        // surface is not drawn at the surface's edge. A pen too wide to leave an interior keeps
        // the whole area in its colour. Inside this test the values lie between the original
        // corners, so the casts lose nothing.
        if (left < right && top < bottom &&
            Clip(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                 static_cast<std::int32_t>(bottom), interior)) {
            surface_->Fill(interior.Left, interior.Top, interior.Right, interior.Bottom, Brush.Color);
        }
    }
    Changed();
}

void TCanvas::Changed() {
    if (OnChange) OnChange();
}
