"""The error box: for a length that does not convert, and for a start without the layout
resource; its text, its answers and the exit codes they give."""

import os
import tempfile
from unittest import mock

import cantor_gui
from cantor_gui import desktop
from cantor_gui import ANSWERS, CHOICES, EDIT, LAYOUT_FAILURE, DesktopTestCase, MainWindow


class FailedBuildTest(DesktopTestCase):
    def test_untouched_prompt_clears_the_paint_box_and_reports_the_text(self):
        process, window = self.start_main_window()
        self.press_button(window)
        self.assert_ok_after_the_failed_build(process, window)

    def test_the_box_comes_and_goes_again_and_again(self):
        """Failed builds one after another, each box answered OK, leave the window working. On
        Wayland a box that goes may meet the compositor's answer to its last picture, which Qt
        handles on a thread of its own: the program crashed there, about once in 150 boxes on
        two busy cores."""
        process, window = self.start_main_window()
        title = self.target.error_box_title()
        for _ in range(20):
            self.press_button(window)
            self.desktop.wait_focused_window(title)
            self.answer_ok(title)
        self.build(window, "81")
        self.assert_picture(window, cantor_gui.reference_picture("81"), "81 after the boxes")
        self.assertIsNone(process.poll())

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
        # The program is named by a variable of the test's environment, for the test alone.
        self.enterContext(mock.patch.dict(os.environ, CANTOR_LINKED_PROGRAM=link))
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
        it is answered, the focus is on the button again: Tab goes on to the field and selects its
        text, which a typed length replaces."""
        # The client's log of its requests to a Wayland compositor names each window's parent.
        process, window = self.start_main_window(env=dict(self.env, WAYLAND_DEBUG="client"))
        title = self.target.error_box_title()
        window.build_from_keyboard("abc")
        box = self.desktop.wait_focused_window(title)
        with self.subTest("parent"):
            self.assertEqual(self.target.parent_title(self.desktop, box, process), "Form1")
        with self.subTest("placement"):
            self.require("dialog placement")
            box_x, box_y, box_width, box_height = self.desktop.frame_geometry(box)
            x, y, width, height = self.desktop.frame_geometry(window.id)
            # The window manager centres the box's frame, or its client area, across the window's;
            # down it, mutter leaves twice as much room below the box as above it.
            self.assertLessEqual(abs(box_x + box_width / 2 - (x + width / 2)), 10)
            self.assertTrue(
                y <= box_y and box_y + box_height <= y + height, f"box {box_y}+{box_height}, window {y}+{height}"
            )
            self.assertLessEqual(abs(box_y + box_height / 2 - (y + height / 2)), height / 4)
        if self.has_pointer:
            window.click(EDIT[0] + EDIT[2] // 2, EDIT[1] + EDIT[3] // 2)
        else:
            self.desktop.request_focus(window.id)
        if self.supports("focus back on the box"):
            self.desktop.wait_focused_window(title)
        else:
            # Once the window has the focus, the click has been handled: a key pressed before
            # would reach the box while it still had the focus, as if there had been no click.
            self.desktop.wait_focused_window("Form1")
        self.answer_ok(title)
        self.desktop.key("Tab")
        self.desktop.type_text("81")
        self.desktop.key("shift+Home", "ctrl+c")
        copied = desktop.poll(self.desktop.clipboard, lambda text: text == "81", 10, interval=0.1)
        self.assertEqual(copied, "81", "the field after Tab and 81")
        self.desktop.key("shift+Tab", "space")
        self.assert_picture(window, cantor_gui.reference_picture("81"), "81 typed over the field's text")


def is_dark(pixel):
    return sum(pixel) < 3 * 180


class BidirectionalTextTest(DesktopTestCase):
    def first_line_words(self, text):
        """Builds the text, pasted into the field, and reads the box that reports it: the widths
        of the words on its first line of text, left to right (the icon is one of them). Answers
        the box with OK."""
        self.desktop.key("Tab")
        self.paste_and_build(text)
        box = self.desktop.wait_focused_window(self.target.error_box_title())
        self.save_screenshot(MainWindow(self.desktop, box), f"U+{ord(text[0]):04X}")
        x, y, width, height = self.desktop.geometry(box)

        def read():
            pixels = self.desktop.capture(x, y, width, height)
            dark = [
                [is_dark(desktop.pixel(pixels, width, column, row)) for column in range(width)] for row in range(height)
            ]
            # The first band of rows with dark pixels right of the icon, which is in the left quarter.
            rows = [row for row in range(height) if any(dark[row][width // 4 :])]
            if not rows:
                return None
            band = [row for row in range(rows[0], height) if any(dark[row][width // 4 :])]
            band = band[: next((i for i in range(1, len(band)) if band[i] != band[i - 1] + 1), len(band))]
            columns = [column for column in range(width) if any(dark[row][column] for row in band)]
            words = []
            for column in columns:
                if words and column - words[-1][1] <= 3:
                    words[-1][1] = column
                else:
                    words.append([column, column])
            return [end - start + 1 for start, end in words]

        previous = [None]

        def settled(words):
            steady, previous[0] = words == previous[0], words
            return steady and words is not None

        words = desktop.poll(read, settled, 20, interval=0.2)
        return box, words

    def test_the_sentence_reads_left_to_right_whatever_the_text_holds(self):
        """A right-to-left override in the field turns the quoted text around, as the field shows
        it, and nothing of the sentence after it: the words after the quote are those of any
        other text's box. Ctrl+C copies the message as it was built."""
        self.start_main_window()
        title = self.target.error_box_title()
        plain = self.first_line_words("q81")[1]
        self.answer_ok(title)
        _, overridden = self.first_line_words("\u202e18")
        self.assert_copied(title, '"\u202e18" is an invalid integer.' + CHOICES)
        # "is", "an", "invalid", "integer.", each as wide give or take the pixel that smoothed
        # glyphs at another subpixel position may add.
        self.assertTrue(
            len(overridden) > 4 and all(abs(a - b) <= 1 for a, b in zip(overridden[-4:], plain[-4:])),
            f"word widths {overridden}, where the box for q81 has {plain}",
        )


class BoxStaysTest(DesktopTestCase):
    """The box is modal: while it asks, its window can neither lose it nor close."""

    def open_box(self):
        process, window = self.start_main_window()
        self.press_button(window)
        return process, window, self.desktop.wait_focused_window(self.target.error_box_title())

    def assert_box_answers(self, process, window):
        """The box still has the keyboard, OK closes it, and the window goes on working."""
        title = self.target.error_box_title()
        self.desktop.wait_focused_window(title)
        self.assert_copied(title, cantor_gui.PROMPT_FAILURE)
        self.desktop.key(*ANSWERS["OK"])
        self.desktop.wait_no_window(title)
        self.build(window, "81")
        self.assert_picture(window, cantor_gui.reference_picture("81"), "81 after the box")
        self.assertIsNone(process.poll())

    def test_the_box_cannot_be_minimised_away_from_its_window(self):
        self.require("minimise request")
        process, window, box = self.open_box()
        self.desktop.minimise(box)
        self.assert_box_answers(process, window)

    def test_a_close_request_for_the_window_waits_for_the_answer(self):
        process, window, _ = self.open_box()
        self.desktop.request_close(window.id)
        self.assert_box_answers(process, window)
        # Once answered, the close request is heard again.
        self.desktop.request_close(window.id)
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
