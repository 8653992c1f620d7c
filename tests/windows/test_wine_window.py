"""The Windows program under Wine, in a private desktop: the window as it starts, the error box
with its text and answers, the field's automatic selection, and the pictures the Build command
draws, pixel for pixel those of the Linux build.

The environment names what runs: CANTOR_PROGRAM and CANTOR_NOFORM_PROGRAM (launchers that run
the program, and the one built without TFORM1, under Wine), CANTOR_REFERENCE_PICTURE (the Linux
build's tool that prints the expected paint box) and WINEPREFIX (the build's Wine prefix).
With --screenshot PATH the window with the construction of 81 is saved there."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "gui"))

import cantor_gui  # noqa: E402
from cantor_gui import CLIENT_SIZE, EDIT, DesktopTestCase, reference_picture  # noqa: E402

LENGTHS = ["1", "5", "17", "81", "611", "624", "2147483647", "-81"]


class WineTestCase(DesktopTestCase):
    """A private desktop with a Wine server of its own on it."""

    # Wine takes longer than a native program to wind down.
    exit_timeout = 20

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


class StartTest(WineTestCase):
    def test_window_focus_and_the_failed_build_of_the_prompt(self):
        process, window = self.start_main_window()
        self.assertEqual(self.desktop.title_of(window.id), "Form1")
        self.assertEqual(self.desktop.geometry(window.id)[2:], CLIENT_SIZE)
        # The focus is on the button: space presses it, and the untouched prompt fails.
        self.desktop.key("space")
        self.assert_ok_after_the_failed_build(process, window)

    def test_closing_the_window_ends_the_program_with_0(self):
        process, _ = self.start_main_window()
        self.desktop.key("alt+F4")
        self.assertEqual(self.wait_exit(process), 0)

    def test_answers_other_than_ok_end_the_program_with_0(self):
        self.assert_answers_other_than_ok_end_the_program()

    def test_tab_moves_between_the_button_and_the_field(self):
        self.assert_tab_moves_between_the_button_and_the_field()


class MissingLayoutTest(WineTestCase):
    def test_start_up_failure_ends_with_217_after_ok_and_0_after_cancel(self):
        # Wine may take a while to start the program.
        self.assert_start_up_failure(timeout=60)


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
        self.save_screenshot(window)

        for what, action in (("minimised and restored", lambda: self.desktop.minimise_and_restore(window.id)),
                             ("covered", lambda: self.desktop.cover(*window.client_point(100, 50)))):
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
    cantor_gui.main()
