#pragma once

// Opens each of the standard descriptors 0, 1 and 2 that the program was started without on
// /dev/null. A launcher may start the program with one of them closed; the next file the
// program opened, such as its connection to the display, would then take that number, and
// whatever is written to standard error would go into it.
void OpenClosedStandardDescriptors();
