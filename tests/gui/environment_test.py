"""The program started as launchers and broken sessions start it: with standard descriptors
closed, without XDG_RUNTIME_DIR, and with no window system to reach."""

import os
import subprocess
import tempfile
import unittest

import cantor_gui
from cantor_gui import ANSWERS, DesktopTestCase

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


def free_x_display():
    """A display number that no X server serves."""
    number = 99
    while any(os.path.exists(path) for path in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
        number += 1
    return f":{number}"


class NoWindowSystemTest(unittest.TestCase):
    def test_one_line_and_exit_code_1(self):
        """With no window system to reach, the program names the one it tried on one line and
        ends with 1, not by an abort."""
        target = cantor_gui.Options.target
        if "no window system" in target.unsupported:
            self.skipTest(f"{target.name}: {target.unsupported['no window system']}")
        program = target.program("CANTOR_PROGRAM")
        runtime = tempfile.TemporaryDirectory()
        self.addCleanup(runtime.cleanup)
        env = {key: value for key, value in os.environ.items() if key not in WINDOW_SYSTEM_VARIABLES}
        env["XDG_RUNTIME_DIR"] = runtime.name
        dead = free_x_display()
        cases = (
            ("no DISPLAY", {}, "the display (DISPLAY is not set)"),
            ("a dead DISPLAY", {"DISPLAY": dead}, f'the display "{dead}"'),
            ("Wayland without a compositor", {"QT_QPA_PLATFORM": "wayland"}, 'the Wayland display "wayland-0"'),
        )
        for case, variables, display in cases:
            with self.subTest(case):
                result = subprocess.run([program], env=dict(env, **variables), capture_output=True, text=True,
                                        timeout=target.start_timeout)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, f"{os.path.basename(program)}: cannot connect to {display}\n"))


if __name__ == "__main__":
    cantor_gui.main()
