"""The builds that the GUI tests run against. A target knows how to give the program a desktop,
how long the program may take there, and what that platform lets a test check; the checks
themselves are written once, in the test files, against any target.

A new lane (another build, or another desktop for the same build) is one more Target subclass
here and one more name in TARGETS; its desktop class derives from desktop_interface.DesktopInterface,
and what the desktop cannot do, it says why."""

import json
import os
import subprocess
import unittest
from fractions import Fraction

from . import accessibility
from . import desktop
from . import kwin_desktop
from . import mutter_desktop
from . import wayland_desktop


class Target:
    """The Linux build (Qt), an X11 client on a private Xvfb desktop with openbox."""

    name = "x11"
    # How long the program may take to show a window, and to end once told to.
    start_timeout = 20
    exit_timeout = 10
    # Checks this platform does not allow, each with the reason, by the name the tests use.
    unsupported = {
        "app id": desktop.Desktop.unsupported["app_id"],
    }

    @property
    def icon_sides(self):
        """The sides of the images in the window's icon, as the window system reads them: those
        the build embeds for a window manager to show (CANTOR_WINDOW_ICON_SIDES)."""
        return tuple(sorted(int(side) for side in os.environ["CANTOR_WINDOW_ICON_SIDES"].split(",")))

    def make_desktop(self, log_dir, screen):
        """A context manager that starts the desktop on a screen of that (width, height), with its
        logs in log_dir, and stops it."""
        return self._x_desktop(desktop.Desktop, log_dir, screen)

    def make_framing_desktop(self, log_dir, screen):
        """Like make_desktop, with a window manager that frames windows and publishes no frame
        sizes (desktop.FramingDesktop)."""
        return self._x_desktop(desktop.FramingDesktop, log_dir, screen)

    def _x_desktop(self, kind, log_dir, screen):
        if not desktop.have_desktop_tools():
            raise AssertionError("the GUI tests need Xvfb, openbox, xdotool, x11-utils, xclip and imagemagick")
        return kind(log_dir, screen)

    def set_up_desktop(self, test_class):
        """Prepares a started desktop for the program; cleanups go to test_class."""

    def accessibility(self, env, session_bus=None):
        """A context manager that gives what a screen reader reads of the programs started with
        its env: tree(pid), the accessible tree of a program. session_bus is the desktop's own,
        if it has one."""
        return accessibility.AccessibilityBus(env, session_bus)

    def frame_origin(self, desktop_, window):
        """The screen position of the window's outer frame, as the program sees it."""
        return desktop_.frame_origin(window)

    def parent_title(self, desktop_, window, process):
        """The title of the window that the window belongs to as a dialog, or None."""
        parent = desktop_.transient_for(window)
        return desktop_.title_of(parent) if parent else None

    def frame_geometry(self, desktop_, window):
        """(x, y, width, height) of the window's outer frame, as the program sees it."""
        return desktop_.frame_geometry(window)

    def minimise_and_restore(self, desktop_, window):
        """Minimises the window, restores it as a user does from the task bar, and waits until it
        has the keyboard focus again."""
        desktop_.minimise_and_restore(window)

    def scale_the_program(self, desktop_, env, scale):
        """Makes programs started with the environment that this returns draw at the scale (a
        text such as 1.25): here by QT_SCALE_FACTOR, as an X screen has no scale of its own."""
        return dict(env, QT_SCALE_FACTOR=scale)

    def device_origin(self, desktop_, window, scale):
        """The device pixel at the corner of the window's client area, at the scale."""
        x, y, _, _ = desktop_.geometry(window)
        return x, y

    def reads_fractional_scale(self, process):
        """Whether the program draws at the fractional scale it was given: every Qt 6 reads
        QT_SCALE_FACTOR."""
        return True

    def cover(self, desktop_, window, area):
        """Lays another window over the area (left, top, width, height) of the window's client
        area, inside it, until the screen shows it; then takes it away. The frame that the window
        manager puts round the other window covers a little more."""
        left, top, width, height = area
        x, y, _, _ = desktop_.geometry(window)
        desktop_.cover(x + left, y + top, width, height)

    @staticmethod
    def program(variable):
        """The program that the environment variable names."""
        path = os.environ.get(variable)
        if not path or not os.access(path, os.X_OK):
            raise AssertionError(f"{variable} must name the program to test (got {path!r})")
        return path

    def error_box_title(self, variable="CANTOR_PROGRAM"):
        """The title of the program's error box: its executable's name."""
        return os.path.basename(self.program(variable))


