"""What a blind user hears of the program from Orca, the screen reader, driving it from the
keyboard alone: the window with what it is for, the field named by its label, each build's
result wherever the focus is, a repeated one too, and the error box of a bad length. Orca's
own words for a role are AT-SPI's, which releases change; the test takes them from the
machine's AT-SPI."""

import os

from cantor_gui.accessibility import AccessibilityBus, Role
from cantor_gui import ANSWERS, DesktopTestCase, main
from cantor_gui.screen_reader import ScreenReader

DESCRIPTION = "Строит множество Кантора: введите длину отрезка в поле «Длина отрезка:» и нажмите «Построить»."
BUILT_81 = "Построено: длина 81, уровней 5"
BUILT_17 = "Построено: длина 17, уровней 3"
BLANK = "Пусто: длина не распознана"
BAD_LENGTH = '"abc" is an invalid integer.'


class ScreenReaderTest(DesktopTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.bus = AccessibilityBus(cls.env, cls.desktop.session_bus).__enter__()
        cls.addClassCleanup(cls.bus.__exit__, None, None, None)

    def test_a_blind_user_hears_the_window_each_build_and_the_error_box(self):
        orca = ScreenReader(self.bus.env, os.path.join(self.test_evidence_dir, "orca-debug.txt")).__enter__()
        self.addCleanup(orca.__exit__)
        self.env = orca.env
        self.button = f"Построить {orca.role_name(Role.PUSH_BUTTON)}"
        self.field = f"Длина отрезка: {orca.role_name(Role.TEXT)}"
        self.start()
        window = self.desktop.wait_window("Form1", self.target.start_timeout)
        self.desktop.activate(window)

        # The window becomes active: its caption, what it is for, and the button with the focus.
        # Orca 48 and later show the description on the braille display, not always after the
        # caption's speech, and do not speak it again.
        heard = orca.wait_spoken("Form1", 0)
        orca.wait_presented(DESCRIPTION, 0)
        heard = orca.wait_spoken(self.button, heard)
        heard = self.build_from_keyboard(orca, "81", heard)
        # The picture never has the focus, yet its new description is spoken.
        heard = orca.wait_spoken(BUILT_81, heard)
        # And so is each later build's: the same length again, and another.
        for length_text, built in (("81", BUILT_81), ("17", BUILT_17)):
            heard = self.build_from_keyboard(orca, length_text, heard)
            heard = orca.wait_spoken(built, heard)

        # A bad length: the error box speaks for itself, and nothing is announced before it.
        heard = self.build_from_keyboard(orca, "abc", heard)
        error = orca.wait_spoken(BAD_LENGTH, heard)
        notification = orca.role_name(Role.NOTIFICATION)
        self.assertEqual([said for said in orca.spoken(heard, error) if BLANK in said or notification in said], [])
        self.desktop.key(*ANSWERS["OK"])
        orca.wait_spoken("Form1", error)

    def build_from_keyboard(self, orca, length_text, heard):
        """With the focus on the button: Tab into the field, the length, Shift+Tab back and
        space, each key once Orca has spoken what the one before did; returns the number of
        presentations before the build."""
        self.desktop.key("Tab")
        heard = orca.wait_spoken(self.field, heard)
        self.desktop.type_text(length_text)
        self.desktop.key("shift+Tab")
        heard = orca.wait_spoken(self.button, heard)
        self.desktop.key("space")
        return heard


if __name__ == "__main__":
    main()
