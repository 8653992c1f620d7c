"""A panel along the bottom edge of the X screen that DISPLAY names, as a desktop's task bar is:
a dock window that reserves its rows with _NET_WM_STRUT_PARTIAL (and the older _NET_WM_STRUT),
so that the window manager takes them out of the work area. It stays until it is ended.

Usage: x_panel.py HEIGHT"""

import ctypes
import signal
import sys

import xlib
from xlib import ATOM, CARDINAL, PROP_MODE_REPLACE, WM_SIZE_HINTS

# WM_NORMAL_HINTS' flags: the position and size are the user's, to be kept.
US_POSITION, US_SIZE = 1, 2


def main(argv):
    if len(argv) != 2 or not argv[1].isdigit():
        sys.exit(__doc__)
    height = int(argv[1])
    x = xlib.x11()
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("x_panel.py: cannot open the display")
    screen = x.XDefaultScreen(display)
    width, screen_height = x.XDisplayWidth(display, screen), x.XDisplayHeight(display, screen)
    panel = x.XCreateSimpleWindow(
        display, x.XRootWindow(display, screen), 0, screen_height - height, width, height, 0, 0, 0x808080
    )

    def atom(name):
        return x.XInternAtom(display, name.encode(), 0)

    def set_property(name, kind, values):
        # Xlib hands 32-bit properties over as C longs.
        data = (ctypes.c_long * len(values))(*values)
        x.XChangeProperty(display, panel, atom(name), kind, 32, PROP_MODE_REPLACE, data, len(values))

    # The flags, the place and size, then 13 numbers that are not set.
    set_property(
        "WM_NORMAL_HINTS", WM_SIZE_HINTS, [US_POSITION | US_SIZE, 0, screen_height - height, width, height] + [0] * 13
    )
    set_property("_NET_WM_WINDOW_TYPE", ATOM, [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom, then the start and end of each along its edge.
    set_property("_NET_WM_STRUT_PARTIAL", CARDINAL, [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
    set_property("_NET_WM_STRUT", CARDINAL, [0, 0, 0, height])
    x.XMapWindow(display, panel)
    x.XSync(display, 0)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        signal.pause()


if __name__ == "__main__":
    main(sys.argv)
