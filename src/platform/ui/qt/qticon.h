#pragma once

#include <QIcon>

class TResources;

// The window icon from the program's resources: the few sides a window manager shows
// (MAINICON<side>), as PNGs, which Qt decodes itself without loading an image plugin. Null when
// the resources hold none of them.
QIcon WindowIcon(const TResources& resources);
