#pragma once

#include <string>

#include "cantor/cantor.h"
#include "platform/ui/graphics.h"

// What the paint box shows after a click of "Построить", in words, for screen readers. Before
// the first click the layout's own description of the paint box holds.

// The length did not convert: the box was cleared and nothing was drawn.
std::string BlankPictureDescription();

// The construction from the start, with the number of its levels that show in the paint box.
std::string BuiltPictureDescription(const TCantorStart& start, const TRect& paintBox);

// How many levels of the construction have a bar with a pixel in the region. Lower levels can
// fall below the region, and for long segments the gaps between the thirds can hide whole levels.
int CantorLevelsShown(const TCantorStart& start, const TRect& region);
