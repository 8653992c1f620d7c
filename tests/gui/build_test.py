"""Lengths typed into the field draw exactly the pixels of the Build command."""

import cantor_gui
from cantor_gui import DesktopTestCase, Options, reference_picture

LENGTHS = ["81", "1", "5", "17", "611", "624", "2147483647", "-81"]


class BuildTest(DesktopTestCase):
    def build_each(self, enter_length):
        """Builds each length in one window; enter_length puts a length into the field."""
        _, window = self.start_main_window()
        for length in LENGTHS:
            with self.subTest(length=length):
                enter_length(window, length)
                window.click_button()
                self.assert_picture(window, reference_picture(length), f"length {length}")

    def test_lengths_typed_after_a_click_into_the_field(self):
        def click_and_type(window, length):
            window.click_edit()
            self.desktop.type_text(length)

        self.build_each(click_and_type)

    def test_lengths_typed_after_tab(self):
        # The focus is on the button, at the start and after each click of it.
        def tab_and_type(window, length):
            self.desktop.key("Tab")
            self.desktop.type_text(length)

        self.build_each(tab_and_type)

    def test_screenshot_of_81(self):
        """Saves the whole window, frame included, with the construction of 81."""
        if not Options.screenshot:
            self.skipTest("no --screenshot PATH given")
        _, window = self.start_main_window()
        window.build("81")
        self.assert_picture(window, reference_picture("81"), "length 81")
        self.save_screenshot(window)


if __name__ == "__main__":
    cantor_gui.main()
