/*
 * Derives what assistive technology reads from geometry and pixels: a label's control is found by
 * comparing positions on the form, and a picture is put into words by scanning it row by row.
 */
#include "platform/ui/accessibility.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/form.h"
#include "platform/ui/pixelsurface.h"

TControl* ControlLabelledBy(const TForm& form, const TControl& label) {
    TControl* nearest = nullptr;
    for (TControl* control : form.Controls()) {
        // Edges that only touch share no row: a label with Top 10 and Height 20 does not match a
        // control at Top 30.
        const bool sharesRows = control->Top < label.Top + label.Height && label.Top < control->Top + control->Height;
        const bool toTheRight = control->Left >= label.Left + label.Width;
        if (control->CanFocus() && sharesRows && toTheRight && (nearest == nullptr || control->Left < nearest->Left)) {
            nearest = control;
        }
    }
    return nearest;
}

std::string PictureDescription(const TPixelSurface* surface) {
    const std::uint32_t white = TPixelSurface::PixelOf(clWhite);
    bool painted = false;
    int levels = 0;
    int topWidth = 0;
    bool inLevel = false;
    // A null surface counts as empty, so the scan is skipped and the answer is "Nothing drawn
    // yet".
    const int width = surface != nullptr ? surface->Width() : 0;
    const int height = surface != nullptr ? surface->Height() : 0;
    for (int y = 0; y < height; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = surface->Pixel(x, y);
            painted = painted || (pixel >> 24) != 0;
            if ((pixel >> 24) != 0 && pixel != white) {
                if (first < 0) first = x;
                last = x;
            }
        }
        const bool ink = first >= 0;
        // A band counts once, at its first inked row. The top width is taken there, gaps included:
        // ink from x 40 to 59 gives 20.
        if (ink && !inLevel && ++levels == 1) topWidth = last - first + 1;
        inLevel = ink;
    }
    if (!painted) return "Nothing drawn yet: the window's background shows.";
    if (levels == 0) return "Blank: filled white.";
    return "Black bars on white in " + std::to_string(levels) + (levels == 1 ? " level" : " levels") +
           "; the top level is " + std::to_string(topWidth) + " pixels wide.";
}
