"""Private KDE desktops for GUI tests: KWin, KDE's compositor, as Wayland compositor nested in an
Xvfb that shows its whole screen, and as the window manager and compositor of an Xvfb, as Plasma
runs on X11; each with a session bus of its own.

KWin says what its windows are: a script loaded through its D-Bus interface lists them with
their titles, frames, client areas and parents, and which one is active, and the same way asks
KWin to activate, minimise or close one. Key presses and clicks go into the Xvfb, whose window
KWin reads them from, so they reach KWin's clients as real input.

The installed kwin_wayland carries the file capability cap_sys_resource, which a sandbox that
cannot grant it refuses to run; KWin only raises its own limits with it, so a copy without the
capability runs here."""

import glob
import json
import os
import re
import shutil
import subprocess

from . import desktop
from .desktop import SCREEN, DesktopError, ended, give_up_waits_when, wait_for
from .mutter_desktop import MutterWaylandDesktop, MutterX11Desktop
from .session_bus import stop_group
from .xlib import XConnection

# What the script prints before the windows, so that its line stands out in KWin's output.
REPORT = "cantor-windows "
LIST_WINDOWS = """
var all = workspace.windowList ? workspace.windowList() : workspace.clientList();
var windows = [];
for (var i = 0; i < all.length; i++) {
    var w = all[i];
    if (!w.normalWindow && !w.dialog) continue;
    windows.push({id: String(w.internalId), title: w.caption, frame: w.frameGeometry, client: w.bufferGeometry,
                  active: w.active, minimized: w.minimized, app_id: w.desktopFileName,
                  parent: w.transientFor ? String(w.transientFor.internalId) : null,
                  x11: w.windowId || 0});
}
print("%s" + JSON.stringify(windows));
"""
# What the script does to a window: %s is the window's id.
WINDOW_ACTIONS = {
    "activate": "if (workspace.windowList) workspace.activeWindow = w; else workspace.activeClient = w;",
    "minimise": "w.minimized = true;",
    "restore": "w.minimized = false;",
    "close": "w.closeWindow();",
}
ON_WINDOW = """
var all = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < all.length; i++) {
    var w = all[i];
    if (String(w.internalId) == "%s") { %s }
}
"""


def have_kwin(program="kwin_wayland"):
    return shutil.which(program) is not None and desktop.have_desktop_tools()


def kwin_settings(directory):
    """The folder of KWin's settings, made in the directory: no animations, so that a window is
    where and as it will stay once it shows."""
    config = os.path.join(directory, "config")
    os.makedirs(config)
    with open(os.path.join(config, "kdeglobals"), "w") as settings:
        settings.write("[KDE]\nAnimationDurationFactor=0\n")
    return config


def _rect(geometry):
    return geometry["x"], geometry["y"], geometry["width"], geometry["height"]


