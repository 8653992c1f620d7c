/*
 * Fills the paint box white, centres a first bar of the typed length and draws the recursion from
 * it in extended arithmetic.
 */
#include "cantor/cantor.h"

#include "cantor/cantorbars.h"
#include "cantor/figure.h"
#include "platform/rtl/extended.h"
#include "platform/rtl/strtoint.h"
#include "platform/ui/canvas.h"

void DrawCantor(TCanvas& canvas, double x, double y, double length) {
    // Bars outside the clip rectangle are culled; passing everywhere instead would send each one
    // to the canvas.
    DrawCantorWithin<Extended>(canvas, canvas.ClipRect(), x, y, length);
}

TCantorStart BeginBuild(TCanvas& paintBoxCanvas, const TCanvas& formCanvas, std::string_view lengthText) {
    paintBoxCanvas.Brush.Color = clWhite;
    paintBoxCanvas.FillRect(formCanvas.ClipRect());
    // Throws EConvertError on invalid text, but only after the white fill, so a failed build still
    // wipes what that fill covers.
    const double length = StrToInt(lengthText);
    // Exact for every 32-bit length.
    return TCantorStart{Figure::centreColumn - length / 2.0, Figure::topBaseline, length};
}

void BuildCantor(TCanvas& paintBoxCanvas, const TCanvas& formCanvas, std::string_view lengthText) {
    const TCantorStart start = BeginBuild(paintBoxCanvas, formCanvas, lengthText);
    DrawCantor(paintBoxCanvas, start.X, start.Y, start.Length);
}
