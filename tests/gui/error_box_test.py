"""The error box: for a length that does not convert, and for a start without the layout
resource; its text, its answers and the exit codes they give."""

import os
import tempfile

import cantor_gui
from cantor_gui import ANSWERS, CHOICES, EDIT, LAYOUT_FAILURE, DesktopTestCase, MainWindow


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


class BoxOfTheWindowTest(DesktopTestCase):
    def test_the_box_belongs_to_the_main_window(self):
        """The box is the main window's dialog, over its middle. When the user turns to the main
        window while the box is open (a click into the field), the keys go back to the box; once
        it is answered, the focus is on the button again and the field holds its text."""
        # The client's log of its requests to a Wayland compositor names each window's parent.
        process, window = self.start_main_window(env=dict(self.env, WAYLAND_DEBUG="client"))
        title = self.target.error_box_title()
        window.build_from_keyboard("abc")
        box = self.desktop.wait_focused_window(title)
        with self.subTest("parent"):
            self.assertEqual(self.target.parent_title(self.desktop, box, process), "Form1")
        with self.subTest("placement"):
            self.require("frame position")
            box_x, box_y, box_width, box_height = self.desktop.frame_geometry(box)
            x, y, width, height = self.desktop.frame_geometry(window.id)
            # The window manager centres the box's frame, or its client area, over the window's.
            self.assertLessEqual(abs(box_x + box_width / 2 - (x + width / 2)), 10)
            self.assertLessEqual(abs(box_y + box_height / 2 - (y + height / 2)), 40)
        if self.has_pointer:
            window.click(EDIT[0] + EDIT[2] // 2, EDIT[1] + EDIT[3] // 2)
        else:
            self.desktop.request_focus(window.id)
        self.desktop.wait_focused_window(title)
        self.answer_ok(title)
        # Space on the button builds the same text again.
        self.desktop.key("space")
        self.desktop.wait_focused_window(title)
        self.assert_copied(title, '"abc" is an invalid integer.' + CHOICES)
        self.desktop.key(*ANSWERS["close"])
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
