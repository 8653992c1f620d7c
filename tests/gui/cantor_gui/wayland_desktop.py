"""A private Wayland desktop for GUI tests: sway's headless back end, and the means to drive a
native Wayland client in it as a user would (key presses through wtype's virtual keyboard) and
to read back what it shows (screen pixels through grim, windows and focus through swaymsg, the
clipboard through wl-paste).

sway will not run as root. When the tests run as root, as CI does, sway runs as the system
account COMPOSITOR_ACCOUNT, made on first need, in a runtime directory of its own;
everything else, the program under test included, stays with the caller and connects to sway's
sockets by their paths, which root may open whoever owns them. Nothing of the build tree has to
be readable by that account."""

import fcntl
import json
import os
import pwd
import re
import shutil
import subprocess
import tempfile

from .desktop import SCREEN, WAYLAND_UNSUPPORTED, DesktopError, SharedDesktop, ended, give_up_waits_when, stop, wait_for

COMPOSITOR_ACCOUNT = "cantor-set-compositor"
# A binary PPM's header: "P6", width, height and the largest value, each ended by white space,
# the last by exactly one character.
PPM_HEADER = re.compile(rb"P6\s+\d+\s+\d+\s+\d+\s")

# Every window floats at the size it asks for (sway would tile it otherwise), in sway's frame
# with its title; Alt+F4 closes the focused window, as in the X desktop's window manager. A
# window that asks for the focus gets it, as on GNOME and KDE (sway only marks it urgent unless
# told).
CONFIG = """\
xwayland disable
focus_on_window_activation smart
output HEADLESS-1 resolution {width}x{height} position 0 0
for_window [app_id=".*"] floating enable
bindsym Mod1+F4 kill
"""


# A client's requests as WAYLAND_DEBUG=client logs them: -> interface@id.request(arguments), and
# an object among the arguments as interface@id; libwayland 1.23 writes interface#id instead.
OBJECT = r"(\w+)[@#](\d+)"
PROTOCOL_REQUEST = re.compile(rf"-> {OBJECT}\.(\w+)\((.*)\)$")
OBJECT_ARGUMENT = re.compile(rf"{OBJECT}$")


def toplevel_parents(protocol_log):
    """{title: the title of its parent} for each of a client's toplevel windows that has a
    parent, from the client's WAYLAND_DEBUG=client log."""
    titles, parents = {}, {}
    for line in protocol_log.splitlines():
        request = PROTOCOL_REQUEST.search(line)
        if not request:
            continue
        interface, toplevel, name, argument = request.groups()
        if interface != "xdg_toplevel":
            continue
        if name == "set_title":
            titles[toplevel] = argument.strip('"')
        elif name == "set_parent" and (parent := OBJECT_ARGUMENT.match(argument)):
            parents[toplevel] = parent.group(2)
    return {titles.get(child): titles.get(parent) for child, parent in parents.items()}


def have_wayland_tools():
    return all(shutil.which(tool) for tool in ("sway", "swaymsg", "wtype", "grim", "wl-paste"))


