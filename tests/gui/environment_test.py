"""The program started as launchers, broken sessions and users in a terminal start it: with
standard descriptors closed, without XDG_RUNTIME_DIR, with no window system to reach, with a
Wayland display that is not there beside a working X display, and with arguments."""

import os
import re
import subprocess
import tempfile

import cantor_gui
from cantor_gui import ANSWERS, DesktopTestCase, TargetTestCase

# What the program's environment must not carry for a case to choose its window system alone.
WINDOW_SYSTEM_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")


class ClosedDescriptorsTest(DesktopTestCase):
    def test_window_appears_with_standard_descriptors_closed(self):
        """Without XDG_RUNTIME_DIR Qt warns on standard error as it starts; with that closed, the
        warning must not go into whatever the program opened next, its display connection."""
        self.require("standard descriptors")
        env = {key: value for key, value in self.env.items() if key != "XDG_RUNTIME_DIR"}
        for closed in ((2,), (0, 1, 2)):
            with self.subTest(closed=closed):
                process, window = self.start_main_window(env=env, closed=closed)
                self.press_button(window)
                self.desktop.wait_focused_window(self.target.error_box_title())
                self.desktop.key(*ANSWERS["Cancel"])
                self.assertEqual(self.wait_exit(process), 0)


# Qt's note that the accessibility bus's launcher on the desktop's session bus left while the
# program started (seen on KWin 6 on two busy cores): the desktop's doing, not the start's.
ACCESSIBILITY_BUS_GONE = re.compile(r"qt\.dbus\.integration: QDBusConnection: name 'org\.a11y\.Bus' had owner '' ")


class QuietStartTest(DesktopTestCase):
    def test_a_start_that_succeeds_writes_nothing(self):
        """Also where Qt first tries a Wayland display that is not there and then starts on X11."""
        self.require("quiet start")
        cases = [("as the desktop starts it", {})]
        if self.supports("X11 after Wayland"):
            cases += [
                ("WAYLAND_DISPLAY empty", {"WAYLAND_DISPLAY": ""}),
                ("WAYLAND_DISPLAY with no compositor", {"WAYLAND_DISPLAY": "wayland-99"}),
            ]
        for case, variables in cases:
            with self.subTest(case):
                process, _ = self.start_main_window(env=dict(self.env, **variables))
                self.desktop.key("alt+F4")
                self.assertEqual(self.wait_exit(process), 0)
                with open(process.stderr_path, errors="replace") as stderr:
                    written = [line for line in stderr.read().splitlines() if not ACCESSIBILITY_BUS_GONE.match(line)]
                self.assertEqual(written, [])


class CommandLineTest(DesktopTestCase):
    def test_arguments_that_ask_nothing_open_the_window(self):
        """Unknown arguments, and on the Linux build --help after "--", are ignored; the Windows
        build reads no command line at all."""
        if not self.supports("command line"):
            args = ["--help", "--version"]
        else:
            args = ["-h", "--unknown", "81", "--", "--help"]
        process, _ = self.start_main_window(args=args)
        self.desktop.key("alt+F4")
        self.assertEqual(self.wait_exit(process), 0)


def free_x_display():
    """A display number that no X server serves."""
    number = 99
    while any(os.path.exists(path) for path in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
        number += 1
    return f":{number}"


class NoWindowSystemTest(TargetTestCase):
    def test_one_line_and_exit_code_1(self):
        """With no window system to reach, the program names the one it tried on one line and
        ends with 1, not by an abort."""
        self.require("no window system")
        program = self.target.program("CANTOR_PROGRAM")
        runtime = tempfile.TemporaryDirectory()
        self.addCleanup(runtime.cleanup)
        env = {key: value for key, value in os.environ.items() if key not in WINDOW_SYSTEM_VARIABLES}
        env["XDG_RUNTIME_DIR"] = runtime.name
        dead = free_x_display()
        cases = (
            ("no DISPLAY", {}, "the display (DISPLAY is not set)"),
            ("a dead DISPLAY", {"DISPLAY": dead}, f'the display "{dead}"'),
            ("Wayland without a compositor", {"QT_QPA_PLATFORM": "wayland"}, 'the Wayland display "wayland-0"'),
            # Qt tries Wayland first wherever WAYLAND_DISPLAY is set, then X11.
            (
                "WAYLAND_DISPLAY without a compositor",
                {"WAYLAND_DISPLAY": "wayland-99"},
                'the Wayland display "wayland-99" or the display (DISPLAY is not set)',
            ),
            (
                "WAYLAND_DISPLAY empty and a dead DISPLAY",
                {"WAYLAND_DISPLAY": "", "DISPLAY": dead},
                f'the Wayland display (WAYLAND_DISPLAY is empty) or the display "{dead}"',
            ),
            (
                "a Wayland session",
                {"XDG_SESSION_TYPE": "wayland"},
                'the Wayland display "wayland-0" or the display (DISPLAY is not set)',
            ),
        )
        for case, variables, display in cases:
            with self.subTest(case):
                result = subprocess.run(
                    [program],
                    env=dict(env, **variables),
                    capture_output=True,
                    text=True,
                    timeout=self.target.start_timeout,
                )
                self.assertEqual(
                    (result.returncode, result.stderr),
                    (1, f"{os.path.basename(program)}: cannot connect to {display}\n"),
                )

    def test_help_and_version_answer_without_a_window(self):
        """--help and --version print on standard output and end with 0 before the program looks
        for a display, and so without one."""
        self.require("command line")
        program = self.target.program("CANTOR_PROGRAM")
        env = {key: value for key, value in os.environ.items() if key not in WINDOW_SYSTEM_VARIABLES}
        for args, first_line in (
            (["--help"], "Usage: cantor-set [--help | --version]"),
            (["--version"], f"cantor-set {os.environ['CANTOR_VERSION']}"),
            # The first of them counts, wherever it stands.
            (["81", "--version", "--help"], f"cantor-set {os.environ['CANTOR_VERSION']}"),
        ):
            with self.subTest(args=args):
                result = subprocess.run(
                    [program, *args], env=env, capture_output=True, text=True, timeout=self.target.start_timeout
                )
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertEqual(result.stdout.splitlines()[0], first_line)
        help_text = subprocess.run([program, "--help"], env=env, capture_output=True, text=True).stdout
        for mentioned in ("Cantor set", "--help", "--version", "man cantor-set"):
            self.assertIn(mentioned, help_text)


if __name__ == "__main__":
    cantor_gui.main()
