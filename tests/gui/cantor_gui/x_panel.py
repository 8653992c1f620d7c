"""A panel along the bottom edge of the X screen that DISPLAY names, as a desktop's task bar is:
a dock window that reserves its rows with _NET_WM_STRUT_PARTIAL (and the older _NET_WM_STRUT),
so that the window manager takes them out of the work area. It stays until it is ended.

Usage: x_panel.py HEIGHT"""

import ctypes
import ctypes.util
import signal
import sys

ATOM = 4
CARDINAL = 6
WM_SIZE_HINTS = 41
# WM_NORMAL_HINTS' flags: the position and size are the user's, to be kept.
US_POSITION, US_SIZE = 1, 2
PROP_MODE_REPLACE = 0


def main(argv):
    if len(argv) != 2 or not argv[1].isdigit():
        sys.exit(__doc__)
    height = int(argv[1])
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("x_panel.py: cannot open the display")
    display = ctypes.c_void_p(display)
    xlib.XRootWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [
        ctypes.c_void_p,
        ctypes.c_ulong,
        ctypes.c_int,
        ctypes.c_int,
        ctypes.c_uint,
        ctypes.c_uint,
        ctypes.c_uint,
        ctypes.c_ulong,
        ctypes.c_ulong,
    ]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XChangeProperty.argtypes = [
        ctypes.c_void_p,
        ctypes.c_ulong,
        ctypes.c_ulong,
        ctypes.c_ulong,
        ctypes.c_int,
        ctypes.c_int,
        ctypes.c_void_p,
        ctypes.c_int,
    ]
    xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

    screen = xlib.XDefaultScreen(display)
    width, screen_height = xlib.XDisplayWidth(display, screen), xlib.XDisplayHeight(display, screen)
    panel = xlib.XCreateSimpleWindow(
        display, xlib.XRootWindow(display, screen), 0, screen_height - height, width, height, 0, 0, 0x808080
    )

    def atom(name):
        return xlib.XInternAtom(display, name.encode(), 0)

    def set_property(name, kind, values):
        # Xlib hands 32-bit properties over as C longs.
        data = (ctypes.c_long * len(values))(*values)
        xlib.XChangeProperty(display, panel, atom(name), kind, 32, PROP_MODE_REPLACE, data, len(values))

    # The flags, the place and size, then 13 numbers that are not set.
    set_property(
        "WM_NORMAL_HINTS", WM_SIZE_HINTS, [US_POSITION | US_SIZE, 0, screen_height - height, width, height] + [0] * 13
    )
    set_property("_NET_WM_WINDOW_TYPE", ATOM, [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom, then the start and end of each along its edge.
    set_property("_NET_WM_STRUT_PARTIAL", CARDINAL, [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
    set_property("_NET_WM_STRUT", CARDINAL, [0, 0, 0, height])
    xlib.XMapWindow(display, panel)
    xlib.XSync(display, 0)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        signal.pause()


if __name__ == "__main__":
    main(sys.argv)
