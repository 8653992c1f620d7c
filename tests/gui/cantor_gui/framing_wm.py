"""A small reparenting window manager for the X screen that DISPLAY names, as Weston's X11
window manager is: it puts each window into a frame of its own, a title bar above the window
and a thin border round the rest, and publishes nothing of the frame's size (no
_NET_FRAME_EXTENTS). A client that wants to know where its frame is has to look at the window
tree. It places a window where it asks to be, by the window's gravity (ICCCM 4.1.2.3), gives
the focus to each window it maps and to each that _NET_ACTIVE_WINDOW names, and writes what it
does to its standard output. Once it manages the screen it creates the file READY_FILE.

Usage: framing_wm.py READY_FILE"""

import ctypes
import sys

import xlib
from xlib import ATOM, CLIENT_MESSAGE, CONFIGURE_NOTIFY, CONFIGURE_REQUEST, DESTROY_NOTIFY, MAP_REQUEST
from xlib import PROP_MODE_REPLACE, UNMAP_NOTIFY, WINDOW, Window

# The frame's sides: a title bar as tall as Weston's, and a thin border.
TITLE = 27
BORDER = 2
TITLE_COLOUR = 0x4A6D8C

SUBSTRUCTURE_NOTIFY, SUBSTRUCTURE_REDIRECT, STRUCTURE_NOTIFY = 1 << 19, 1 << 20, 1 << 17
CW_X, CW_Y, CW_WIDTH, CW_HEIGHT = 1, 2, 4, 8
STATIC_GRAVITY = 10
P_WIN_GRAVITY = 1 << 9
NORMAL_STATE, WITHDRAWN_STATE = 1, 0
REVERT_TO_POINTER_ROOT = 1


