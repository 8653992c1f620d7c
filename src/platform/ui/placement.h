#pragma once

#include "platform/ui/graphics.h"

// Where a window's outer frame goes in the work area of its screen (the screen less its panels).
// A frame that fits there stays where it was designed; one that does not moves just as far as it
// must to fit, at its designed size. Its top-left corner, with the title bar and the system
// menu, stays in the work area even when the frame is larger than the area.
TRect FrameInWorkArea(const TRect& frame, const TRect& workArea);
