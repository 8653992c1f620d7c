// The floor of a window's start-up on X11: one window of the main window's size, its title
// set, filled white by its background on every exposure. No toolkit does less.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "form1_layout.h"

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xlib_window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Form1Layout::TBounds& form = Form1Layout::Form1;
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), form.Left, form.Top, form.Width,
                                              form.Height, 0, BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "Form1");
    XMapWindow(display, window);
    XFlush(display);
    for (XEvent event;;) XNextEvent(display, &event);
}
