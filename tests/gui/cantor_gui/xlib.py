"""Xlib for the GUI tests through ctypes, declared in one place: the structures, the prototypes
of the calls they make and the numbers those calls take. The small X clients beside this file
(framing_wm.py, x_panel.py) run as scripts and import it from their folder. On top of that, what
the tests ask of an X server that no command-line tool does: a pointer that moves as a mouse
does (XTEST), and a close request sent to a window as its window manager sends it."""

import ctypes
import functools
from ctypes import POINTER, c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p

# A Display*, which the clients only hand back to Xlib.
Display = c_void_p
Window = Atom = c_ulong

# The event types the clients handle.
DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_REQUEST, CONFIGURE_NOTIFY, CONFIGURE_REQUEST, CLIENT_MESSAGE = 17, 18, 20, 22, 23, 33
# Predefined atoms, the types of the properties the clients set.
ATOM, CARDINAL, WINDOW, WM_SIZE_HINTS = 4, 6, 33, 41
PROP_MODE_REPLACE = 0
CURRENT_TIME = 0


class XError(RuntimeError):
    pass


class AnyEvent(ctypes.Structure):
    _fields_ = [
        ("type", c_int),
        ("serial", c_ulong),
        ("send_event", c_int),
        ("display", Display),
        ("event", Window),
        ("window", Window),
    ]


# What a ConfigureRequest asks for and what a ConfigureNotify reports, in the same order.
_CONFIGURATION = [(name, c_int) for name in ("x", "y", "width", "height", "border_width")] + [("above", Window)]


class ConfigureRequest(ctypes.Structure):
    _fields_ = (
        AnyEvent._fields_[:4]
        + [("parent", Window), ("window", Window)]
        + _CONFIGURATION
        + [("detail", c_int), ("value_mask", c_ulong)]
    )


class ConfigureNotify(ctypes.Structure):
    _fields_ = AnyEvent._fields_ + _CONFIGURATION + [("override_redirect", c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = AnyEvent._fields_[:4] + [
        ("window", Window),
        ("message_type", Atom),
        ("format", c_int),
        ("data", c_long * 5),
    ]


class Event(ctypes.Union):
    _fields_ = [
        ("type", c_int),
        ("any", AnyEvent),
        ("configure_request", ConfigureRequest),
        ("configure", ConfigureNotify),
        ("message", ClientMessage),
        ("pad", c_long * 24),
    ]


class SizeHints(ctypes.Structure):
    _fields_ = [("flags", c_long)] + [
        (name, c_int)
        for name in (
            "x y width height min_width min_height max_width max_height width_inc height_inc"
            " min_aspect_x min_aspect_y max_aspect_x max_aspect_y base_width base_height win_gravity"
        ).split()
    ]


ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)


def _declare(function, restype, *argtypes):
    function.restype = restype
    function.argtypes = list(argtypes)


@functools.cache
def x11():
    """libX11, its calls declared: without its prototype ctypes takes each pointer for a C int,
    which cuts a 64-bit address short."""
    x = ctypes.CDLL("libX11.so.6")
    _declare(x.XOpenDisplay, Display, c_char_p)
    _declare(x.XCloseDisplay, c_int, Display)
    _declare(x.XSync, c_int, Display, c_int)
    _declare(x.XFlush, c_int, Display)
    _declare(x.XDefaultScreen, c_int, Display)
    _declare(x.XDisplayWidth, c_int, Display, c_int)
    _declare(x.XDisplayHeight, c_int, Display, c_int)
    _declare(x.XRootWindow, Window, Display, c_int)
    _declare(x.XDefaultRootWindow, Window, Display)
    _declare(x.XInternAtom, Atom, Display, c_char_p, c_int)
    _declare(x.XCreateSimpleWindow, Window, Display, Window, c_int, c_int, c_uint, c_uint, c_uint, c_ulong, c_ulong)
    _declare(x.XChangeProperty, c_int, Display, Window, Atom, Atom, c_int, c_int, c_void_p, c_int)
    _declare(x.XMoveResizeWindow, c_int, Display, Window, c_int, c_int, c_uint, c_uint)
    _declare(x.XReparentWindow, c_int, Display, Window, Window, c_int, c_int)
    _declare(x.XSendEvent, c_int, Display, Window, c_int, c_long, POINTER(Event))
    _declare(x.XNextEvent, c_int, Display, POINTER(Event))
    _declare(x.XSetInputFocus, c_int, Display, Window, c_int, c_ulong)
    _declare(x.XGetWMNormalHints, c_int, Display, Window, POINTER(SizeHints), POINTER(c_long))
    _declare(x.XGetGeometry, c_int, Display, Window, POINTER(Window), *[POINTER(c_int)] * 2, *[POINTER(c_uint)] * 4)
    _declare(x.XSetErrorHandler, c_void_p, ERROR_HANDLER)
    for name in ("XMapWindow", "XUnmapWindow", "XDestroyWindow", "XRaiseWindow", "XAddToSaveSet", "XRemoveFromSaveSet"):
        _declare(getattr(x, name), c_int, Display, Window)
    _declare(x.XSelectInput, c_int, Display, Window, c_long)
    return x


@functools.cache
def xtest():
    """libXtst, with the one call the tests make declared."""
    xtst = ctypes.CDLL("libXtst.so.6")
    _declare(xtst.XTestFakeMotionEvent, c_int, Display, c_int, c_int, c_int, c_ulong)
    return xtst


class XConnection:
    """A connection to the X display of that name; close() ends it."""

    def __init__(self, display):
        self._x11 = x11()
        self._xtest = xtest()
        self._display = self._x11.XOpenDisplay(display.encode())
        if not self._display:
            raise XError(f"cannot open the X display {display}")

    def move_pointer(self, x, y):
        """Moves the pointer through XTEST, as a mouse does; a client that takes no notice of a
        warped pointer, which is how xdotool moves it, sees this move."""
        self._xtest.XTestFakeMotionEvent(self._display, -1, x, y, CURRENT_TIME)
        self._x11.XSync(self._display, 0)

    def send_delete_window(self, window):
        """Sends the window WM_DELETE_WINDOW, as its window manager does when the user closes it.
        Once this returns, the X server holds the request before any input sent after it."""
        protocols = self._x11.XInternAtom(self._display, b"WM_PROTOCOLS", 0)
        event = Event()
        event.message.type = CLIENT_MESSAGE
        event.message.window = window
        event.message.message_type = protocols
        event.message.format = 32
        event.message.data[0] = self._x11.XInternAtom(self._display, b"WM_DELETE_WINDOW", 0)
        event.message.data[1] = CURRENT_TIME
        if not self._x11.XSendEvent(self._display, window, 0, 0, ctypes.byref(event)):
            raise XError(f"could not send WM_DELETE_WINDOW to window {window}")
        self._x11.XSync(self._display, 0)

    def close(self):
        self._x11.XCloseDisplay(self._display)
