"""The error box: for a length that does not convert, and for a start without the layout
resource; its text, its answers and the exit codes they give."""

import os
import time
import unittest

from cantor_gui import (ANSWERS, CHOICES, PROMPT, WHITE, DesktopTestCase, copied_error_box, program,
                        reference_picture, solid_picture)

PROMPT_FAILURE = f'"{PROMPT}" is an invalid integer.' + CHOICES
LAYOUT_FAILURE = ("Form resource TForm1 not found. For resourceless forms CreateNew constructor must be used."
                  " See the global variable RequireDerivedFormResource." + CHOICES)


class ErrorBoxTestCase(DesktopTestCase):
    def assert_copied(self, title, text, timeout=10):
        """Ctrl+C in the active box copies its title, text and buttons."""
        expected = copied_error_box(title, text)
        self.desktop.key("ctrl+c")
        deadline = time.monotonic() + timeout
        while (copied := self.desktop.clipboard(exact=True)) != expected and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(copied, expected)


class FailedBuildTest(ErrorBoxTestCase):
    def test_untouched_prompt_clears_the_paint_box_and_reports_the_text(self):
        process, window = self.start_main_window()
        window.click_button()
        self.desktop.wait_window("cantor")
        self.assert_copied("cantor", PROMPT_FAILURE)
        self.desktop.key(*ANSWERS["OK"])
        self.desktop.wait_no_window("cantor")
        self.assert_picture(window, solid_picture(WHITE), "after the failed build")
        # The window goes on working.
        window.build("81")
        self.assert_picture(window, reference_picture("81"), "81 after OK")
        self.assertIsNone(process.poll())

    def test_answers_other_than_ok_end_the_program(self):
        for answer in ("Cancel", "Escape", "close"):
            with self.subTest(answer=answer):
                process, window = self.start_main_window()
                window.click_button()
                self.desktop.wait_window("cantor")
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process), 0)


class MissingLayoutTest(ErrorBoxTestCase):
    def test_start_up_failure_is_reported_without_a_window(self):
        title = os.path.basename(program("CANTOR_NOFORM_PROGRAM"))
        for answer, exit_code in (("OK", 217), ("Cancel", 0)):
            with self.subTest(answer=answer):
                process = self.start("CANTOR_NOFORM_PROGRAM")
                self.desktop.wait_window(title)
                self.assertEqual(self.desktop.find_windows("Form1"), [])
                self.assert_copied(title, LAYOUT_FAILURE)
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process), exit_code)


if __name__ == "__main__":
    unittest.main()