class KWinWaylandDesktop(MutterWaylandDesktop):
    """KWin as a Wayland compositor nested in a private Xvfb of the screen's size, on a session bus
    of its own, with its Xwayland. Windows are numbers this desktop gives the
    windows KWin lists. Input and the screen are as on the mutter desktop."""

    unsupported = {
        **desktop.WAYLAND_UNSUPPORTED,
        "allowed_actions": "a Wayland client is not told what its frame offers",
        "motif_hints": "a Wayland client cannot ask for its frame's buttons",
        "resize": "a Wayland client is not resized by another program",
        "set_selection": "the primary selection is not offered through KWin's data control",
        "add_panel": "bare KWin has no panel, and a Wayland client cannot make one",
    }

    def __init__(self, log_dir=None, screen=SCREEN):
        super().__init__(log_dir, screen)
        self.compositor_log = os.path.join(self.log_dir, "kwin.log")
        self._ids = {}  # KWin's id of each window: our number

    # KWin runs in a session of its own, and its Xwayland and what it started go with it.
    _stop_compositor = staticmethod(stop_group)

    def _start(self):
        self._start_nested("kwin")
        config = kwin_settings(self.runtime)
        kwin = os.path.join(self.runtime, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), kwin)  # the contents and mode, not the capability
        socket = "cantor-kwin"
        # KWin starts the program it is given once it runs, with its Xwayland's display.
        started = os.path.join(self.runtime, "started")
        report = os.path.join(self.runtime, "report-environment")
        with open(report, "w") as script:
            script.write(f"#!/bin/sh\nenv > {started}.part && mv {started}.part {started}\n")
        os.chmod(report, 0o755)
        with open(self.compositor_log, "w") as log:
            self._compositor = subprocess.Popen(
                [
                    kwin,
                    f"--x11-display={self.x_env['DISPLAY']}",
                    "--width",
                    str(self.screen[0]),
                    "--height",
                    str(self.screen[1]),
                    f"--socket={socket}",
                    "--xwayland",
                    report,
                ],
                env=dict(self.session_bus.env, XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=config),
                stdin=subprocess.DEVNULL,
                stdout=log,
                stderr=subprocess.STDOUT,
                start_new_session=True,
            )
        self._forget_checks.append(
            give_up_waits_when(ended(self._compositor, f"KWin (its output: {self.compositor_log})"))
        )
        wait_for(lambda: os.path.exists(started), 60, f"KWin and its Xwayland (its output: {self.compositor_log})")
        with open(started) as env:
            given = dict(line.rstrip("\n").split("=", 1) for line in env if "=" in line)
        xwayland = {name: given[name] for name in ("DISPLAY", "XAUTHORITY") if name in given}
        self.xwayland_env = dict(os.environ, **xwayland)
        # As in a Plasma session, programs have both displays, and Qt takes the Wayland one.
        self.env = dict(self.session_bus.env, **xwayland, WAYLAND_DISPLAY=os.path.join(self.runtime, socket))
        self.env.pop("WAYLAND_SOCKET", None)
        self._x = XConnection(self.x_env["DISPLAY"])
        self._script = os.path.join(self.runtime, "script.js")

    def _window_lines(self):
        """The windows as KWin lists them."""
        return map(str, self._kwin_windows())

    def start(self, argv, **kwargs):
        """Starts a program on this desktop; KWin, not the program's protocol log, says what its
        windows are."""
        return subprocess.Popen(argv, env=kwargs.pop("env", self.env), **kwargs)

    # What KWin says and does, through its scripts.

    def _run_script(self, source):
        """Runs a script in KWin; returns what KWin wrote on its output meanwhile."""
        with open(self.compositor_log, "rb") as log:
            log.seek(0, os.SEEK_END)
            with open(self._script, "w") as script:
                script.write(source)
            name = "cantor"
            for method, *arguments in (
                ("loadScript", f"string:{self._script}", f"string:{name}"),
                ("start",),
                ("unloadScript", f"string:{name}"),
            ):
                self.session_bus.call(
                    "org.kde.KWin", "/Scripting", f"org.kde.kwin.Scripting.{method}", *arguments
                ).check_returncode()
            return log.read().decode("utf-8", "replace")

    def _kwin_windows(self):
        """The normal windows and dialogs that KWin has, as the script lists them."""
        output = wait_for(
            lambda: (lambda text: text if REPORT in text else None)(self._run_script(LIST_WINDOWS % REPORT)),
            10,
            "KWin's list of windows",
        )
        line = next(line for line in output.splitlines() if REPORT in line)
        windows = json.loads(line.split(REPORT, 1)[1])
        for window in windows:
            window["number"] = self._ids.setdefault(window["id"], len(self._ids) + 1)
        return windows

    def _kwin_window(self, window):
        found = next((each for each in self._kwin_windows() if each["number"] == window), None)
        if found is None:
            raise DesktopError(f"KWin has no window {window}")
        return found

    def _act(self, window, action):
        self._run_script(ON_WINDOW % (self._kwin_window(window)["id"], WINDOW_ACTIONS[action]))

    # Windows.

    def find_windows(self, title):
        return [window["number"] for window in self._kwin_windows() if window["title"] == title]

    def wait_window(self, title, timeout=20):
        return wait_for(lambda: (self.find_windows(title) or [None])[0], timeout, f"window '{title}'")

    def focused_window(self):
        return next((window["number"] for window in self._kwin_windows() if window["active"]), None)

    def title_of(self, window):
        return self._kwin_window(window)["title"]

    def app_id(self, window):
        return self._kwin_window(window)["app_id"]

    def transient_for(self, window):
        parent = self._kwin_window(window)["parent"]
        return self._ids.get(parent) if parent else None

    def frame_geometry(self, window):
        return _rect(self._kwin_window(window)["frame"])

    def geometry(self, window):
        found = self._kwin_window(window)
        if not found["x11"]:
            return _rect(found["client"])
        # KWin's picture of an X11 window has the frame in it; Xwayland knows the window's own
        # place, on a root window that is KWin's screen.
        out = subprocess.run(
            ["xwininfo", "-id", str(found["x11"])], env=self.xwayland_env, capture_output=True, text=True
        ).stdout
        values = dict(line.strip().split(": ", 1) for line in out.splitlines() if ": " in line)
        return tuple(
            int(values[name]) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        )

    def request_focus(self, window):
        self._act(window, "activate")

    def activate(self, window):
        self.request_focus(window)
        wait_for(lambda: self.focused_window() == window, 10, f"the keyboard focus on window {window}")

    def minimise(self, window):
        self._act(window, "minimise")

    def minimise_and_restore(self, window):
        """Minimises the window, and restores and activates it as a task bar does."""
        self.minimise(window)
        wait_for(lambda: self._kwin_window(window)["minimized"], 10, f"window {window} minimised")
        self._act(window, "restore")
        self.activate(window)

    def request_close(self, window):
        """Asks KWin to close the window, as its close button does."""
        self._act(window, "close")

    # The clipboard, read and offered by KWin's data control, as a clipboard manager does.

    def clipboard(self, exact=False):
        result = subprocess.run(["wl-paste", "--no-newline"], env=self.env, capture_output=True, timeout=30)
        if result.returncode != 0:
            return ""
        text = result.stdout.decode("utf-8")
        return text if exact else text.replace("\r\n", "\n")

    def set_clipboard(self, text):
        self._offer(
            "clipboard",
            ["wl-copy", "--foreground", "--type", "text/plain;charset=utf-8"],
            text,
            lambda: self.clipboard(exact=True) == text,
        )


