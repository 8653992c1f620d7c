"""A private GNOME desktop for GUI tests: mutter, GNOME's compositor, as Wayland compositor nested
in an Xvfb that shows its whole screen, with a session bus of its own.

On Wayland a client never learns where its windows are, and bare mutter tells no other program
either. What a window is and where it is comes from the program's own protocol log
(WAYLAND_DEBUG=client, which every program started here writes to its standard error): its
toplevels and their titles, the surface that has the keyboard, and the surface-local position
of the pointer, from which a pointer moved to a known screen point gives a window's origin. The
Xvfb's screen is mutter's, pixel for pixel, and key presses and clicks into it reach mutter's
clients as real input."""

import os
import re
import shutil
import subprocess
import tempfile
import time

from . import desktop
from .desktop import SCREEN, Desktop, DesktopError, SharedDesktop, ended, give_up_waits_when, poll, stop, wait_for
from .desktop_interface import DesktopInterface
from .session_bus import SessionBus
from .xlib import XConnection


def have_mutter():
    return shutil.which("mutter") is not None and desktop.have_desktop_tools()


# What a lane needs of mutter that mutter 49 and later no longer offer: they run only as a display
# server of their own, neither nested in an X server nor as an X11 window manager.
MISSING_BACKEND = "mutter {version} offers no {option}: from mutter 49 on it runs only as a display server of its own"


def missing_backend(option):
    """Why mutter cannot run with the option (--nested, --x11), or None if it can."""
    help_text = subprocess.run(["mutter", "--help"], capture_output=True, text=True).stdout
    if option in help_text.split():
        return None
    version = subprocess.run(["mutter", "--version"], capture_output=True, text=True).stdout.split()
    return MISSING_BACKEND.format(version=version[-1] if version else "", option=option)


def mutter_settings(directory):
    """The environment that gives mutter its settings from a file in the directory, not from the
    machine's, and no animations, so that a window is where and as it will stay once it shows.
    GNOME's setting for animations is kept by GNOME Shell; bare mutter's own window effects (a
    new window grows and fades in) read only mutter's variable for them."""
    settings = os.path.join(directory, "config", "glib-2.0", "settings")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "keyfile"), "w") as keyfile:
        keyfile.write("[org/gnome/desktop/interface]\nenable-animations=false\n")
    return {
        "GSETTINGS_BACKEND": "keyfile",
        "XDG_CONFIG_HOME": os.path.join(directory, "config"),
        "MUTTER_DEBUG_DISABLE_ANIMATIONS": "1",
    }


# A line of a WAYLAND_DEBUG=client log: [time] -> object@id.request(arguments), or without the
# arrow an event; libwayland 1.23 writes object#id instead, and the event queue before the arrow.
PROTOCOL_LINE = re.compile(r"^\[\s*[\d.]+\]\s+(?:\{[^}]*\}\s+)?(->\s+)?(\w+)[@#](\d+)\.(\w+)\((.*)\)$")
OBJECT = re.compile(r"(\w+)[@#](\d+)")
NEW_OBJECT = re.compile(r"new id (\w+)[@#](\d+)")

# The spacing of the screen points that tell where windows show.
GRID_STEP = 16

# Qt draws the frame of its windows itself where the compositor draws none: 3 pixels round the
# client area, the title bar 30 pixels high, and in it the buttons, 18 pixels square, right
# aligned 8 pixels from the edge with 5 between them.
QT_FRAME = (3, 30, 3, 3)
QT_MINIMISE_BUTTON = (-(8 + 2 * (18 + 5) + 9), 15)
QT_CLOSE_BUTTON = (-(8 + 9), 15)


class Toplevel:
    """A toplevel window of a client, as its protocol log tells it."""

    def __init__(self, number, surface):
        self.id = number
        self.surface = surface
        self.title = None
        self.mapped = False
        # Whether mutter has painted the surface since it put it on its output.
        self.shown = False
        self.size = None
        # The window it is a dialog of, if any.
        self.parent = None
        # The screen position of the surface, once found, for the size it had then.
        self.origin = None


