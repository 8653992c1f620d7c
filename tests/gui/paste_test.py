"""A paste into the field keeps the pasted text's first line, as a single-line field does; the
other characters it brings, tabs and other control characters among them, stay as they are."""

import cantor_gui
from cantor_gui import CHOICES, DesktopTestCase, reference_picture


class PasteTest(DesktopTestCase):
    def paste_into_the_field(self, typed, pasted):
        """Tab into the field, which selects its text, the typed text, the paste, and Build."""
        self.desktop.key("Tab")
        if typed:
            self.desktop.type_text(typed)
        self.paste_and_build(pasted)

    def test_a_paste_keeps_the_text_before_its_first_line_break(self):
        _, window = self.start_main_window()
        for typed, pasted, length in (
                ("", "81\n", "81"),
                ("", "5\r\n17", "5"),
                ("", "17\r5", "17"),
                # A NUL ends the text as well.
                ("", "8\x001", "8"),
                # What was typed before the paste stays.
                ("6", "1\n2", "61")):
            with self.subTest(pasted=pasted):
                self.paste_into_the_field(typed, pasted)
                self.assert_picture(window, reference_picture(length), f"{pasted!r} pasted after {typed!r}")

    def test_tabs_and_other_control_characters_stay(self):
        process, window = self.start_main_window()
        kept = "\t8\x01\x1b1\x7f"
        self.paste_into_the_field("", kept + "\n5")
        title = self.target.error_box_title()
        self.desktop.wait_focused_window(title)
        self.assert_copied(title, f'"{kept}" is an invalid integer.' + CHOICES)
        self.answer_ok(title)
        self.assertIsNone(process.poll())


if __name__ == "__main__":
    cantor_gui.main()
