"""The main window as it starts, its keyboard focus, the field's automatic selection, and the
picture surviving what the window system does to the window."""

import time

import cantor_gui
from cantor_gui import (
    BUTTON,
    CLIENT_SIZE,
    DESIGNED_FRAME_ORIGIN,
    EDIT,
    LABEL,
    PAINT_BOX,
    WHITE,
    DesktopTestCase,
    desktop_entry_id,
    desktop_entry_value,
    reference_picture,
)

# Longer than any double-click interval (Qt's default is 400 ms, Windows' 500 ms).
DOUBLE_CLICK_PAUSE = 1.0


class StartTest(DesktopTestCase):
    def test_window_as_it_starts(self):
        process, window = self.start_main_window()
        self.assertEqual(self.desktop.title_of(window.id), "Form1")
        self.assertEqual(self.desktop.geometry(window.id)[2:], CLIENT_SIZE)
        with self.subTest("frame position"):
            self.require("frame position")
            self.assertEqual(self.target.frame_origin(self.desktop, window.id), DESIGNED_FRAME_ORIGIN)
        with self.subTest("frame style"):
            self.require("frame style")
            # A sizeable frame with the system menu, minimise and maximise.
            functions, decorations = self.desktop.motif_hints(window.id)
            self.assertEqual(functions, {"RESIZE", "MOVE", "MINIMIZE", "MAXIMIZE", "CLOSE"})
            self.assertEqual(decorations, {"BORDER", "RESIZEH", "TITLE", "MENU", "MINIMIZE", "MAXIMIZE"})
            self.assertLessEqual(
                {"RESIZE", "MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "CLOSE"},
                self.desktop.allowed_actions(window.id),
            )
        with self.subTest("icon"):
            self.require("icon")
            self.assertEqual(
                sorted(self.desktop.icon_sizes(window.id)), [(side, side) for side in self.target.icon_sides]
            )
        with self.subTest("captions"):
            self.assert_captions(window)
        with self.subTest("app id"):
            self.require("app id")
            self.assertEqual(self.desktop.app_id(window.id), desktop_entry_id())
        with self.subTest("window class"):
            self.require("window class")
            self.assertEqual(self.desktop.window_class(window.id), desktop_entry_value("StartupWMClass"))
        # The paint box shows the form's button face (start_main_window checked it), not white.
        self.assertNotEqual(window.form_background(), WHITE)
        # The focus is on the button: space presses it, and the untouched prompt fails to convert.
        self.desktop.key("space")
        self.assert_ok_after_the_failed_build(process, window)

    def assert_captions(self, window):
        """The label shows its two words from its left edge, inside its own place between the
        button and the field; the button one word in its middle."""
        left, top, width, height = LABEL
        words, rows = window.words((BUTTON[0] + BUTTON[2], top - 6, EDIT[0] - BUTTON[0] - BUTTON[2], height + 12))
        self.assertEqual(len(words), 2, f"words of the label at columns {words}")
        self.assertTrue(left <= words[0][0] <= left + 3 and words[-1][1] < left + width, f"label at columns {words}")
        self.assertTrue(top <= rows[0] and rows[-1] < top + height, f"label in rows {rows}")
        # Inside the button's frame and its focus rectangle.
        left, top, width, height = BUTTON
        words, _ = window.words((left + 6, top + 6, width - 12, height - 12))
        self.assertEqual(len(words), 1, f"words of the button at columns {words}")
        [(start, end)] = words
        # The platform centres the caption's advance width, and the ink lies inside it by the side
        # bearings of the first and the last letter, which differ with the font: Wine 10's own
        # Tahoma leaves 3 columns more on the right than on the left. A caption placed from
        # either side instead would be dozens of columns off.
        self.assertLessEqual(abs((start - left) - (left + width - 1 - end)), 4, f"caption at columns {start}-{end}")

    def test_closing_the_window_ends_the_program_with_exit_code_0(self):
        process, _ = self.start_main_window()
        self.desktop.key("alt+F4")
        self.assertEqual(self.wait_exit(process), 0)


class FocusTest(DesktopTestCase):
    def test_tab_moves_between_the_button_and_the_field(self):
        """Tab and Shift+Tab go from the button into the field, which selects its whole text so
        that typing replaces it, and back to the button, which space presses."""
        _, window = self.start_main_window()
        for tab, length in (("Tab", "5"), ("shift+Tab", "17")):
            with self.subTest(tab=tab):
                self.desktop.key(tab)
                self.desktop.type_text(length)
                self.desktop.key(tab, "space")
                self.assert_picture(window, reference_picture(length), f"{length} after {tab}")

    def test_either_enter_key_presses_the_focused_button(self):
        """Enter and keypad Enter on the button press it, as space does; after each build the
        focus stays on the button."""
        _, window = self.start_main_window()
        for key, length in (("Return", "81"), ("KP_Enter", "17")):
            with self.subTest(key=key):
                self.desktop.key("Tab")
                self.desktop.type_text(length)
                self.desktop.key("shift+Tab", key)
                self.assert_picture(window, reference_picture(length), f"{length}, then {key} on the button")

    def second_click_into_the_field(self, window):
        # Late enough not to make a double click, which selects a word.
        time.sleep(DOUBLE_CLICK_PAUSE)
        window.click_edit()

    def test_the_field_selects_all_on_the_first_click_and_on_enter(self):
        self.require("pointer")
        _, window = self.start_main_window()
        window.click_edit()
        self.desktop.type_text("8")
        # A further click while the field keeps the focus only places the cursor, after the 8.
        self.second_click_into_the_field(window)
        self.desktop.type_text("1")
        window.click_button()
        self.assert_picture(window, reference_picture("81"), "8, a click, then 1")

        # Either Enter key selects the whole text, so that the next digit replaces it.
        for key, length in (("Return", "5"), ("KP_Enter", "7")):
            window.click_edit()
            self.second_click_into_the_field(window)
            self.desktop.key(key)
            self.desktop.type_text(length)
            window.click_button()
            self.assert_picture(window, reference_picture(length), f"{key}, then {length}")


class PictureTest(DesktopTestCase):
    def build_81(self):
        _, window = self.start_main_window()
        self.build(window, "81")
        self.assert_picture(window, reference_picture("81"), "81")
        return window

    def test_the_picture_survives_the_window_system(self):
        window = self.build_81()
        for what, check, action in (
            ("minimised and restored", "minimise", lambda: self.target.minimise_and_restore(self.desktop, window.id)),
            ("covered by another window", "covering", lambda: self.desktop.cover(*window.client_point(100, 50))),
        ):
            with self.subTest(what):
                self.require(check)
                action()
                self.assert_picture(window, reference_picture("81"), f"81, {what}")

    def test_each_shape_of_a_partial_repaint_shows_the_picture(self):
        """The window system asks for a part of the paint box: a strip at its bottom or at its
        right, once the window was made shorter or narrower than the paint box and then given its
        size again, or the area that another window over its middle or over its lower left corner
        leaves. Each part holds bars of the picture and begins below its top row."""
        window = self.build_81()
        width, height = CLIENT_SIZE
        left, top, _, _ = PAINT_BOX
        middle = (left + 150, top + 100, 200, 120)
        # From the form's left edge to the bottom of its client area, past the paint box's corner.
        corner = (0, top + 110, left + 300, height - top - 110)
        for shape, check, repaint in (
            ("bottom", "resizing", lambda: self.shrink_and_restore(window, width, top + 100)),
            ("right", "resizing", lambda: self.shrink_and_restore(window, left + 300, height)),
            ("middle", "covering", lambda: self.target.cover(self.desktop, window.id, middle)),
            ("corner", "covering", lambda: self.target.cover(self.desktop, window.id, corner)),
        ):
            with self.subTest(shape):
                self.require(check)
                # The whole picture again, whatever an earlier shape left.
                self.press_button(window)
                self.assert_picture(window, reference_picture("81"), "81 again")
                repaint()
                try:
                    self.assert_picture(window, reference_picture("81"), f"81, repainted at the {shape}")
                finally:
                    self.save_screenshot(window, f"repaint-{shape}")

    def shrink_and_restore(self, window, width, height):
        window.resize(width, height)
        self.assertEqual(self.desktop.geometry(window.id)[2:], (width, height))
        window.resize(*CLIENT_SIZE)

    def test_resizing_moves_nothing_and_keeps_the_picture(self):
        self.require("resizing")
        # The window is made as small as the area compared, whose corners are then its own.
        self.require("square corners")
        window = self.build_81()
        face = window.form_background()
        corner = (0, 0, 200, 150)
        unshrunk = window.capture(corner)
        window.resize(*corner[2:])
        self.assertEqual(self.desktop.geometry(window.id)[2:], corner[2:])
        # Cut off where it was, without scroll bars.
        self.assert_picture(window, unshrunk, "the window made smaller", corner)
        window.resize(900, 700)
        self.assert_picture(window, reference_picture("81"), "81, made smaller, then larger")
        # Nothing moved or stretched: the new area shows the button face, once painted.
        self.assertEqual(window.wait_colour_at(800, 600, face), face)


if __name__ == "__main__":
    cantor_gui.main()