class ProtocolLog:
    """What a client's protocol log has said so far, read on as the client writes it."""

    def __init__(self, path, numbers, process):
        self.path = path
        self.process = process
        self._numbers = numbers
        self._offset = 0
        self._xdg_surfaces = {}  # xdg_surface id: wl_surface id
        self._toplevels = {}  # xdg_toplevel id: Toplevel
        self.windows = []
        self.keyboard = None  # the wl_surface id that has the keyboard
        self._on_output = set()  # the wl_surface ids that mutter has put on its output
        self._frames = {}  # wl_callback id: the wl_surface whose frame it waits for
        # The pointer's surface and its position there, with a count of the events read.
        self.pointer = (None, 0.0, 0.0)
        self.pointer_events = 0
        # How many times the client was told of the clipboard's owner.
        self.selections = 0

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                chunk = log.read()
        except FileNotFoundError:
            return
        complete = chunk.rfind(b"\n") + 1
        self._offset += complete
        for line in chunk[:complete].decode("utf-8", "replace").splitlines():
            parsed = PROTOCOL_LINE.match(line.strip())
            if parsed:
                self._take(parsed.group(1) is not None, *parsed.groups()[1:])

    def _take(self, request, interface, number, message, arguments):
        if request:
            self._take_request(interface, number, message, arguments)
        elif interface == "wl_display" and message == "delete_id" and arguments in self._toplevels:
            # A toplevel is gone once mutter has destroyed it, not when its client asks: until
            # then mutter still holds the window, and a box that is going still keeps the input
            # of its parent for itself.
            window = self._toplevels.pop(arguments)
            window.mapped = window.shown = False
        elif interface == "wl_keyboard":
            if message == "enter":
                self.keyboard = OBJECT.search(arguments).group(2)
            elif message == "leave":
                self.keyboard = None
        elif interface == "wl_data_device" and message == "selection":
            self.selections += 1
        elif interface == "wl_surface" and message in ("enter", "leave"):
            if message == "enter":
                self._on_output.add(number)
            else:
                self._on_output.discard(number)
                self._set_shown(number, False)
        elif interface == "wl_callback" and message == "done" and number in self._frames:
            # Once mutter has put a surface on its output, it tells it that a frame is done after
            # it has painted it, whenever the frame was asked for.
            surface = self._frames.pop(number)
            if surface in self._on_output:
                self._set_shown(surface, True)
        elif interface == "wl_pointer" and message in ("enter", "motion", "leave"):
            values = [value.strip() for value in arguments.split(",")]
            surface = self.pointer[0]
            if message == "enter":
                surface = OBJECT.search(values[1]).group(2)
            elif message == "leave":
                surface = None
            x, y = (float(values[-2]), float(values[-1])) if message != "leave" else (0.0, 0.0)
            self.pointer = (surface, x, y)
            self.pointer_events += 1

    def _set_shown(self, surface, shown):
        for window in self._toplevels.values():
            if window.surface == surface:
                window.shown = shown and window.mapped

    def _take_request(self, interface, number, message, arguments):
        if interface == "xdg_wm_base" and message == "get_xdg_surface":
            self._xdg_surfaces[NEW_OBJECT.search(arguments).group(2)] = OBJECT.findall(arguments)[-1][1]
        elif interface == "xdg_surface" and message == "get_toplevel":
            window = Toplevel(next(self._numbers), self._xdg_surfaces.get(number))
            self._toplevels[NEW_OBJECT.search(arguments).group(2)] = window
            self.windows.append(window)
        elif interface == "xdg_toplevel" and number in self._toplevels:
            window = self._toplevels[number]
            if message == "set_title":
                window.title = arguments.strip('"')
            elif message == "set_parent":
                parent = OBJECT.search(arguments)
                window.parent = parent and self._toplevels.get(parent.group(2))
        elif interface == "xdg_surface" and message == "set_window_geometry":
            for window in self._toplevels.values():
                if self._xdg_surfaces.get(number) == window.surface:
                    window.size = tuple(int(value) for value in arguments.split(","))[2:]
        elif interface == "wl_surface" and message == "frame":
            self._frames[NEW_OBJECT.search(arguments).group(2)] = number
        elif interface == "wl_surface" and message == "attach":
            for window in self._toplevels.values():
                if window.surface == number:
                    window.mapped = not arguments.startswith("nil")
                    window.shown = window.shown and window.mapped


