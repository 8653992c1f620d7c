"""The error box: for a length that does not convert, and for a start without the layout
resource; its text, its answers and the exit codes they give."""

import unittest

from cantor_gui import DesktopTestCase


class FailedBuildTest(DesktopTestCase):
    def test_untouched_prompt_clears_the_paint_box_and_reports_the_text(self):
        process, window = self.start_main_window()
        window.click_button()
        self.assert_ok_after_the_failed_build(process, window)

    def test_answers_other_than_ok_end_the_program(self):
        self.assert_answers_other_than_ok_end_the_program()


class MissingLayoutTest(DesktopTestCase):
    def test_start_up_failure_is_reported_without_a_window(self):
        self.assert_start_up_failure()


if __name__ == "__main__":
    unittest.main()
