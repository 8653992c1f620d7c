#pragma once

#include <string_view>

class TCanvas;

// Where the outermost segment of a construction starts.
struct TCantorStart {
    double X;
    double Y;
    double Length;
};

// Draws the bar of the segment [x, x + length] with its baseline at y, then, 40 pixels lower,
// the right third with everything below it and then the left third, until a segment is shorter
// than one pixel. Leaves the brush black. Bars that cannot touch the canvas's clip rectangle are
// skipped with everything below them, which changes no pixel (cantorbars.h).
void DrawCantor(TCanvas& canvas, double x, double y, double length);

// The Build command up to the drawing: clears the paint box white (the fill covers the form
// canvas's clip rectangle, which holds the whole paint box), then converts the length text.
// A text that is not an integer throws EConvertError after the clearing.
TCantorStart BeginBuild(TCanvas& paintBoxCanvas, const TCanvas& formCanvas, std::string_view lengthText);

// The whole Build command: BeginBuild, then DrawCantor from the start it gives.
void BuildCantor(TCanvas& paintBoxCanvas, const TCanvas& formCanvas, std::string_view lengthText);
