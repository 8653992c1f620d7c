"""The error box: for a length that does not convert, and for a start without the layout
resource; its text, its answers and the exit codes they give."""

import os
import tempfile

import cantor_gui
from cantor_gui import ANSWERS, LAYOUT_FAILURE, DesktopTestCase, MainWindow


class FailedBuildTest(DesktopTestCase):
    def test_untouched_prompt_clears_the_paint_box_and_reports_the_text(self):
        process, window = self.start_main_window()
        self.press_button(window)
        self.assert_ok_after_the_failed_build(process, window)

    def test_answers_other_than_ok_end_the_program(self):
        """Each answer but OK to the box of a failed build ends the program with 0."""
        for answer in ("Cancel", "Escape", "close"):
            with self.subTest(answer=answer):
                process, window = self.start_main_window()
                self.press_button(window)
                self.desktop.wait_focused_window(self.target.error_box_title())
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process), 0)


    def test_the_box_takes_its_title_from_the_name_the_program_was_started_by(self):
        """Started through a link, the program is called by the link's name."""
        self.require("started by a link")
        links = tempfile.TemporaryDirectory()
        self.addCleanup(links.cleanup)
        link = os.path.join(links.name, "linked-cantor")
        os.symlink(self.target.program("CANTOR_PROGRAM"), link)
        os.environ["CANTOR_LINKED_PROGRAM"] = link
        process = self.start("CANTOR_LINKED_PROGRAM")
        window = MainWindow(self.desktop, self.desktop.wait_window("Form1", self.target.start_timeout))
        self.desktop.activate(window.id)
        self.press_button(window)
        self.desktop.wait_focused_window("linked-cantor")
        self.desktop.key(*ANSWERS["Cancel"])
        self.assertEqual(self.wait_exit(process), 0)


class MissingLayoutTest(DesktopTestCase):
    def test_start_up_failure_is_reported_without_a_window(self):
        """The program built without its layout reports the failure in a box of its own, with no
        window behind it; OK ends it with 217 and Cancel with 0."""
        title = self.target.error_box_title("CANTOR_NOFORM_PROGRAM")
        for answer, exit_code in (("OK", 217), ("Cancel", 0)):
            with self.subTest(answer=answer):
                process = self.start("CANTOR_NOFORM_PROGRAM")
                self.desktop.wait_focused_window(title, self.target.start_timeout)
                self.assertEqual(self.desktop.find_windows("Form1"), [])
                self.assert_copied(title, LAYOUT_FAILURE)
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process), exit_code)


if __name__ == "__main__":
    cantor_gui.main()