class WineTarget(Target):
    """The Windows build under Wine, on a private Xvfb desktop with openbox; the programs are
    launchers, named like the executables, that run them in the build's Wine prefix."""

    name = "wine"
    # Wine takes longer than a native program to start and to wind down.
    start_timeout = 60
    exit_timeout = 20
    # Wine gives the X window the big and the small icon of the window class.
    icon_sides = (16, 32)
    unsupported = {
        **Target.unsupported,
        "window class": "the Windows build has no desktop entry for a window class to name",
        "started by a link": "the launcher runs the .exe by its own name, so a link to the launcher renames nothing",
        "scaling": "QT_SCALE_FACTOR is Qt's; the Windows build takes its scale from Windows' DPI setting",
        "standard roles": "Wine's accessible objects of top-level windows, buttons and labels lack a role of their own",
        "accessible relations": "Windows' accessible objects have no relations",
        "standard descriptors": "a Windows GUI program is not given the standard descriptors of a console",
        "no window system": "a Windows program always has its desktop",
        "minimise request": "a Windows message box has no minimise button, and one that the X window manager"
        " minimises all the same stays minimised under Wine",
        "drop": "a Windows edit control takes no drops, and Wine hands an X drop only to windows that do",
        "primary selection": "Windows has no primary selection, and its fields paste nothing on a middle click",
        "command line": "the Windows build reads no command line",
        "quiet start": "Wine writes notes of its own on the program's standard error",
    }

    def set_up_desktop(self, test_class):
        env = dict(test_class.desktop.env, WINEPREFIX=os.environ["WINEPREFIX"])
        # A Wine server left from a program run elsewhere would show our windows there; under the
        # prefix's lock nothing starts a new one, so the old one is only winding down.
        subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=120)
        test_class.addClassCleanup(subprocess.run, ["wineserver", "-k"], env=env)

    def accessibility(self, env, session_bus=None):
        return accessibility.WindowsAccessibility(env)

    # Wine puts the X window where the Windows client area is, inside the Windows frame, which
    # openbox's frame replaces on the screen and whose metrics change between Wine releases:
    # Windows itself says where the frame is.
    def frame_origin(self, desktop_, window):
        x, y, _, _ = self.frame_geometry(desktop_, window)
        return x, y

    def frame_geometry(self, desktop_, window):
        left, top, right, bottom = self.windows_state(desktop_, window)["frame"]
        return left, top, right - left, bottom - top

    def minimise_and_restore(self, desktop_, window):
        # The window manager's first activation only restores the window: Wine 10 refuses the
        # focus that comes with it while Windows still holds the window minimised. So the
        # window is activated again once Windows has restored it, as a user clicks it again.
        desktop_.minimise(window)
        desktop_.request_focus(window)
        desktop.wait_for(
            lambda: not self.windows_state(desktop_, window)["minimised"],
            self.start_timeout,
            "Windows to restore the window",
        )
        desktop_.activate(window)

    def windows_state(self, desktop_, window):
        """What Windows says of the window: its frame's screen rectangle (left, top, right,
        bottom) and whether it is minimised."""
        tool = self.program("CANTOR_WINDOW_FRAME")
        reply = subprocess.run(
            [tool, desktop_.title_of(window)], env=desktop_.env, capture_output=True, text=True, timeout=60, check=True
        )
        state = json.loads(reply.stdout)
        if state is None:
            raise desktop.DesktopError(f"Windows has no window {desktop_.title_of(window)!r}")
        return state

    def cover(self, desktop_, window, area):
        # Wine keeps the picture of each of its X windows in a surface of its own and shows an
        # uncovered part from there, asking the program for nothing; a Windows window inside the
        # program's window makes Windows ask for the area it leaves.
        helper = desktop_.start(
            [self.program("CANTOR_COVERING_WINDOW"), desktop_.title_of(window), *map(str, area)],
            stderr=subprocess.PIPE,
            text=True,
        )
        _, errors = helper.communicate(timeout=self.start_timeout)
        if helper.returncode != 0:
            raise AssertionError(f"the covering window failed with exit code {helper.returncode}: {errors.strip()}")


