#include "cantor/cantor.h"

#include "platform/rtl/extended.h"
#include "platform/rtl/strtoint.h"
#include "platform/ui/canvas.h"

namespace {

constexpr double minimumLength = 1.0;
constexpr double barHeight = 12.0;
constexpr double levelSpacing = 40.0;
constexpr double divisor = 3.0;
constexpr double rightThirdFactor = 2.0;
constexpr double centreColumn = 305.0;
constexpr double topBaseline = 10.0;

}  // namespace

void DrawCantor(TCanvas& canvas, double x, double y, double length) {
    canvas.Brush.Color = clBlack;
    if (!(length >= minimumLength)) return;

    const Extended ex(x);
    const Extended ey(y);
    const Extended elength(length);
    // The right end is rounded from the extended sum, never from a double.
    canvas.Rectangle(ex.RoundToInt32(), ey.RoundToInt32(), (ex + elength).RoundToInt32(),
                     (ey - Extended(barHeight)).RoundToInt32());

    y = (ey + Extended(levelSpacing)).ToDouble();
    const double third = (elength / Extended(divisor)).ToDouble();
    const double rightX =
        (ex + Extended(rightThirdFactor) * elength / Extended(divisor)).ToDouble();
    DrawCantor(canvas, rightX, y, third);
    DrawCantor(canvas, x, y, third);
}

TCantorStart BeginBuild(TCanvas& paintBoxCanvas, const TCanvas& formCanvas, std::string_view lengthText) {
    paintBoxCanvas.Brush.Color = clWhite;
    paintBoxCanvas.FillRect(formCanvas.ClipRect());
    const double length = StrToInt(lengthText);
    // Exact for every 32-bit length.
    return TCantorStart{centreColumn - length / 2.0, topBaseline, length};
}

void BuildCantor(TCanvas& paintBoxCanvas, const TCanvas& formCanvas, std::string_view lengthText) {
    const TCantorStart start = BeginBuild(paintBoxCanvas, formCanvas, lengthText);
    DrawCantor(paintBoxCanvas, start.X, start.Y, start.Length);
}
