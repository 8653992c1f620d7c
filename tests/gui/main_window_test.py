"""The main window as it starts, its keyboard focus, the field's automatic selection, and the
picture surviving what the window system does to the window."""

import time
import unittest

from cantor_gui import CLIENT_SIZE, WHITE, DesktopTestCase, reference_picture

# Longer than any double-click interval (Qt's default is 400 ms).
DOUBLE_CLICK_PAUSE = 1.0


class StartTest(DesktopTestCase):
    def test_window_as_it_starts(self):
        _, window = self.start_main_window()
        self.assertEqual(self.desktop.title_of(window.id), "Form1")
        self.assertEqual(self.desktop.geometry(window.id)[2:], CLIENT_SIZE)
        self.assertEqual(self.desktop.frame_origin(window.id), (245, 121))
        self.assertEqual(sorted(self.desktop.icon_sizes(window.id)),
                         [(size, size) for size in (16, 32, 48, 64, 128, 256)])
        # The paint box shows the form's button face (start_main_window checked it), not white.
        self.assertNotEqual(window.form_background(), WHITE)
        # The focus is on the button: space presses it, and the untouched prompt fails to convert.
        self.desktop.key("space")
        self.desktop.wait_focused_window("cantor-set")

    def test_closing_the_window_ends_the_program_with_exit_code_0(self):
        process, _ = self.start_main_window()
        self.desktop.key("alt+F4")
        self.assertEqual(self.wait_exit(process), 0)


class FocusTest(DesktopTestCase):
    def test_tab_moves_between_the_button_and_the_field(self):
        self.assert_tab_moves_between_the_button_and_the_field()

    def second_click_into_the_field(self, window):
        # Late enough not to make a double click, which selects a word.
        time.sleep(DOUBLE_CLICK_PAUSE)
        window.click_edit()

    def test_the_field_selects_all_on_the_first_click_and_on_enter(self):
        _, window = self.start_main_window()
        window.click_edit()
        self.desktop.type_text("8")
        # A further click while the field keeps the focus only places the cursor, after the 8.
        self.second_click_into_the_field(window)
        self.desktop.type_text("1")
        window.click_button()
        self.assert_picture(window, reference_picture("81"), "8, a click, then 1")

        window.click_edit()
        self.second_click_into_the_field(window)
        self.desktop.key("Return")
        self.desktop.type_text("5")
        window.click_button()
        self.assert_picture(window, reference_picture("5"), "Enter, then 5")


class PictureTest(DesktopTestCase):
    def test_the_picture_survives_the_window_system(self):
        _, window = self.start_main_window()
        face = window.form_background()
        window.build("81")
        expected = reference_picture("81")
        self.assert_picture(window, expected, "81")

        def shrink_and_grow():
            for width, height in ((200, 150), (900, 700)):
                self.desktop.xdotool("windowsize", "--sync", str(window.id), str(width), str(height))

        for what, action in (("minimised and restored", lambda: self.desktop.minimise_and_restore(window.id)),
                             ("covered by another window", lambda: self.desktop.cover(*window.client_point(100, 50))),
                             ("made smaller, then larger", shrink_and_grow)):
            with self.subTest(what):
                action()
                self.assert_picture(window, expected, f"81, {what}")
        # Nothing moved or stretched: the new area shows the button face.
        x, y = window.client_point(800, 600)
        self.assertEqual(self.desktop.capture(x, y, 1, 1), bytes(face))


if __name__ == "__main__":
    unittest.main()