class WaylandTarget(Target):
    """The Linux build as a native Wayland client, on a private headless sway desktop."""

    name = "wayland"
    unsupported = {
        check: wayland_desktop.WaylandDesktop.unsupported[method]
        for check, method in (
            ("frame position", "frame_origin"),
            ("frame style", "motif_hints"),
            ("icon", "icon_sizes"),
            ("window class", "window_class"),
            ("pointer", "click"),
            ("minimise", "minimise_and_restore"),
            ("minimise request", "minimise"),
            ("covering", "cover"),
            ("panel", "add_panel"),
            ("primary selection", "set_selection"),
        )
    }
    unsupported["drop"] = unsupported["pointer"]
    unsupported["X11 after Wayland"] = "the headless Wayland desktop has no X server for Qt to fall back to"
    unsupported["dialog placement"] = "sway places a dialog in the middle of the screen, not over its parent"
    unsupported["unpublished frame sizes"] = "a Wayland client has no X window manager to frame it"

    def parent_title(self, desktop_, window, process):
        # sway does not tell its clients' dialogs from their other windows; the client's own
        # log of what it asked of the compositor does. The program runs with WAYLAND_DEBUG.
        with open(process.stderr_path, errors="replace") as log:
            return wayland_desktop.toplevel_parents(log.read()).get(desktop_.title_of(window))

    def scale_the_program(self, desktop_, env, scale):
        # The screen's own scale, as a user sets it. Qt reads a fractional one through
        # wp_fractional_scale_v1, which its client log shows it asking for.
        desktop_.set_scale(scale)
        return dict(env, WAYLAND_DEBUG="client")

    def device_origin(self, desktop_, window, scale):
        # Where a client area's corner falls between device pixels the compositor blends the
        # whole picture into them; a user's window may lie anywhere, so this one is put on a
        # logical position that is a whole device pixel at 1.25 and 1.5 alike.
        desktop_.move(window, 40, 40)
        return int(40 * Fraction(scale)), int(40 * Fraction(scale))

    def reads_fractional_scale(self, process):
        """Whether the program asked the compositor for its fractional scale (Qt 6.5 and later):
        its client log names the protocol's request."""
        with open(process.stderr_path, errors="replace") as log:
            return "get_fractional_scale(" in log.read()

    def make_desktop(self, log_dir, screen):
        if not wayland_desktop.have_wayland_tools():
            raise AssertionError("the Wayland GUI tests need sway, wtype, grim, wl-clipboard and qt6-wayland")
        return wayland_desktop.WaylandDesktop(log_dir, screen)


def _mutter_desktop(desktop_class, option, log_dir, screen):
    """A mutter desktop of the class, which runs mutter with the option (--nested, --x11); the
    test is skipped where mutter has no such mode."""
    if not mutter_desktop.have_mutter():
        raise AssertionError("the mutter GUI tests need mutter and the X desktop's tools")
    missing = mutter_desktop.missing_backend(option)
    if missing:
        raise unittest.SkipTest(missing)
    return desktop_class(log_dir, screen)


WINDOWS_FROM_THE_PROTOCOL_LOG = "this desktop finds a program's windows in the protocol log on its standard error"
NESTED_MUTTER_SCALE = "the nested mutter's output keeps the scale it started with; these tests scale each program"


class MutterWaylandTarget(WaylandTarget):
    """The Linux build as a native Wayland client of mutter, GNOME's compositor, nested in a
    private Xvfb."""

    name = "mutter-wayland"
    unsupported = {
        check: mutter_desktop.MutterWaylandDesktop.unsupported[method]
        for check, method in (
            ("frame position", "frame_origin"),
            ("frame style", "motif_hints"),
            ("icon", "icon_sizes"),
            ("window class", "window_class"),
            ("app id", "app_id"),
            ("minimise", "minimise_and_restore"),
            ("covering", "cover"),
            ("resizing", "resize"),
            ("panel", "add_panel"),
            ("primary selection", "set_selection"),
        )
    }
    unsupported["unpublished frame sizes"] = WaylandTarget.unsupported["unpublished frame sizes"]
    unsupported["quiet start"] = unsupported["standard descriptors"] = WINDOWS_FROM_THE_PROTOCOL_LOG
    unsupported["scaling"] = NESTED_MUTTER_SCALE

    def make_desktop(self, log_dir, screen):
        return _mutter_desktop(mutter_desktop.MutterWaylandDesktop, "--nested", log_dir, screen)