class KWinX11Desktop(MutterX11Desktop):
    """The X desktop with KWin for its window manager and compositor instead of openbox, as Plasma
    runs on X11, with a session bus of its own. A window is there once the screen shows it, as on
    mutter; KWin's background is black.

    KWin's keys (Alt+F4) are held by the daemon of global shortcuts: KWin 5's, kglobalaccel5, is
    started by the bus when KWin asks for it; KWin 6's, kglobalacceld, which a Plasma session
    starts itself, is started here before KWin."""

    def _start_window_manager(self):
        super()._start_window_manager()
        # (major, minor) of the KWin that runs, as it reports itself.
        report = self.session_bus.call("org.kde.KWin", "/KWin", "org.kde.KWin.supportInformation").stdout
        found = re.search(r"KWin version: (\d+)\.(\d+)", report)
        if not found:
            raise DesktopError(f"KWin reports no version (its output: {self.wm_log})")
        self.version = tuple(map(int, found.groups()))

    def _run_compositor(self, env):
        config = kwin_settings(self.runtime)
        # Two virtual desktops, between which the start's wait switches.
        with open(os.path.join(config, "kwinrc"), "w") as settings:
            settings.write("[Desktops]\nNumber=2\nRows=1\n")
        env = dict(env, XDG_CONFIG_HOME=config)
        daemon = next(
            iter(glob.glob("/usr/lib/*/libexec/kglobalacceld") + glob.glob("/usr/libexec/kglobalacceld")), None
        )
        if daemon:
            self._shortcuts = subprocess.Popen(
                [daemon], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
            )
            self._forget_checks.append(give_up_waits_when(ended(self._shortcuts, "kglobalacceld")))
            wait_for(lambda: self._bus_has("org.kde.kglobalaccel"), 30, "kglobalacceld on the session bus")
        return self._run_window_manager(["kwin_x11", "--replace"], env)

    def _painted_background(self):
        return bytes(3 * self.screen[0] * self.screen[1])

    def _bus_has(self, name):
        reply = self.session_bus.call(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"
        )
        return "boolean true" in reply.stdout

    def _window_manager_started(self):
        """Whether KWin has named itself on the screen, which it does once it manages it."""
        check = self._query(["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"])
        _, found, window = check.partition("window id # ")
        return bool(found) and '"KWin"' in self._query(["xprop", "-id", window.strip(), "_NET_WM_NAME"])

    def _stop(self):
        if getattr(self, "_shortcuts", None):
            desktop.stop(self._shortcuts)
        super()._stop()