def _near(colour, other):
    """Whether two colours differ by no more than the noise with which mutter dithers the
    gradient of its background, which changes each time it paints a part anew."""
    return max(abs(a - b) for a, b in zip(colour, other)) <= 4


def _located(window):
    """Whether the window's origin was found for the size it has."""
    return window.origin is not None and window.origin[1] == window.size


def _apart(point, other, distance):
    return max(abs(point[0] - other[0]), abs(point[1] - other[1])) > distance


def _inside(point, rectangles):
    return any(x <= point[0] < x + width and y <= point[1] < y + height for x, y, width, height in rectangles)


class MutterWaylandDesktop(SharedDesktop):
    """mutter as a Wayland compositor nested in a private Xvfb of the screen's size, on a session
    bus of its own, with its Xwayland for the clipboard. Windows are numbers this desktop gives
    the toplevels it reads of in the programs' protocol logs."""

    unsupported = {
        **desktop.WAYLAND_UNSUPPORTED,
        "allowed_actions": "the compositor draws no frame here; Qt draws its own",
        "motif_hints": "a Wayland client cannot ask for its frame's buttons",
        "app_id": "bare mutter tells no other program a window's app_id",
        "transient_for": "bare mutter tells no other program a window's parent; the client's own protocol log does",
        "minimise_and_restore": "bare mutter has no task bar or window list to bring a minimised window back",
        "resize": "bare mutter has no way for another program to resize a window",
        "set_selection": "the clipboard goes through mutter's Xwayland; its primary selection is not the tests' to set",
        "add_panel": "bare mutter has no panel, and a Wayland client cannot make one",
    }

    def __init__(self, log_dir=None, screen=SCREEN):
        super().__init__(log_dir, screen)
        self.compositor_log = os.path.join(self.log_dir, "mutter.log")
        self._logs = []
        self._numbers = iter(range(1, 1 << 30))
        # How many programs started without a standard error have one in the log folder.
        self._programs_logged = 0

    # How the compositor is stopped once the tests are done with it.
    _stop_compositor = staticmethod(stop)

    def _start_nested(self, name):
        """Starts the X server that the compositor called name shows its output in, and its
        session bus; makes its runtime directory."""
        self._xvfb = desktop.Xvfb(self.screen)
        number = self._xvfb.number
        self._forget_checks.append(give_up_waits_when(ended(self._xvfb.process, f"the X server of display :{number}")))
        self.x_env = dict(os.environ, DISPLAY=f":{number}")
        self.x_env.pop("WAYLAND_DISPLAY", None)
        self.session_bus = SessionBus(self.x_env).__enter__()
        self.runtime = tempfile.mkdtemp(prefix=f"cantor-{name}-")

    def _start(self):
        self._start_nested("mutter")
        socket = "cantor-mutter"
        with open(self.compositor_log, "w") as log:
            self._compositor = subprocess.Popen(
                ["mutter", "--wayland", "--nested", f"--wayland-display={socket}"],
                env=dict(
                    self.session_bus.env,
                    **mutter_settings(self.runtime),
                    XDG_RUNTIME_DIR=self.runtime,
                    MUTTER_DEBUG_DUMMY_MODE_SPECS="{}x{}".format(*self.screen),
                ),
                stdin=subprocess.DEVNULL,
                stdout=log,
                stderr=subprocess.STDOUT,
            )
        self._forget_checks.append(
            give_up_waits_when(ended(self._compositor, f"mutter (its output: {self.compositor_log})"))
        )
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, socket)), 30, "mutter's Wayland socket")
        # mutter picks the number of its Xwayland display itself, and names it in its output.
        xwayland = wait_for(
            self._xwayland_display, 30, f"mutter's Xwayland display (its output: {self.compositor_log})"
        )
        authority = wait_for(
            lambda: next(
                (
                    os.path.join(self.runtime, name)
                    for name in os.listdir(self.runtime)
                    if name.startswith(".mutter-Xwaylandauth")
                ),
                None,
            ),
            30,
            "mutter's Xwayland authority file",
        )
        self.xwayland_env = dict(os.environ, DISPLAY=xwayland, XAUTHORITY=authority)
        self.env = {
            key: value for key, value in self.session_bus.env.items() if key not in ("DISPLAY", "WAYLAND_SOCKET")
        }
        self.env.update(
            WAYLAND_DISPLAY=os.path.join(self.runtime, socket), QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client"
        )
        # The X server gives the keys to the window under the pointer, mutter's, which covers
        # the screen. Once it shows, and mutter has painted its background, where windows will
        # show is known.
        wait_for(
            lambda: re.search(
                r"^\s+0x[0-9a-f]+ \"mutter\": \(\)\s+{}x{}\+0\+0".format(*self.screen),
                self._x_query(["xwininfo", "-root", "-children"]),
                re.MULTILINE,
            ),
            30,
            "mutter's window in the X server",
        )
        self._x = XConnection(self.x_env["DISPLAY"])
        self._background, self._background_pointer = self._read_background()

    def _steady_grid(self):
        first = self._grid()
        return first if self._grid() == first else None

    def _read_background(self):
        """The screen's grid once mutter has painted its background, and the point of the pointer
        that mutter draws into it. mutter draws the pointer where it last saw the X server's, at
        first in the screen's corner: the pointer is moved near a point of the grid, and the grid
        read once mutter shows it there."""

        def painted():
            grid = self._steady_grid()
            return grid if grid and len(set(grid.values())) > 1 else None

        first = wait_for(painted, 30, "mutter's background")
        # A point of the grid one step in from its bottom right corner, on a screen of any size.
        corner = max(first)
        point = (corner[0] - GRID_STEP, corner[1] - GRID_STEP)
        # The arrow's tip is its hot spot, and the arrow covers the point a little below and right.
        self._x.move_pointer(point[0] - 2, point[1] - 4)

        def with_the_pointer():
            grid = self._steady_grid()
            return grid if grid and not _near(grid[point], first[point]) else None

        return wait_for(with_the_pointer, 30, "mutter to draw the pointer where the X server has it"), point

    def _xwayland_display(self):
        with open(self.compositor_log, errors="replace") as log:
            found = re.search(r"Using public X11 display (:\d+)", log.read())
        return found and found.group(1)

    def _stop(self):
        if getattr(self, "_x", None):
            self._x.close()
        if getattr(self, "_compositor", None):
            self._stop_compositor(self._compositor)
        if self.session_bus:
            self.session_bus.__exit__(None, None, None)
        if getattr(self, "_xvfb", None):
            self._xvfb.stop()
        if getattr(self, "runtime", None):
            shutil.rmtree(self.runtime, ignore_errors=True)

    def save_evidence(self, directory):
        """Saves the screen, the windows as this desktop knows them, and the compositor's output."""
        os.makedirs(directory, exist_ok=True)
        screen = os.path.join(directory, "screen.png")
        windows = os.path.join(directory, "windows.txt")
        compositor_log = os.path.join(directory, os.path.basename(self.compositor_log))
        self.screenshot(screen)
        with open(windows, "w") as out:
            out.writelines(f"{line}\n" for line in self._window_lines())
        shutil.copyfile(self.compositor_log, compositor_log)
        return [path for path in (screen, windows, compositor_log) if os.path.exists(path)]

    def _window_lines(self):
        """The windows as the programs' protocol logs give them, and the focus."""
        yield f"focus: {self.focused_window()}"
        for window in self._windows():
            yield (
                f"{window.id}: {window.title!r} mapped={window.mapped} shown={window.shown} size={window.size}"
                f" origin={window.origin}"
            )

    # Running programs and commands on this desktop.

    def start(self, argv, **kwargs):
        """Starts a program on this desktop. The windows of one whose standard error is a file,
        which its protocol log goes to, are found; so are those of one started without a
        standard error of its own, which gets a file in the log folder. Others (the clipboard's
        owner) have none."""
        if kwargs.get("stderr") is None:
            self._programs_logged += 1
            name = f"{self._programs_logged}-{os.path.basename(argv[0])}.stderr"
            with open(os.path.join(self.log_dir, name), "wb") as stderr:
                return self.start(argv, **dict(kwargs, stderr=stderr))
        path = getattr(kwargs.get("stderr"), "name", None)
        if not isinstance(path, str):
            return super().start(argv, **kwargs)
        env = dict(kwargs.pop("env", self.env), WAYLAND_DEBUG="client")
        process = subprocess.Popen(argv, env=env, **kwargs)
        self._logs.append(ProtocolLog(path, self._numbers, process))
        return process

    def _x_query(self, argv, env=None):
        result = subprocess.run(argv, env=env or self.x_env, capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else ""

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.x_env, check=True, capture_output=True)

    # Windows.

    def _live_logs(self):
        """The logs of the programs still running, which alone have windows, read on."""
        self._logs = [log for log in self._logs if log.process.poll() is None]
        for log in self._logs:
            log.read()
        return self._logs

    def _windows(self):
        return [window for log in self._live_logs() for window in log.windows]

    def _window(self, window):
        found = next((each for each in self._windows() if each.id == window), None)
        if found is None:
            raise DesktopError(f"no window {window}")
        return found

    def find_windows(self, title):
        return [window.id for window in self._windows() if window.title == title and window.shown and window.size]

    def wait_window(self, title, timeout=20):
        return wait_for(lambda: (self.find_windows(title) or [None])[0], timeout, f"window '{title}'")

    def focused_window(self):
        for log in self._live_logs():
            found = next(
                (window.id for window in log.windows if window.mapped and window.surface == log.keyboard), None
            )
            if found is not None:
                return found
        return None

    def title_of(self, window):
        return self._window(window).title

    def frame_geometry(self, window):
        """(x, y, width, height) of the window with the frame Qt draws round it."""
        found = self._window(window)
        x, y = self._origin(found)
        return (x, y, *found.size)

    def geometry(self, window):
        x, y, width, height = self.frame_geometry(window)
        left, top, right, bottom = QT_FRAME
        return x + left, y + top, width - left - right, height - top - bottom

    # Where a window is: the pointer moved onto it, and the position the client is told.

    def _grid(self, step=GRID_STEP):
        """The colours of the screen at the points of a grid, by point."""
        width, height = self.screen
        raw = self.capture(0, 0, width, height)
        return {
            (x, y): desktop.pixel(raw, width, x, y)
            for y in range(step // 2, height, step)
            for x in range(step // 2, width, step)
        }

    def _origin(self, window):
        if _located(window):
            return window.origin[0]
        timeout = 20
        deadline = time.monotonic() + timeout
        return wait_for(
            lambda: self._search(window, deadline), timeout, f"window {window.id} ('{window.title}') on the screen"
        )

    def _search(self, window, deadline):
        """The window's origin, from probes of the points where windows show; None if none of
        them is the window, if windows have gone from some of them meanwhile, or once the
        deadline (of time.monotonic) has passed."""
        clear, shown = self._shown_points()
        parking = next(
            (point for point in clear if all(_apart(point, other, 48) for other in shown)),
            None,
        )
        # One point in each cell of half the window's size first, so that few probes of the
        # windows around it find it wherever it lies.
        width, height = window.size
        cells = set()
        first, rest = [], []
        for point in shown:
            cell = (point[0] // max(1, width // 2), point[1] // max(1, height // 2))
            (rest if cell in cells else first).append(point)
            cells.add(cell)
        # Points over windows found before come last, nearest first to the middle of the
        # window's parent, where mutter puts a modal dialog: mutter tells a window whose modal
        # dialog is open nothing of the pointer, so each probe of it waits in vain.
        found = [
            (*other.origin[0], *other.size)
            for other in self._windows()
            if other is not window and other.shown and _located(other)
        ]
        middle = None
        if window.parent and _located(window.parent):
            (x, y), (parent_width, parent_height) = window.parent.origin
            middle = (x + parent_width // 2, y + parent_height // 2)

        def order(item):
            index, point = item
            if not _inside(point, found):
                return (False, 0, index)
            return (True, abs(point[0] - middle[0]) + abs(point[1] - middle[1]) if middle else 0, index)

        unprobed = [point for _, point in sorted(enumerate(first + rest), key=order)]
        # A window that came after this one lies over it, as mutter stacks a dialog over its
        # parent; the points that such a window covers are tried last.
        found_over = []
        while unprobed and time.monotonic() < deadline:
            point = next((point for point in unprobed if not _inside(point, found_over)), unprobed[0])
            unprobed.remove(point)
            probed = self._probe(point, parking)
            if probed is None:
                # A new dialog can show at the screen's corner for a moment before mutter puts it
                # over its parent: the points it left show nothing now, and each probe of them
                # would wait in vain.
                still = set(self._shown_points()[1])
                if any(other not in still for other in unprobed if _apart(other, point, 40)):
                    return None
                continue
            other, origin = probed
            other.origin = (origin, other.size)
            if other is window:
                return origin
            if other.id > window.id:
                found_over.append((*origin, *other.size))
        return None

    def _shown_points(self):
        """The points of the grid away from the pointer that mutter draws, and those of them
        where some window shows, once the screen stands still."""
        now = wait_for(self._steady_grid, 10, "the screen to stand still")
        pointers = (self._pointer(), self._background_pointer)
        clear = [point for point in now if all(_apart(point, pointer, 40) for pointer in pointers)]
        return clear, [point for point in clear if not _near(now[point], self._background[point])]

    def _pointer(self):
        out = self._x_query(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values.get("X", -1)), int(values.get("Y", -1))

    def _pointer_state(self):
        return [(log, log.pointer_events) for log in self._live_logs()]

    def _probe(self, point, parking=None):
        """The window under the screen point and its origin, from where the client is told the
        pointer is once it moves there; None if no client is told. mutter tells the window of an
        attached modal dialog only that the pointer comes and goes, not how it moves over it: so
        the pointer goes to the parking point, where no window is, first, if there is one."""
        if parking:
            self._x.move_pointer(*parking)
            wait_for(
                lambda: all(log.pointer[0] is None for log in self._live_logs()),
                5,
                f"the pointer to leave the windows for {parking}",
            )
        before = dict(self._pointer_state())
        self._x.move_pointer(*point)
        # A move from one window to another tells the client of the leaving first.
        moved = poll(
            lambda: [
                log
                for log, count in self._pointer_state()
                if count != before.get(log, 0) and log.pointer[0] is not None
            ],
            bool,
            5,
        )
        if not moved:
            return None
        log = moved[0]
        surface, x, y = log.pointer
        window = next((each for each in log.windows if each.mapped and each.surface == surface), None)
        if window is None or window.size is None or not (x.is_integer() and y.is_integer()):
            return None
        return window, (point[0] - int(x), point[1] - int(y))

    def _frame_point(self, window, offset):
        """The screen point at (dx, dy) from the frame's top right corner."""
        x, y, width, _ = self.frame_geometry(window)
        return x + width + offset[0], y + offset[1]

    def request_focus(self, window):
        """Clicks the window's title bar, which asks mutter for the focus on it."""
        _, _, width, _ = self.frame_geometry(window)
        self.click(*self._frame_point(window, (-width // 2, QT_FRAME[1] // 2)))

    def activate(self, window):
        if self.focused_window() != window:
            self.request_focus(window)
        wait_for(lambda: self.focused_window() == window, 10, f"the keyboard focus on window {window}")

    def minimise(self, window):
        """Clicks the minimise button of the frame Qt draws."""
        self.click(*self._frame_point(window, QT_MINIMISE_BUTTON))

    def request_close(self, window):
        """Clicks the close button of the frame Qt draws."""
        self.click(*self._frame_point(window, QT_CLOSE_BUTTON))

    # Input, as a user gives it: into the X server, whose window mutter reads it from.

    def key(self, *keys):
        self._xdotool("key", "--delay", "40", *keys)

    def type_text(self, text):
        self._xdotool("type", "--delay", "30", "--", text)

    def click(self, x, y, button=1, modifiers=()):
        self._x.move_pointer(x, y)
        hold = ["keydown", "+".join(modifiers)] if modifiers else []
        release = ["keyup", "+".join(modifiers)] if modifiers else []
        self._xdotool(*hold, "click", str(button), *release)

    def press(self, x, y):
        self.move_pointer(x, y)
        self._xdotool("mousedown", "1")

    def move_pointer(self, x, y):
        # In steps, so that a window under the way sees the pointer pass.
        start_x, start_y = self._pointer()
        steps = 8
        for step in range(1, steps + 1):
            self._x.move_pointer(start_x + (x - start_x) * step // steps, start_y + (y - start_y) * step // steps)

    def release(self):
        self._xdotool("mouseup", "1")

    def paste(self, *then):
        self.key("ctrl+v", *then)

    # The clipboard, through mutter's Xwayland, which shares it with the Wayland clients.

    def clipboard(self, exact=False):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.xwayland_env, capture_output=True)
        if result.returncode != 0:
            return ""
        text = result.stdout.decode("utf-8")
        return text if exact else text.replace("\r\n", "\n")

    def set_clipboard(self, text):
        """Puts the text on the clipboard through mutter's Xwayland, and waits until the program
        with the keyboard focus has been told of it: a Ctrl+V before that pastes the old text."""
        told = {log: log.selections for log in self._live_logs() if log.keyboard is not None}
        self._offer(
            "clipboard",
            ["xclip", "-quiet", "-selection", "clipboard", "-i"],
            text,
            lambda: self.clipboard(exact=True) == text,
            env=self.xwayland_env,
        )
        wait_for(
            lambda: all(log.selections > count for log, count in told.items() if log in self._live_logs()),
            10,
            "the focused program to be told of the new clipboard",
        )

    # What the screen shows.

    def capture(self, x, y, width, height):
        return desktop.capture_screen(self.x_env, x, y, width, height)

    def device_capture(self, x, y, width, height):
        """The screen's device pixels: at scale 1, its positions."""
        return self.capture(x, y, width, height)

    def screenshot(self, path, area=None):
        desktop.screenshot(self.x_env, path, area)


class MutterX11Desktop(Desktop):
    """The X desktop with mutter for its window manager and compositor instead of openbox, as
    GNOME runs on X11, with a session bus of its own."""

    unsupported = {
        **Desktop.unsupported,
        "cover": desktop.COMPOSITED,
    }
    cover = DesktopInterface.cover

    def _start_window_manager(self):
        self.runtime = tempfile.mkdtemp(prefix="cantor-desktop-")
        # The bus's services (the accessibility bus among them) share the session's runtime
        # folder.
        self.session_bus = SessionBus(dict(self.env, XDG_RUNTIME_DIR=self.runtime)).__enter__()
        self._wm = self._run_compositor(self.session_bus.env)
        self._wait_for_window_manager()
        self._background = self._painted_background()

    def _run_compositor(self, env):
        """Starts the window manager in the desktop's bus and runtime folder (env)."""
        return self._run_window_manager(
            ["mutter", "--x11", "--replace", "--sm-disable"], dict(env, **mutter_settings(self.runtime))
        )

    def _painted_background(self):
        """The screen as mutter paints it with no window on it: its background's gradient."""
        width, height = self.screen

        def painted():
            # The screen is black before mutter has painted it.
            first = self.capture(0, 0, width, height)
            return (
                first if first != first[:3] * (width * height) and self.capture(0, 0, width, height) == first else None
            )

        return wait_for(painted, 30, "mutter's background")

    def wait_window(self, title, timeout=20):
        """Waits for a window of that title to be managed and shown on the screen: mutter shows
        a window once it has painted it, a while after it took it in."""
        window = super().wait_window(title, timeout)
        wait_for(lambda: self._shows(window), timeout, f"mutter to show window '{title}'")
        return window

    def _shows(self, window):
        """Whether the screen shows the window: most of its client area differs from the
        background, and it stands still."""
        x, y, width, height = self.geometry(window)
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + width, self.screen[0]), min(y + height, self.screen[1])
        if right <= left or bottom <= top:
            return False
        now = self.capture(left, top, right - left, bottom - top)
        if self.capture(left, top, right - left, bottom - top) != now:
            return False
        row = self.screen[0] * 3
        background = b"".join(
            self._background[line * row + left * 3 : line * row + right * 3] for line in range(top, bottom)
        )
        changed = sum(1 for i in range(0, len(now), 3) if not _near(now[i : i + 3], background[i : i + 3]))
        return changed * 3 > len(now) // 2

    def _window_manager_started(self):
        """Whether mutter has named itself on the screen, which it does once it manages it."""
        check = self._query(["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"])
        _, found, window = check.partition("window id # ")
        return bool(found) and "_MUTTER_VERSION" in self._query(["xprop", "-id", window.strip()])

    def _stop(self):
        super()._stop()
        if self.session_bus:
            self.session_bus.__exit__(None, None, None)
        if getattr(self, "runtime", None):
            shutil.rmtree(self.runtime, ignore_errors=True)