class MutterX11Target(Target):
    """The Linux build as an X11 client on a private Xvfb desktop with mutter, GNOME's window
    manager and compositor."""

    name = "mutter-x11"
    unsupported = {
        **Target.unsupported,
        "covering": mutter_desktop.MutterX11Desktop.unsupported["cover"],
    }

    def make_desktop(self, log_dir, screen):
        return _mutter_desktop(mutter_desktop.MutterX11Desktop, "--x11", log_dir, screen)


MINIMISED_TOGETHER = "KWin 6 minimises a modal box with its window; bare KWin has no task bar to bring them back"


class KWinWaylandTarget(WaylandTarget):
    """The Linux build as a native Wayland client of KWin, KDE's compositor, nested in a private
    Xvfb."""

    name = "kwin-wayland"
    unsupported = {
        check: kwin_desktop.KWinWaylandDesktop.unsupported[method]
        for check, method in (
            ("frame position", "frame_origin"),
            ("frame style", "motif_hints"),
            ("icon", "icon_sizes"),
            ("window class", "window_class"),
            ("covering", "cover"),
            ("resizing", "resize"),
            ("panel", "add_panel"),
            ("primary selection", "set_selection"),
        )
    }
    unsupported["unpublished frame sizes"] = WaylandTarget.unsupported["unpublished frame sizes"]
    unsupported["scaling"] = "the nested KWin's output has the scale it started with; these tests scale each program"
    unsupported["minimise request"] = MINIMISED_TOGETHER
    # KWin says which window is a dialog of which.
    parent_title = Target.parent_title

    def make_desktop(self, log_dir, screen):
        if not kwin_desktop.have_kwin():
            raise AssertionError("the KWin Wayland GUI tests need kwin-wayland and the X desktop's tools")
        return kwin_desktop.KWinWaylandDesktop(log_dir, screen)


class KWinX11Target(Target):
    """The Linux build as an X11 client on a private Xvfb desktop with KWin, KDE's window manager
    and compositor."""

    name = "kwin-x11"
    unsupported = {
        **Target.unsupported,
        "covering": kwin_desktop.KWinX11Desktop.unsupported["cover"],
        "focus back on the box": "KWin gives the X focus to a window clicked while its modal box is open, and"
        " keeps it there; Qt hands the window's keys to the box",
    }

    def set_up_desktop(self, test_class):
        # The frame tests' own desktop runs another window manager.
        kwin = isinstance(test_class.desktop, kwin_desktop.KWinX11Desktop)
        if kwin and test_class.desktop.version > (6, 3):
            self.unsupported = {
                **self.unsupported,
                "square corners": "KWin after 6.3 rounds the bottom corners of a window over its client area",
            }

    def make_desktop(self, log_dir, screen):
        if not kwin_desktop.have_kwin("kwin_x11"):
            raise AssertionError("the KWin X11 GUI tests need kwin-x11 and the X desktop's tools")
        return kwin_desktop.KWinX11Desktop(log_dir, screen)


class Arm64Target(Target):
    """The aarch64 build of the Linux program under qemu's user-mode emulation, an X11 client on
    a private Xvfb desktop with openbox; the programs are launchers, named like the executables,
    that run them under qemu."""

    name = "arm64"
    # Every instruction of the program, Qt's included, is translated as it first runs.
    start_timeout = 60
    exit_timeout = 20


TARGETS = {
    target.name: target
    for target in (
        Target(),
        WineTarget(),
        WaylandTarget(),
        MutterWaylandTarget(),
        MutterX11Target(),
        KWinWaylandTarget(),
        KWinX11Target(),
        Arm64Target(),
    )
}
