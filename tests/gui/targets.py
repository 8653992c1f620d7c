"""The builds that the GUI tests run against. A target knows how to give the program a desktop,
how long the program may take there, and what that platform lets a test check; the checks
themselves are written once, in the test files, against any target.

A new lane (another build, or another desktop for the same build) is one more Target subclass
here and one more name in TARGETS; its desktop class derives from desktop_interface.DesktopInterface,
and what the desktop cannot do, it says why."""

import os
import subprocess

import accessibility
import desktop
import wayland_desktop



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
        if not desktop.have_desktop_tools():
            raise AssertionError("the GUI tests need Xvfb, openbox, xdotool, x11-utils, xclip and imagemagick")
        return desktop.Desktop(log_dir, screen)

    def set_up_desktop(self, test_class):
        """Prepares a started desktop for the program; cleanups go to test_class."""

    def accessibility(self, env):
        """A context manager that gives what a screen reader reads of the programs started with
        its env: tree(pid), the accessible tree of a program."""
        return accessibility.AccessibilityBus(env)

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
    # Wine puts the X window where the Windows client area is, inside the Windows frame (which
    # openbox's frame replaces on the screen): the sizing border in, and at the top the caption
    # below it, by Wine's default metrics.
    windows_frame = (4, 4 + 19)
    unsupported = {
        **Target.unsupported,
        "window class": "the Windows build has no desktop entry for a window class to name",
        "started by a link": "the launcher runs the .exe by its own name, so a link to the launcher renames nothing",
        "scaling": "QT_SCALE_FACTOR is Qt's; the Windows build takes its scale from Windows' DPI setting",
        "standard roles": "Wine's accessible objects of top-level windows, buttons and labels have no role of their own",
        "accessible relations": "Windows' accessible objects have no relations",
        "standard descriptors": "a Windows GUI program is not given the standard descriptors of a console",
        "no window system": "a Windows program always has its desktop",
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

    def accessibility(self, env):
        return accessibility.WindowsAccessibility(env)

    def frame_origin(self, desktop_, window):
        x, y, _, _ = desktop_.geometry(window)
        left, top = self.windows_frame
        return x - left, y - top

    def frame_geometry(self, desktop_, window):
        # The sizing border goes round the whole window.
        x, y, width, height = desktop_.geometry(window)
        border, top = self.windows_frame
        return x - border, y - top, width + 2 * border, height + top + border


class WaylandTarget(Target):
    """The Linux build as a native Wayland client, on a private headless sway desktop."""

    name = "wayland"
    unsupported = {
        check: wayland_desktop.WaylandDesktop.unsupported[method]
        for check, method in (("frame position", "frame_origin"), ("frame style", "motif_hints"),
                              ("icon", "icon_sizes"), ("window class", "window_class"), ("pointer", "click"),
                              ("minimise", "minimise_and_restore"), ("covering", "cover"),
                              ("panel", "add_panel"), ("primary selection", "set_selection"))
    }
    unsupported["drop"] = unsupported["pointer"]
    unsupported["X11 after Wayland"] = "the headless Wayland desktop has no X server for Qt to fall back to"

    def parent_title(self, desktop_, window, process):
        # sway does not tell its clients' dialogs from their other windows; the client's own
        # log of what it asked of the compositor does. The program runs with WAYLAND_DEBUG.
        with open(process.stderr_path, errors="replace") as log:
            return wayland_desktop.toplevel_parents(log.read()).get(desktop_.title_of(window))

    def make_desktop(self, log_dir, screen):
        if not wayland_desktop.have_wayland_tools():
            raise AssertionError("the Wayland GUI tests need sway, wtype, grim, wl-clipboard and qt6-wayland")
        return wayland_desktop.WaylandDesktop(log_dir, screen)


class Arm64Target(Target):
    """The aarch64 build of the Linux program under qemu's user-mode emulation, an X11 client on
    a private Xvfb desktop with openbox; the programs are launchers, named like the executables,
    that run them under qemu."""

    name = "arm64"
    # Every instruction of the program, Qt's included, is translated as it first runs.
    start_timeout = 60
    exit_timeout = 20


TARGETS = {target.name: target for target in (Target(), WineTarget(), WaylandTarget(), Arm64Target())}
