"""Lengths typed into the field draw exactly the pixels of the Build command."""

import cantor_gui
from cantor_gui import DesktopTestCase, MainWindow, Options, reference_picture

LENGTHS = ["81", "1", "5", "17", "611", "624", "2147483647", "-81"]


class BuildTest(DesktopTestCase):
    def build_each(self, build_length):
        """Builds each length in one window; build_length builds one."""
        _, window = self.start_main_window()
        for length in LENGTHS:
            with self.subTest(length=length):
                build_length(window, length)
                self.assert_picture(window, reference_picture(length), f"length {length}")

    def test_lengths_typed_after_a_click_into_the_field(self):
        self.require("pointer")
        self.build_each(MainWindow.build)

    def test_lengths_typed_after_tab(self):
        # The focus is on the button, at the start and after each press of it.
        def tab_type_and_click(window, length):
            self.desktop.key("Tab")
            self.desktop.type_text(length)
            window.click_button()

        self.build_each(tab_type_and_click if self.has_pointer else MainWindow.build_from_keyboard)

    def test_screenshot_of_81(self):
        """Saves the whole window, frame included, with the construction of 81."""
        if not Options.screenshot:
            self.skipTest("no --screenshot PATH given")
        _, window = self.start_main_window()
        self.build(window, "81")
        self.assert_picture(window, reference_picture("81"), "length 81")
        self.save_screenshot(window)


if __name__ == "__main__":
    cantor_gui.main()