class WindowManager:
    def __init__(self):
        x = self.x = xlib.x11()
        self.display = x.XOpenDisplay(None)
        if not self.display:
            sys.exit("framing_wm.py: cannot open the display")
        self.root = x.XDefaultRootWindow(self.display)
        # The frame of each managed window, by the window.
        self.frames = {}

    def atom(self, name):
        return self.x.XInternAtom(self.display, name.encode(), 0)

    def set_property(self, window, name, kind, values):
        data = (ctypes.c_long * len(values))(*values)
        self.x.XChangeProperty(self.display, window, self.atom(name), kind, 32, PROP_MODE_REPLACE, data, len(values))

    def geometry(self, window):
        root, x, y = Window(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not self.x.XGetGeometry(self.display, window, root, x, y, width, height, border, depth):
            return None
        return x.value, y.value, width.value, height.value

    def gravity(self, window):
        hints, supplied = xlib.SizeHints(), ctypes.c_long()
        if self.x.XGetWMNormalHints(self.display, window, hints, supplied) and hints.flags & P_WIN_GRAVITY:
            return hints.win_gravity
        return 1

    def frame_origin(self, window, x, y):
        """Where the frame goes for a window that asks for (x, y): for static gravity the window
        itself stays there, for the others (Qt gives its windows north-west gravity otherwise)
        the frame's corner goes there."""
        if self.gravity(window) == STATIC_GRAVITY:
            return x - BORDER, y - TITLE
        return x, y

    def run(self, ready_file):
        caught = []
        # The one error a window manager must take: another one already manages the screen.
        # Any other comes from a window that went before its request arrived.
        handler = xlib.ERROR_HANDLER(lambda display, error: caught.append(error) or 0)
        self.x.XSetErrorHandler(handler)
        self.x.XSelectInput(self.display, self.root, SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY)
        self.x.XSync(self.display, 0)
        if caught:
            sys.exit("framing_wm.py: another window manager manages the screen")
        # Weston names the hints it takes; the frame's size is not among them.
        self.set_property(self.root, "_NET_SUPPORTED", ATOM, [self.atom("_NET_ACTIVE_WINDOW")])
        self.x.XSync(self.display, 0)
        open(ready_file, "w").close()
        print("managing the screen", flush=True)
        event = xlib.Event()
        while True:
            self.x.XNextEvent(self.display, event)
            handle = {
                MAP_REQUEST: self.map_request,
                CONFIGURE_REQUEST: self.configure_request,
                UNMAP_NOTIFY: self.unmap_notify,
                DESTROY_NOTIFY: self.unmap_notify,
                CLIENT_MESSAGE: self.client_message,
            }.get(event.type)
            if handle:
                handle(event)
                self.x.XFlush(self.display)

    def map_request(self, event):
        window = event.any.window
        if window in self.frames:
            self.x.XMapWindow(self.display, window)
            return
        geometry = self.geometry(window)
        if geometry is None:
            return
        x, y, width, height = geometry
        frame_x, frame_y = self.frame_origin(window, x, y)
        frame = self.x.XCreateSimpleWindow(
            self.display, self.root, frame_x, frame_y, width + 2 * BORDER, height + TITLE + BORDER, 0, 0, TITLE_COLOUR
        )
        self.frames[window] = frame
        self.x.XSelectInput(self.display, frame, SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY)
        self.x.XAddToSaveSet(self.display, window)
        self.x.XReparentWindow(self.display, window, frame, BORDER, TITLE)
        self.x.XMapWindow(self.display, window)
        self.x.XMapWindow(self.display, frame)
        self.set_property(window, "WM_STATE", self.atom("WM_STATE"), [NORMAL_STATE, 0])
        self.notify_position(window)
        self.focus(window)
        print(f"framed {window:#x} asking for {width}x{height}+{x}+{y}: frame at {frame_x},{frame_y}", flush=True)

    def configure_request(self, event):
        request = event.configure_request
        frame = self.frames.get(request.window)
        if frame is None:
            # Not a window of ours: as it asks.
            self.x.XMoveResizeWindow(
                self.display, request.window, request.x, request.y, max(request.width, 1), max(request.height, 1)
            )
            return
        frame_x, frame_y, frame_width, frame_height = self.geometry(frame)
        _, _, width, height = self.geometry(request.window)
        if request.value_mask & CW_WIDTH:
            width = request.width
        if request.value_mask & CW_HEIGHT:
            height = request.height
        if request.value_mask & (CW_X | CW_Y):
            x = request.x if request.value_mask & CW_X else frame_x
            y = request.y if request.value_mask & CW_Y else frame_y
            frame_x, frame_y = self.frame_origin(request.window, x, y)
        self.x.XMoveResizeWindow(self.display, frame, frame_x, frame_y, width + 2 * BORDER, height + TITLE + BORDER)
        self.x.XMoveResizeWindow(self.display, request.window, BORDER, TITLE, width, height)
        self.notify_position(request.window)
        print(f"moved {request.window:#x} asking for {request.x},{request.y}: frame at {frame_x},{frame_y}", flush=True)

    def notify_position(self, window):
        """Tells the window where it is on the screen, as a window manager must once it moved
        the window's frame (ICCCM 4.1.5), for the window's own position is in its frame."""
        frame_x, frame_y, _, _ = self.geometry(self.frames[window])
        _, _, width, height = self.geometry(window)
        event = xlib.Event()
        event.configure.type = CONFIGURE_NOTIFY
        event.configure.event = event.configure.window = window
        event.configure.x, event.configure.y = frame_x + BORDER, frame_y + TITLE
        event.configure.width, event.configure.height = width, height
        self.x.XSendEvent(self.display, window, 0, STRUCTURE_NOTIFY, event)

    def unmap_notify(self, event):
        window = event.any.window
        frame = self.frames.pop(window, None)
        if frame is None:
            return
        if event.type == UNMAP_NOTIFY:
            self.set_property(window, "WM_STATE", self.atom("WM_STATE"), [WITHDRAWN_STATE, 0])
            self.x.XReparentWindow(self.display, window, self.root, 0, 0)
            self.x.XRemoveFromSaveSet(self.display, window)
        self.x.XDestroyWindow(self.display, frame)
        print(f"let go of {window:#x}", flush=True)

    def client_message(self, event):
        if event.message.message_type == self.atom("_NET_ACTIVE_WINDOW") and event.message.window in self.frames:
            self.focus(event.message.window)

    def focus(self, window):
        self.x.XRaiseWindow(self.display, self.frames[window])
        self.x.XSetInputFocus(self.display, window, REVERT_TO_POINTER_ROOT, 0)
        self.set_property(self.root, "_NET_ACTIVE_WINDOW", WINDOW, [window])


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    WindowManager().run(argv[1])


if __name__ == "__main__":
    main(sys.argv)