def _compositor_account():
    """The user and group ids sway runs as, or None to run it as the caller. Root makes the
    system account the first time; a lock keeps tests that start together from both trying,
    since useradd fails rather than waits while another holds the account files."""
    if os.geteuid() != 0:
        return None
    with open(os.path.join(tempfile.gettempdir(), f"{COMPOSITOR_ACCOUNT}.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            account = pwd.getpwnam(COMPOSITOR_ACCOUNT)
        except KeyError:
            made = subprocess.run(
                ["useradd", "--system", "--user-group", "--no-create-home", "--home-dir", "/nonexistent"]
                + ["--shell", "/usr/sbin/nologin", COMPOSITOR_ACCOUNT],
                capture_output=True,
                text=True,
                check=False,
            )
            if made.returncode != 0:
                raise DesktopError(
                    f"sway refuses to run as root, and the account {COMPOSITOR_ACCOUNT} to run it as"
                    f" could not be made: {made.stderr.strip()}"
                ) from None
            account = pwd.getpwnam(COMPOSITOR_ACCOUNT)
    return account.pw_uid, account.pw_gid


def _key_arguments(key):
    """wtype's arguments for one key in xdotool's notation: Tab, space, shift+Tab, alt+F4."""
    *modifiers, name = key.split("+")
    arguments = []
    for modifier in modifiers:
        arguments += ["-M", modifier]
    arguments += ["-k", name]
    for modifier in reversed(modifiers):
        arguments += ["-m", modifier]
    return arguments


COMPOSITORS_FRAME = "the compositor draws the frame it chooses; a Wayland client cannot ask for its buttons"


class WaylandDesktop(SharedDesktop):
    """Starts sway headless on a screen of its own; stops it on exit. Windows are known by
    sway's container ids. sway's output goes to sway.log in log_dir (a temporary directory
    unless given)."""

    unsupported = {
        **WAYLAND_UNSUPPORTED,
        "allowed_actions": COMPOSITORS_FRAME,
        "motif_hints": COMPOSITORS_FRAME,
        "transient_for": "sway leaves a window's parent out of its tree; only the client's own protocol log tells it",
        "click": "no Debian 12 tool moves a pointer in a headless wlroots compositor, which has no input devices",
        **{
            name: "no Debian 12 tool moves a pointer in a headless wlroots compositor, which has no input devices"
            for name in ("press", "move_pointer", "release")
        },
        "minimise_and_restore": "sway has no minimised state",
        "minimise": "sway has no minimised state",
        "set_selection": "the primary selection is pasted with the middle button, which no tool can press here",
        "add_panel": "a Wayland client does not place its window; the compositor keeps it clear of its panels",
    }
    # sway draws no wallpaper unless told, and wlroots clears the screen to a quarter grey.
    background = (63, 63, 63)

    def __init__(self, log_dir=None, screen=SCREEN):
        super().__init__(log_dir, screen)
        self.compositor_log = os.path.join(self.log_dir, "sway.log")

    def _start(self):
        self._start_compositor()
        self._hold_keyboard()

    def _start_compositor(self):
        account = _compositor_account()
        # sway's runtime directory must belong to sway's user alone, and that user must be
        # able to reach it: /tmp, not a TMPDIR that may lie in the caller's home.
        self.runtime = tempfile.mkdtemp(prefix="cantor-sway-", dir="/tmp")
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as file:
            file.write(CONFIG.format(width=self.screen[0], height=self.screen[1]))
        user = {}
        if account:
            os.chown(self.runtime, *account)
            user = dict(user=account[0], group=account[1], extra_groups=[])
        with open(self.compositor_log, "w") as log:
            self._sway = subprocess.Popen(
                ["sway", "--config", config],
                env={
                    "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                    "HOME": self.runtime,
                    "XDG_RUNTIME_DIR": self.runtime,
                    "WLR_BACKENDS": "headless",
                    "WLR_LIBINPUT_NO_DEVICES": "1",
                    "WLR_RENDERER": "pixman",
                },
                stdin=subprocess.DEVNULL,
                stdout=log,
                stderr=subprocess.STDOUT,
                **user,
            )
        self._forget_checks.append(give_up_waits_when(ended(self._sway, f"sway (its output: {self.compositor_log})")))
        sockets = wait_for(self._sockets, 20, "sway's sockets")
        self.env = {
            key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_SOCKET", "SWAYSOCK")
        }
        self.env.update(WAYLAND_DISPLAY=sockets[0], SWAYSOCK=sockets[1], QT_QPA_PLATFORM="wayland")
        # sway answers on its socket once it has read its configuration.
        wait_for(lambda: any(output["active"] for output in self._message("get_outputs") or []), 20, "sway's screen")

    def _sockets(self):
        if self._sway.poll() is not None:
            raise DesktopError(f"sway ended with {self._sway.returncode}; see {self.compositor_log}")
        names = os.listdir(self.runtime)
        display = [name for name in names if name.startswith("wayland-") and not name.endswith(".lock")]
        ipc = [name for name in names if name.startswith("sway-ipc.")]
        return display and ipc and (os.path.join(self.runtime, display[0]), os.path.join(self.runtime, ipc[0]))

    def _hold_keyboard(self):
        """Keeps one virtual keyboard for the desktop's whole life. A wtype run adds a keyboard
        to the seat and takes it away when it ends; were it the only one, the seat would lose
        its keyboard each time, the client would drop its own, and the first key of the next
        run would arrive before the client had taken a new one. This wtype waits on its input,
        which comes only when the desktop closes it."""
        self._keyboard = subprocess.Popen(
            ["wtype", "-"], env=self.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        wait_for(
            lambda: any(device["type"] == "keyboard" for device in self._message("get_inputs") or []),
            20,
            "the seat's keyboard",
        )

    def _stop(self):
        for name in ("_paste_keyboard", "_keyboard", "_sway"):
            process = getattr(self, name, None)
            if process is None:
                continue
            if process.stdin:
                process.stdin.close()
            stop(process)
        if getattr(self, "runtime", None):
            shutil.rmtree(self.runtime, ignore_errors=True)

    def save_evidence(self, directory):
        """Saves what the desktop shows and knows into the directory: the screen, sway's window
        tree with the focus, and sway's output so far; returns their paths."""
        os.makedirs(directory, exist_ok=True)
        screen = os.path.join(directory, "screen.png")
        windows = os.path.join(directory, "windows.json")
        compositor_log = os.path.join(directory, "sway.log")
        self._run(["grim", screen])
        with open(windows, "w") as out:
            json.dump(self._message("get_tree"), out, indent=1)
        shutil.copyfile(self.compositor_log, compositor_log)
        return [path for path in (screen, windows, compositor_log) if os.path.exists(path)]

    # Running programs and commands on this desktop.

    def _run(self, argv, **kwargs):
        return subprocess.run(argv, env=self.env, capture_output=True, **kwargs)

    def _message(self, kind, *command):
        """sway's answer to an IPC message, parsed; None when sway does not answer."""
        result = self._run(["swaymsg", "--raw", "--type", kind, *command], text=True)
        return json.loads(result.stdout) if result.returncode == 0 else None

    # Windows.

    def windows(self):
        """The mapped windows, as sway's tree gives them."""
        found = []
        pending = [self._message("get_tree") or {}]
        while pending:
            node = pending.pop()
            if node.get("pid"):
                found.append(node)
            pending += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def window(self, window):
        for node in self.windows():
            if node["id"] == window:
                return node
        raise DesktopError(f"no window {window}")

    def find_windows(self, title):
        """The ids of the visible windows whose title is exactly `title`."""
        return [node["id"] for node in self.windows() if node.get("name") == title and node.get("visible")]

    def wait_window(self, title, timeout=20):
        return wait_for(lambda: (self.find_windows(title) or [None])[0], timeout, f"window '{title}'")

    def focused_window(self):
        return next((node["id"] for node in self.windows() if node.get("focused")), None)

    active_window = focused_window

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        node = self.window(window)
        frame, content = node["rect"], node["window_rect"]
        return frame["x"] + content["x"], frame["y"] + content["y"], content["width"], content["height"]

    def frame_geometry(self, window):
        """(x, y, width, height) of the window with the title bar sway draws above it."""
        node = self.window(window)
        frame, title = node["rect"], node["deco_rect"]
        return frame["x"], frame["y"] - title["height"], frame["width"], frame["height"] + title["height"]

    def title_of(self, window):
        return self.window(window).get("name")

    def app_id(self, window):
        """The application id that the client gave its window, which names its desktop entry."""
        return self.window(window).get("app_id")

    def resize(self, window, width, height):
        """Sets the size of the window's client area, as dragging its frame would, and waits until
        sway has given the window that size."""
        node = self.window(window)
        # sway sizes the window with its border and title bar.
        frame, content, title = node["rect"], node["window_rect"], node["deco_rect"]
        outer_width = width + frame["width"] - content["width"]
        outer_height = height + frame["height"] - content["height"] + title["height"]
        self._message("command", f"[con_id={window}] resize set width {outer_width} px height {outer_height} px")
        wait_for(lambda: self.geometry(window)[2:] == (width, height), 10, f"window {window} at {width}x{height}")

    def move(self, window, x, y):
        """Moves the window so that its client area's corner is at the screen position, as
        dragging its title bar would, and waits until sway has put it there."""
        # sway places the window's frame; the client area lies inside it by its border and title.
        left, top, _, _ = self.geometry(window)
        node = self.window(window)
        frame_x, frame_y = node["rect"]["x"], node["rect"]["y"] - node["deco_rect"]["height"]
        self._message("command", f"[con_id={window}] move position {x - left + frame_x} {y - top + frame_y}")
        wait_for(lambda: self.geometry(window)[:2] == (x, y), 10, f"window {window} at ({x}, {y})")

    def set_scale(self, scale):
        """Sets the screen's scale (a text such as 1.25), as a user does in the display settings,
        and waits until sway uses it. Screen positions stay logical: the device pixels of a
        position are it times the scale."""
        self._message("command", f"output * scale {scale}")
        wait_for(
            lambda: any(
                output["active"] and output["scale"] == float(scale) for output in self._message("get_outputs") or []
            ),
            10,
            f"the screen at scale {scale}",
        )

    def request_close(self, window):
        """Asks the program to close the window (xdg_toplevel.close), as sway's kill binding does."""
        self._message("command", f"[con_id={window}] kill")

    def request_focus(self, window):
        """Gives the window the focus, as a click on it would; sway gives it whatever its
        client asks."""
        self._message("command", f"[con_id={window}] focus")

    def activate(self, window):
        self.request_focus(window)
        wait_for(lambda: self.focused_window() == window, 10, f"the keyboard focus on window {window}")

    # Input, as a user gives it.

    def _end_paste(self):
        if getattr(self, "_paste_keyboard", None):
            self._paste_keyboard.stdin.close()
            stop(self._paste_keyboard)
            self._paste_keyboard = None

    def key(self, *keys):
        """Presses and releases each key (xdotool's key names: Tab, Return, Escape, ctrl+c)."""
        self._end_paste()
        arguments = [argument for key in keys for argument in _key_arguments(key)]
        self._run(["wtype", *arguments], check=True)

    def type_text(self, text):
        self._end_paste()
        self._run(["wtype", "--", text], check=True)

    def paste(self, *then):
        """Presses Ctrl+V, then the keys `then`, all on one keyboard that stays until the next
        input. Were the keyboard to go at once, the compositor would offer the clipboard anew,
        and a program that had not yet read the offer it pastes from would read nothing."""
        self._end_paste()
        arguments = [argument for key in ("ctrl+v", *then) for argument in _key_arguments(key)]
        # wtype keeps its keyboard while it waits for text on its input, after the keys.
        self._paste_keyboard = subprocess.Popen(
            ["wtype", *arguments, "-"],
            env=self.env,
            stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )

    def clipboard(self, exact=False):
        """The clipboard's text; with exact, its line ends stay as the program put them."""
        result = self._run(["wl-paste", "--no-newline"])
        if result.returncode != 0:
            return ""
        text = result.stdout.decode("utf-8")
        return text if exact else text.replace("\r\n", "\n")

    def set_clipboard(self, text):
        """Puts the text on the clipboard, as another program's copy would, and waits until the
        clipboard gives it back."""
        self._offer(
            "clipboard",
            ["wl-copy", "--foreground", "--type", "text/plain;charset=utf-8"],
            text,
            lambda: self.clipboard(exact=True) == text,
        )

    # What the screen shows.

    def capture(self, x, y, width, height):
        """The pixels of a screen area: width * height * 3 bytes of RGB, row by row."""
        ppm = self._run(["grim", "-g", f"{x},{y} {width}x{height}", "-t", "ppm", "-"], check=True).stdout
        header = PPM_HEADER.match(ppm)
        raw = ppm[header.end() :] if header else b""
        if len(raw) != width * height * 3:
            raise DesktopError(f"captured {len(raw)} bytes for a {width}x{height} area")
        return raw

    def device_capture(self, x, y, width, height):
        """The pixels of an area of the screen's device pixels, which a scale makes differ from
        its positions: the whole screen at its own resolution, cut, so that grim resamples
        nothing."""
        ppm = self._run(["grim", "-t", "ppm", "-"], check=True).stdout
        header = PPM_HEADER.match(ppm)
        screen_width = int(ppm.split()[1]) if header else 0
        raw = ppm[header.end() :] if header else b""
        rows = [
            raw[((y + row) * screen_width + x) * 3 : ((y + row) * screen_width + x + width) * 3]
            for row in range(height)
        ]
        if any(len(row) != width * 3 for row in rows):
            raise DesktopError(f"the screen has no {width}x{height} area at ({x}, {y})")
        return b"".join(rows)

    def screenshot(self, path, area=None):
        """Saves the screen, or the area (x, y, width, height) of it, as a PNG file."""
        region = ["-g", "{0},{1} {2}x{3}".format(*area)] if area else []
        self._run(["grim", *region, path], check=True)
