#pragma once

#include <string>
#include <string_view>

class TControl;
class TForm;
class TPixelSurface;

// The control that a label stands in front of: of the controls that take the focus and share
// rows with the label, the nearest one to its right. Null when there is none.
TControl* ControlLabelledBy(const TForm& form, const TControl& label);

// What a screen reader calls a paint box.
inline constexpr std::string_view PaintBoxAccessibleName = "Drawing area";

// What a paint box's surface shows now, in words: nothing yet, a blank white area, or black
// bars in levels (bands of rows), with the width of the topmost level.
std::string PictureDescription(const TPixelSurface* surface);
