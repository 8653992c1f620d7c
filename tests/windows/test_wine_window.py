"""The Windows program under Wine, in a private desktop: the window as it starts, the error box
with its text and answers, the field's automatic selection, and the pictures the Build command
draws, pixel for pixel those of the Linux build.

The environment names what runs: CANTOR_PROGRAM and CANTOR_NOFORM_PROGRAM (launchers that run
the program, and the one built without TFORM1, under Wine), CANTOR_REFERENCE_PICTURE (the Linux
build's tool that prints the expected paint box) and WINEPREFIX (the build's Wine prefix).
With --screenshot PATH the window with the construction of 81 is saved there."""

import argparse
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "gui"))

from cantor_gui import (ANSWERS, CHOICES, CLIENT_SIZE, EDIT, PROMPT, WHITE, DesktopTestCase,  # noqa: E402
                        reference_picture, solid_picture)

LENGTHS = ["1", "5", "17", "81", "611", "624", "2147483647", "-81"]
PROMPT_FAILURE = f'"{PROMPT}" is an invalid integer.' + CHOICES
LAYOUT_FAILURE = ("Form resource TForm1 not found. For resourceless forms CreateNew constructor must be used."
                  " See the global variable RequireDerivedFormResource." + CHOICES)
screenshot_path = None


def copied_box(title, text):
    """What Ctrl+C puts on the clipboard for an error box, laid out as Windows' message boxes
    lay out theirs, as it reaches X: Wine turns the CR LF line ends into LF."""
    rule = "-" * 27 + "\n"
    text = text.replace("\r\n", "\n")
    return f"{rule}{title}\n{rule}{text}\n{rule}OK   Cancel   \n{rule}"


class WineTestCase(DesktopTestCase):
    """A private desktop with a Wine server of its own on it."""

    @classmethod
    def setUpClass(cls):
        reference = os.environ.get("CANTOR_REFERENCE_PICTURE", "")
        if not os.access(reference, os.X_OK):
            raise AssertionError(f"the Linux build's reference_picture is missing ({reference!r}): build it first, "
                                 "e.g. cmake --preset linux && cmake --build --preset linux --target reference_picture")
        super().setUpClass()
        wine_env = dict(cls.env, WINEPREFIX=os.environ["WINEPREFIX"])
        # A server that another desktop (or none) started would show our windows there.
        subprocess.run(["wineserver", "-w"], env=wine_env, check=True, timeout=120)
        cls.addClassCleanup(subprocess.run, ["wineserver", "-k"], env=wine_env)

    def copied_text(self, expected, timeout=10):
        """Ctrl+C in the active box; the clipboard once it holds the expected text, or at the end
        of the time."""
        self.desktop.key("ctrl+c")
        deadline = time.monotonic() + timeout
        while (text := self.desktop.clipboard(exact=True)) != expected and time.monotonic() < deadline:
            time.sleep(0.1)
        return text


class StartTest(WineTestCase):
    def test_window_focus_and_the_failed_build_of_the_prompt(self):
        process, window = self.start_main_window()
        self.assertEqual(self.desktop.title_of(window.id), "Form1")
        self.assertEqual(self.desktop.geometry(window.id)[2:], CLIENT_SIZE)
        # The focus is on the button: space presses it, and the untouched prompt fails.
        self.desktop.key("space")
        self.desktop.wait_window("cantor")
        expected = copied_box("cantor", PROMPT_FAILURE)
        self.assertEqual(self.copied_text(expected), expected)
        self.desktop.key(*ANSWERS["OK"])
        self.desktop.wait_no_window("cantor")
        self.assert_picture(window, solid_picture(WHITE), "the paint box after the failed build")
        # The window goes on working.
        window.build("81")
        self.assert_picture(window, reference_picture("81"), "81 after OK")
        self.assertIsNone(process.poll())

    def test_closing_the_window_ends_the_program_with_0(self):
        process, _ = self.start_main_window()
        self.desktop.key("alt+F4")
        self.assertEqual(self.wait_exit(process, 20), 0)

    def test_answers_other_than_ok_end_the_program_with_0(self):
        for answer in ("Cancel", "Escape", "close"):
            with self.subTest(answer=answer):
                process, window = self.start_main_window()
                window.click_button()
                self.desktop.wait_window("cantor")
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process, 20), 0)


class MissingLayoutTest(WineTestCase):
    def test_start_up_failure_ends_with_217_after_ok_and_0_after_cancel(self):
        title = os.path.basename(os.environ["CANTOR_NOFORM_PROGRAM"])
        expected = copied_box(title, LAYOUT_FAILURE)
        for answer, exit_code in (("OK", 217), ("Cancel", 0)):
            with self.subTest(answer=answer):
                process = self.start("CANTOR_NOFORM_PROGRAM")
                self.desktop.wait_window(title, 60)
                self.assertEqual(self.desktop.find_windows("Form1"), [])
                self.assertEqual(self.copied_text(expected), expected)
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process, 20), exit_code)


class BuildTest(WineTestCase):
    def test_lengths_draw_the_pictures_of_the_linux_build(self):
        _, window = self.start_main_window()
        for entry, enter in (("a click into the field", window.click_edit),
                             ("Tab", lambda: self.desktop.key("Tab"))):
            for length in LENGTHS:
                with self.subTest(length=length, after=entry):
                    enter()
                    self.desktop.type_text(length)
                    window.click_button()
                    self.assert_picture(window, reference_picture(length), f"length {length} after {entry}")

    def test_the_picture_stays_over_repaints(self):
        _, window = self.start_main_window()
        window.build("81")
        expected = reference_picture("81")
        self.assert_picture(window, expected, "81")
        if screenshot_path:
            os.makedirs(os.path.dirname(os.path.abspath(screenshot_path)), exist_ok=True)
            self.desktop.screenshot(screenshot_path, self.desktop.frame_geometry(window.id))

        def minimise_and_restore():
            self.desktop.xdotool("windowminimize", "--sync", str(window.id))
            self.desktop.activate(window.id)

        def cover():
            x, y = window.client_point(100, 50)
            other = self.desktop.start(["xmessage", "-geometry", f"400x300+{x}+{y}", "covering"])
            self.desktop.wait_window("xmessage")
            other.terminate()
            other.wait()
            self.desktop.wait_no_window("xmessage")

        for what, action in (("minimised and restored", minimise_and_restore), ("covered", cover)):
            with self.subTest(what):
                action()
                self.assert_picture(window, expected, f"81, {what}")


class FieldSelectionTest(WineTestCase):
    def test_the_field_selects_all_on_the_first_click_and_on_enter(self):
        _, window = self.start_main_window()
        window.click_edit()
        self.desktop.type_text("8")
        # A further click while the field keeps the focus only places the caret, after the 8.
        # It lands away from the first, so that the two do not make a double click.
        left, top, width, height = EDIT
        window.click(left + width - 24, top + height // 2)
        self.desktop.type_text("1")
        window.click_button()
        self.assert_picture(window, reference_picture("81"), "8, a click, then 1")

        window.click_edit()
        window.click_edit()
        self.desktop.key("Return")
        self.desktop.type_text("5")
        window.click_button()
        self.assert_picture(window, reference_picture("5"), "Enter, then 5")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--screenshot")
    options, rest = parser.parse_known_args()
    screenshot_path = options.screenshot
    unittest.main(argv=[sys.argv[0], *rest])
