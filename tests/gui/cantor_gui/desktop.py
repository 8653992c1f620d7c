"""A private X desktop for GUI tests: Xvfb with the openbox window manager, and the means to
drive a program in it as a user would (real key presses and clicks through XTEST) and to read
back what it shows (screen pixels, the clipboard)."""

import contextlib
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from . import xlib
from .desktop_interface import DesktopInterface

SCREEN = (1280, 1024)
PANEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "x_panel.py")
FRAMING_WM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "framing_wm.py")


# The bits of the Motif hints after the first, ALL, which turns the others into exceptions.
MOTIF_FUNCTIONS = ("RESIZE", "MOVE", "MINIMIZE", "MAXIMIZE", "CLOSE")
MOTIF_DECORATIONS = ("BORDER", "RESIZEH", "TITLE", "MENU", "MINIMIZE", "MAXIMIZE")


def _motif_bits(value, names):
    named = {name for bit, name in enumerate(names, 1) if value & (1 << bit)}
    return set(names) - named if value & 1 else named


class DesktopError(RuntimeError):
    pass


# What makes every wait hopeless: checks that each give the reason no wait can succeed any more
# (the program under test has ended, the desktop's display server has gone), or None.
_hopeless = []
# How long a wait goes on once it is hopeless: a program's window goes a moment after it.
GRACE = 1.0


def give_up_waits_when(check):
    """Ends every wait at once, with check's reason, when check() gives one; until the returned
    function is called."""
    _hopeless.append(check)

    def forget():
        if check in _hopeless:
            _hopeless.remove(check)

    return forget


def ended(process, name):
    """A check for give_up_waits_when: how the process ended, or None while it runs."""

    def check():
        code = process.poll()
        if code is None:
            return None
        if code < 0:
            return f"{name} was killed by {signal.Signals(-code).name}"
        return f"{name} exited with code {code}"

    return check


def _hopeless_reason():
    return next((reason for reason in (check() for check in list(_hopeless)) if reason), None)


def poll(read, done, timeout, interval=0.05):
    """Reads until done(value) holds or the timeout has passed; returns the last value read. Once
    a check of give_up_waits_when gives its reason, the wait raises DesktopError with the reason
    instead, after at most GRACE seconds more."""
    deadline = time.monotonic() + timeout
    reason = None
    while True:
        try:
            value = read()
        except Exception as error:
            reason = reason or _hopeless_reason()
            if reason:
                raise DesktopError(f"stopped waiting: {reason}") from error
            raise
        if done(value):
            return value
        if reason is None:
            reason = _hopeless_reason()
            if reason:
                deadline = min(deadline, time.monotonic() + GRACE)
        if time.monotonic() >= deadline:
            if reason:
                raise DesktopError(f"stopped waiting: {reason}")
            return value
        time.sleep(interval)


def wait_for(predicate, timeout, what):
    result = poll(predicate, bool, timeout)
    if not result:
        raise DesktopError(f"timed out after {timeout} s waiting for {what}")
    return result


# Why a compositing desktop leaves the covering of a window out, and what no Wayland desktop
# offers, the same on each.
COMPOSITED = "the compositor keeps each window's picture, so a window laid over it asks nothing of the program"
WAYLAND_UNSUPPORTED = {
    "frame_origin": "a Wayland client cannot place its window; the compositor does",
    "icon_sizes": "a Wayland window has no icon of its own; its app_id names the desktop entry that gives one",
    "window_class": "a Wayland window has no WM_CLASS; its app_id names its desktop entry",
    "cover": COMPOSITED,
}


