"""What the GUI tests ask of an X server that no command-line tool does: a pointer that moves as a
mouse does (XTEST), and a close request sent to a window as its window manager sends it."""

import ctypes


class XError(RuntimeError):
    pass


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _Event(ctypes.Union):
    _fields_ = [("message", _ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
CURRENT_TIME = 0


class XConnection:
    """A connection to the X display of that name; close() ends it."""

    def __init__(self, display):
        self._x11 = ctypes.CDLL("libX11.so.6")
        self._xtest = ctypes.CDLL("libXtst.so.6")
        x11 = self._x11
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
        self._xtest.XTestFakeMotionEvent.argtypes = [
            ctypes.c_void_p,
            ctypes.c_int,
            ctypes.c_int,
            ctypes.c_int,
            ctypes.c_ulong,
        ]
        self._display = x11.XOpenDisplay(display.encode())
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
        event = _Event()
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
