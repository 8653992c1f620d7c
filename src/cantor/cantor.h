#pragma once

#include <string_view>

class TCanvas;

// Draws the bar of the segment [x, x + length] with its baseline at y, then, 40 pixels lower,
// the right third with everything below it and then the left third, until a segment is shorter
// than one pixel. Leaves the brush black.
void DrawCantor(TCanvas& canvas, double x, double y, double length);

// The Build command: clears the paint box white (the fill covers the form canvas's clip
// rectangle, which holds the whole paint box), converts the length text and draws the
// construction centred on column 305. A text that is not an integer throws EConvertError
// after the clearing.
void BuildCantor(TCanvas& paintBoxCanvas, const TCanvas& formCanvas, std::string_view lengthText);