class SharedDesktop(DesktopInterface, shared=True):
    """What every desktop does alike, whatever its window system: a screen of the size (width,
    height), a folder for its servers' output (a temporary one unless given), a start that stops
    what it started when it fails, the programs it starts, and the waits on its windows. A
    desktop starts its servers in _start, each with a give_up_waits_when check kept in
    _forget_checks, and stops them in _stop; it has self.env for its programs."""

    # The colour the screen shows where no window has painted: an X server's root window is
    # black.
    background = (0, 0, 0)
    # The desktop's own session bus (a session_bus.SessionBus), where its window manager or
    # compositor runs, if it has one.
    session_bus = None

    def __init__(self, log_dir=None, screen=SCREEN):
        self.screen = screen
        self._temporary = None if log_dir else tempfile.TemporaryDirectory()
        self.log_dir = log_dir or self._temporary.name
        os.makedirs(self.log_dir, exist_ok=True)
        self._forget_checks = []
        # The programs that offer a selection (the clipboard, the primary) to the tests.
        self._offers = {}

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for forget in self._forget_checks:
            forget()
        self._forget_checks = []
        for owner in self._offers.values():
            stop(owner)
        self._offers = {}
        self._stop()
        if self._temporary:
            self._temporary.cleanup()
        return False

    def start(self, argv, **kwargs):
        """Starts a program on this desktop; returns its Popen."""
        return subprocess.Popen(argv, env=kwargs.pop("env", self.env), **kwargs)

    def _offer(self, selection, argv, text, held, env=None):
        """Starts argv, which offers the text it reads as the selection until it is stopped or
        another program takes it, in place of the one that offered it before; waits until held()
        says that the selection gives the text back. The one before goes only then: gone first,
        it would leave mutter's clipboard manager offering its text again, at any moment."""
        previous = self._offers.pop(selection, None)
        owner = self._offers[selection] = self.start(
            argv, env=env or self.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        owner.stdin.write(text.encode("utf-8"))
        owner.stdin.close()
        wait_for(held, 10, f"the {selection} to hold the text copied")
        if previous:
            stop(previous)

    def wait_focused_window(self, title, timeout=20):
        """Waits for a window of that title to appear and take the keyboard focus by itself, as a
        dialog does; keys pressed before that would go elsewhere."""
        window = self.wait_window(title, timeout)
        wait_for(lambda: self.focused_window() == window, timeout, f"the keyboard focus on '{title}'")
        return window

    def wait_no_window(self, title, timeout=10):
        wait_for(lambda: not self.find_windows(title), timeout, f"window '{title}' to go")


class Desktop(SharedDesktop):
    """Starts Xvfb on a free display (or on the display number given) and openbox on it, with a
    screen of the size (width, height); stops both on exit. The window manager's output goes to
    wm.log in log_dir (a temporary directory unless given)."""

    unsupported = {
        "app_id": "an X window has no app_id; that is how a Wayland window names its desktop entry",
    }

    def __init__(self, log_dir=None, screen=SCREEN, display=None):
        super().__init__(log_dir, screen)
        self.display = display
        self.wm_log = os.path.join(self.log_dir, "wm.log")

    def _start(self):
        # The panels along the screen's edge.
        self._panels = []
        self._xvfb = Xvfb(self.screen, self.display)
        number = self._xvfb.number
        self._forget_checks.append(give_up_waits_when(ended(self._xvfb.process, f"the X server of display :{number}")))
        self.env = dict(os.environ, DISPLAY=f":{number}")
        self.env.pop("WAYLAND_DISPLAY", None)
        self._start_window_manager()

    def _start_window_manager(self):
        """Starts openbox, and waits until it acts on what clients and keys ask of it."""
        self._wm_started = os.path.join(self.log_dir, "wm-started")
        if os.path.exists(self._wm_started):
            os.remove(self._wm_started)
        self._wm = self._run_window_manager(
            [
                "openbox",
                "--sm-disable",
                "--debug",
                "--debug-focus",
                "--startup",
                f"touch {shlex.quote(self._wm_started)}",
            ],
            self.env,
        )
        self._wait_for_window_manager()

    def _run_window_manager(self, argv, env):
        """Starts the window manager, its output going to wm.log; a wait gives up once it ends."""
        with open(self.wm_log, "w") as log:
            process = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT)
        self._forget_checks.append(
            give_up_waits_when(ended(process, f"the window manager (its output: {self.wm_log})"))
        )
        return process

    def _window_manager_started(self):
        """Whether openbox has run its --startup command, which it does once its event loop runs."""
        return os.path.exists(self._wm_started)

    def _wait_for_window_manager(self):
        """Waits until the window manager has started and acts on its key bindings.

        openbox claims the screen early, then reads its configuration and takes its key grabs,
        and what clients ask of it before its event loop runs is lost: its --startup command
        marks the end of that. The first key pressed through XTEST then changes the keyboard
        mapping, after which the window manager drops and takes again all its key grabs; a key
        that comes in between reaches the focused window, and Alt+F4 closes nothing. So one
        harmless key is pressed here, with a desktop switch asked for in the same request
        stream: the window manager handles its events in order, so once it has switched, it
        holds its key bindings again. The request is made again each second until the switch
        shows: mutter names itself on the screen before it has made its desktops, and drops a
        switch to one it does not have yet."""

        def wm_check():
            if self._wm.poll() is not None:
                raise DesktopError(f"the window manager ended with {self._wm.returncode}; its output: {self.wm_log}")
            return self._window_manager_started()

        wait_for(wm_check, 20, f"the window manager (its output: {self.wm_log})")
        for desktop in (1, 0):
            asked = None

            def switched():
                nonlocal asked
                if self._query(["xdotool", "get_desktop"]).strip() == str(desktop):
                    return True
                if asked is None or time.monotonic() - asked >= 1:
                    self.xdotool("key", "shift", "set_desktop", str(desktop))
                    asked = time.monotonic()
                return False

            wait_for(
                switched,
                20,
                f"the window manager to switch to desktop {desktop} (its output: {self.wm_log})",
            )

    def _stop(self):
        for process in (*getattr(self, "_panels", ()), getattr(self, "_wm", None)):
            if process is not None:
                stop(process)
        if getattr(self, "_xvfb", None):
            self._xvfb.stop()

    def save_evidence(self, directory):
        """Saves what the desktop shows and knows into the directory: the screen, the X window
        tree with the focus, and the window manager's output so far; returns their paths."""
        os.makedirs(directory, exist_ok=True)
        screen = os.path.join(directory, "screen.png")
        windows = os.path.join(directory, "windows.txt")
        wm_log = os.path.join(directory, "wm.log")
        subprocess.run(["import", "-silent", "-window", "root", screen], env=self.env, capture_output=True)
        with open(windows, "w") as out:
            out.write(f"focus: {self.focused_window()}\nactive: {self.active_window()}\n")
            out.write(self._query(["xwininfo", "-root", "-tree"]))
        shutil.copyfile(self.wm_log, wm_log)
        return [path for path in (screen, windows, wm_log) if os.path.exists(path)]

    # Running programs and commands on this display.

    def _query(self, argv):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else ""

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True)

    # Windows.

    def find_windows(self, title):
        """The ids of the visible windows whose title is exactly `title`."""
        out = self._query(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"])
        return [int(line) for line in out.split()]

    def managed(self, window):
        """Whether the window manager has taken the window in: it set its ICCCM state and the
        frame it put around it. Before that the window may still move, and its frame is unknown."""
        state = self._query(["xprop", "-id", str(window), "WM_STATE", "_NET_FRAME_EXTENTS"])
        return "window state: Normal" in state and "_NET_FRAME_EXTENTS(CARDINAL)" in state

    def wait_window(self, title, timeout=20):
        """Waits for a window of that title to be shown and managed; returns its id."""

        def shown():
            return next((window for window in self.find_windows(title) if self.managed(window)), None)

        return wait_for(shown, timeout, f"window '{title}' shown and managed")

    def focused_window(self):
        out = self._query(["xdotool", "getwindowfocus"]).strip()
        return int(out) if out else None

    def active_window(self):
        out = self._query(["xdotool", "getactivewindow"]).strip()
        return int(out) if out else None

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self._query(["xwininfo", "-id", str(window)])
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            return (
                int(values["Absolute upper-left X"]),
                int(values["Absolute upper-left Y"]),
                int(values["Width"]),
                int(values["Height"]),
            )
        except KeyError as missing:
            raise DesktopError(f"no geometry for window {window}") from missing

    def frame_extents(self, window):
        """(left, right, top, bottom): the widths of the frame the window manager put around the
        window, from _NET_FRAME_EXTENTS; zeros for a window without one."""
        out = self._query(["xprop", "-id", str(window), "-notype", "_NET_FRAME_EXTENTS"])
        _, _, values = out.partition("=")
        try:
            left, right, top, bottom = (int(value) for value in values.split(","))
        except ValueError:
            return 0, 0, 0, 0
        return left, right, top, bottom

    def frame_geometry(self, window):
        """(x, y, width, height) of the window's outer frame on the screen."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def frame_origin(self, window):
        """The screen position of the window's outer frame, as the window manager placed it."""
        x, y, _, _ = self.frame_geometry(window)
        return x, y

    def allowed_actions(self, window):
        """What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS,
        without the prefix): MOVE, RESIZE, MINIMIZE, MAXIMIZE_HORZ, CLOSE and so on."""
        out = self._query(["xprop", "-id", str(window), "-notype", "_NET_WM_ALLOWED_ACTIONS"])
        _, _, values = out.partition("=")
        return {value.strip().removeprefix("_NET_WM_ACTION_") for value in values.split(",") if value.strip()}

    def motif_hints(self, window):
        """(functions, decorations): what the window asks its frame to offer, from its Motif hints
        (_MOTIF_WM_HINTS), as sets of names; a window without them asks for all."""
        out = self._query(["xprop", "-id", str(window), "-notype", "_MOTIF_WM_HINTS"])
        _, _, values = out.partition("=")
        try:
            flags, functions, decorations = (int(value, 0) for value in values.split(",")[:3])
        except ValueError:
            flags = functions = decorations = 0
        return (
            _motif_bits(functions if flags & 1 else 1, MOTIF_FUNCTIONS),
            _motif_bits(decorations if flags & 2 else 1, MOTIF_DECORATIONS),
        )

    def window_class(self, window):
        """The class part of the window's WM_CLASS, by which a dock finds its desktop entry."""
        out = self._query(["xprop", "-id", str(window), "-notype", "WM_CLASS"])
        _, _, values = out.partition("=")
        names = [value.strip().strip('"') for value in values.split(",")]
        return names[1] if len(names) == 2 else None

    def icon_sizes(self, window):
        """(width, height) of each image of the window's icon, from _NET_WM_ICON."""
        # xprop reads 250000 bytes of a property unless told otherwise; icons are larger.
        out = self._query(
            ["xprop", "-id", str(window), "-len", "100000000", "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"]
        )
        _, _, values = out.partition("=")
        try:
            numbers = [int(value) for value in values.replace(",", " ").split()]
        except ValueError:
            return []
        sizes = []
        index = 0
        while index + 1 < len(numbers):
            width, height = numbers[index], numbers[index + 1]
            sizes.append((width, height))
            index += 2 + width * height
        return sizes

    def title_of(self, window):
        return self._query(["xdotool", "getwindowname", str(window)]).strip()

    def transient_for(self, window):
        """The window that the window is a transient of (WM_TRANSIENT_FOR), or None."""
        out = self._query(["xprop", "-id", str(window), "-notype", "WM_TRANSIENT_FOR"])
        _, found, value = out.partition("window id # ")
        return int(value.split()[0], 16) if found else None

    def minimise(self, window):
        """Minimises the window, as its frame's button would, and waits until it is."""
        self.xdotool("windowminimize", "--sync", str(window))

    def minimise_and_restore(self, window):
        self.minimise(window)
        self.activate(window)

    def request_close(self, window):
        """Sends the window WM_DELETE_WINDOW, as the window manager does when the user clicks its
        close button; the program has it before any key pressed after."""
        connection = xlib.XConnection(self.env["DISPLAY"])
        try:
            connection.send_delete_window(window)
        finally:
            connection.close()

    def resize(self, window, width, height):
        """Sets the size of the window's client area, as dragging its frame would."""
        self.xdotool("windowsize", "--sync", str(window), str(width), str(height))

    def cover(self, x, y, width=400, height=300):
        """Shows another window, its frame's corner at a screen position and its client area of
        that size, until the screen shows it; then closes it again."""
        # One colour all over, text and button too, so that the screen shows when it is there.
        colour = (255, 0, 255)
        other = self.start(
            [
                "xmessage",
                "-geometry",
                f"{width}x{height}+{x}+{y}",
                "-bg",
                "#ff00ff",
                "-fg",
                "#ff00ff",
                "-xrm",
                "*borderColor: #ff00ff",
                "covering",
            ]
        )
        try:
            window = self.wait_window("xmessage")
            wait_for(
                lambda: colours(self.capture(*self.geometry(window))) == {colour},
                20,
                "the covering window on the screen",
            )
        finally:
            other.terminate()
            other.wait()
        self.wait_no_window("xmessage")

    # Input, as a user gives it.

    def activate(self, window):
        """Activates the window and waits until it has the keyboard focus: on a busy machine the
        window manager's activation can come well before the X focus, and keys pressed in
        between go nowhere."""
        self.xdotool("windowactivate", "--sync", str(window))
        wait_for(lambda: self.focused_window() == window, 10, f"the keyboard focus on window {window}")

    def request_focus(self, window):
        """Asks the window manager to give the window the focus, as a click on it would, and
        leaves it to decide where the focus goes."""
        self.xdotool("windowactivate", str(window))

    def key(self, *keys):
        """Presses and releases each key (xdotool key names: Tab, Return, Escape, ctrl+c)."""
        self.xdotool("key", "--delay", "40", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "30", "--", text)

    def pointer(self):
        """The pointer's screen position."""
        out = self._query(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values.get("X", -1)), int(values.get("Y", -1))

    def click(self, x, y, button=1, modifiers=()):
        """Clicks at a screen position, with the modifier keys (shift, ctrl) held down."""
        # A synchronous move waits for the pointer to move, which it does not do when it is
        # already there.
        move = ["mousemove", str(x), str(y)] if self.pointer() == (x, y) else ["mousemove", "--sync", str(x), str(y)]
        hold = ["keydown", "+".join(modifiers)] if modifiers else []
        release = ["keyup", "+".join(modifiers)] if modifiers else []
        self.xdotool(*move, *hold, "click", str(button), *release)

    def press(self, x, y):
        self.move_pointer(x, y)
        self.xdotool("mousedown", "1")

    def move_pointer(self, x, y):
        # In steps, so that a window under the way sees the pointer pass.
        start_x, start_y = self.pointer()
        steps = 8
        for step in range(1, steps + 1):
            self.xdotool(
                "mousemove", str(start_x + (x - start_x) * step // steps), str(start_y + (y - start_y) * step // steps)
            )

    def release(self):
        self.xdotool("mouseup", "1")

    def paste(self, *then):
        """Presses Ctrl+V, then the keys `then`."""
        self.key("ctrl+v", *then)

    def clipboard(self, exact=False):
        """The clipboard's text; with exact, its line ends (CR LF) stay as the program put them."""
        if not exact:
            return self._query(["xclip", "-o", "-selection", "clipboard"])
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env, capture_output=True)
        return result.stdout.decode("utf-8") if result.returncode == 0 else ""

    def set_clipboard(self, text):
        """Puts the text on the clipboard, as another program's copy would, and waits until the
        clipboard gives it back."""
        self._own("clipboard", text)

    def set_selection(self, text):
        """Makes the text the primary selection, as selecting it in another program would, and
        waits until the selection gives it back."""
        self._own("primary", text)

    def _own(self, selection, text):
        def held():
            result = subprocess.run(["xclip", "-o", "-selection", selection], env=self.env, capture_output=True)
            return result.returncode == 0 and result.stdout == text.encode("utf-8")

        self._offer(selection, ["xclip", "-quiet", "-selection", selection, "-i"], text, held)

    def add_panel(self, height):
        """Puts a panel along the screen's bottom edge, as a desktop's task bar is, and waits until
        the window manager has taken its rows out of the work area."""
        self._panels.append(self.start([sys.executable, PANEL, str(height)], stdout=subprocess.DEVNULL))
        width, screen_height = self.screen
        wait_for(
            lambda: self.work_area() == (0, 0, width, screen_height - height),
            20,
            f"a work area {height} rows short of the screen",
        )

    def work_area(self):
        """(x, y, width, height) of the screen less its panels, as the window manager gives it."""
        out = self._query(["xprop", "-root", "-notype", "_NET_WORKAREA"])
        _, _, values = out.partition("=")
        try:
            return tuple(int(value) for value in values.split(",")[:4])
        except ValueError:
            return None

    # What the screen shows.

    def device_capture(self, x, y, width, height):
        """The pixels of an area of the screen's device pixels, which are its positions here."""
        return self.capture(x, y, width, height)

    def capture(self, x, y, width, height):
        """The pixels of a screen area: width * height * 3 bytes of RGB, row by row."""
        return capture_screen(self.env, x, y, width, height)

    def screenshot(self, path, area=None):
        """Saves the screen, or the area (x, y, width, height) of it, as an image file."""
        screenshot(self.env, path, area)


class FramingDesktop(Desktop):
    """The X desktop with framing_wm.py for its window manager instead of openbox: it frames
    windows as Weston's X11 window manager does and publishes no frame sizes, so the frame is
    where the window tree has it."""

    unsupported = {
        **Desktop.unsupported,
        "add_panel": "the framing window manager keeps no work area for a panel to take rows from",
        "minimise": "the framing window manager minimises nothing",
        "minimise_and_restore": "the framing window manager minimises nothing",
    }
    add_panel = DesktopInterface.add_panel
    minimise = DesktopInterface.minimise
    minimise_and_restore = DesktopInterface.minimise_and_restore

    def _start_window_manager(self):
        ready = os.path.join(self.log_dir, "wm-started")
        if os.path.exists(ready):
            os.remove(ready)
        self._wm = self._run_window_manager([sys.executable, FRAMING_WM, ready], self.env)
        wait_for(lambda: os.path.exists(ready), 20, f"the window manager (its output: {self.wm_log})")

    def frame_of(self, window):
        """The window's parent, which is its frame once the window manager has framed it."""
        out = self._query(["xwininfo", "-id", str(window), "-tree"])
        _, found, rest = out.partition("Parent window id: ")
        parent = int(rest.split()[0], 16) if found else None
        return None if "(the root window)" in rest.splitlines()[0] else parent

    def managed(self, window):
        state = self._query(["xprop", "-id", str(window), "WM_STATE"])
        return "window state: Normal" in state and self.frame_of(window) is not None

    def frame_extents(self, window):
        """(left, right, top, bottom): the frame's sides, from where the frame lies."""
        frame = self.frame_of(window)
        if frame is None:
            return 0, 0, 0, 0
        x, y, width, height = self.geometry(window)
        frame_x, frame_y, frame_width, frame_height = self.geometry(frame)
        return x - frame_x, frame_x + frame_width - x - width, y - frame_y, frame_y + frame_height - y - height


def capture_screen(env, x, y, width, height):
    """The pixels of an area of the X screen that env's DISPLAY names, as Desktop.capture gives them."""
    raw = subprocess.run(
        ["import", "-silent", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "rgb:-"],
        env=env,
        capture_output=True,
        check=True,
    ).stdout
    if len(raw) != width * height * 3:
        raise DesktopError(f"captured {len(raw)} bytes for a {width}x{height} area")
    return raw


def screenshot(env, path, area=None):
    """Saves the X screen that env's DISPLAY names, or an area of it, as an image file."""
    crop = ["-crop", "{2}x{3}+{0}+{1}".format(*area), "+repage"] if area else []
    subprocess.run(["import", "-silent", "-window", "root", *crop, path], env=env, check=True)


class Xvfb:
    """An Xvfb of a desktop's own, with a screen of that (width, height), on the display number
    given or the first free one: `process` and `number`.

    The display is locked as every X server locks its own, so that a compositor that looks for a
    free display for its Xwayland passes over it. Xvfb that reports its display once it is ready
    (-displayfd) takes no lock of its own, and KWin, trying such a display, removes the X
    server's socket file, after which the X server fails or never answers the clients that
    come after its next reset: so the lock is taken here."""

    def __init__(self, screen, display=None):
        numbers = range(1000) if display is None else (display,)
        for number in numbers:
            if self._start(screen, number):
                return
        if display is not None:
            raise DesktopError(f"Xvfb did not start on display :{display} (is another X server on it?)")
        raise DesktopError("Xvfb found no free display")

    def _start(self, screen, number):
        """Takes the display's lock and starts Xvfb there; False if either is another's."""
        self._lock = f"/tmp/.X{number}-lock"
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or not self._take_lock():
            return False
        read_end, write_end = os.pipe()
        # Without -noreset the server starts itself afresh each time its last client goes, as
        # happens while a window manager starts and the desktop's checks come and go; a client
        # that connects meanwhile is at times refused (mutter: "Unable to open display"), or
        # taken in and never answered.
        self.process = subprocess.Popen(
            ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", "{}x{}x24".format(*screen)]
            + ["-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        # Xvfb writes the number to the descriptor once it is ready; it ends if another X server
        # without a lock has the display.
        with os.fdopen(read_end) as displays:
            self.number = displays.readline().strip()
        if not self.number:
            stop(self.process)
            os.remove(self._lock)
            return False
        self._hand_lock_to(self.process.pid)
        return True

    def _take_lock(self):
        """Writes the lock as X servers do, naming this process; False if someone holds it."""
        try:
            descriptor = os.open(self._lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            return False
        with os.fdopen(descriptor, "w") as lock:
            lock.write(self._lock_text(os.getpid()))
        return True

    def _hand_lock_to(self, pid):
        """Names the X server in the lock, in one step, so that it is never read half written."""
        descriptor, written = tempfile.mkstemp(dir=os.path.dirname(self._lock))
        os.chmod(written, 0o444)
        with os.fdopen(descriptor, "w") as lock:
            lock.write(self._lock_text(pid))
        os.replace(written, self._lock)

    @staticmethod
    def _lock_text(pid):
        return f"{pid:10d}\n"

    def stop(self):
        stop(self.process)
        # Teardown goes on if someone else removed the lock already.
        with contextlib.suppress(FileNotFoundError):
            os.remove(self._lock)


def stop(process):
    """Ends a process of the desktop's own: asks it to, and makes it if it has not within 5 s."""
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def have_desktop_tools():
    return all(
        shutil.which(tool)
        for tool in ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "xclip", "xmessage", "import")
    )


def colours(raw):
    """The set of the (r, g, b) colours of a capture's pixels."""
    return {tuple(raw[offset : offset + 3]) for offset in range(0, len(raw), 3)}


def pixel(raw, width, x, y):
    """The (r, g, b) of one pixel of a capture."""
    offset = (y * width + x) * 3
    return tuple(raw[offset : offset + 3])
