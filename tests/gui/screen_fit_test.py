"""On a screen too small for the window at its designed place, the window moves just enough to
lie wholly on it, at its designed size, and clear of the screen's panels; the error box lies
wholly on the screen however long its text."""

import unittest

import cantor_gui
from cantor_gui import CHOICES, CLIENT_SIZE, DESIGNED_FRAME_ORIGIN, DesktopTestCase, reference_picture

# The field holds up to 32767 characters.
LONG_TEXTS = {"one long word": "9" * 30000, "many short words": "81 " * 10000}


class SmallScreenTest(DesktopTestCase):
    # A netbook's screen, or a virtual machine's first console.
    screen = (1024, 600)
    # The axis (0 across, 1 down) along which the window fits as designed.
    fitting_axis = 0

    def test_the_window_moves_onto_the_screen(self):
        _, window = self.start_main_window()
        if type(self) is SmallScreenTest:
            self.save_screenshot()
        self.assertEqual(self.desktop.geometry(window.id)[2:], CLIENT_SIZE)
        self.assert_on_screen(window.id, "the main window")
        with self.subTest("frame position"):
            self.require("frame position")
            # Where it fits as designed, it stays.
            axis = self.fitting_axis
            self.assertEqual(self.target.frame_origin(self.desktop, window.id)[axis], DESIGNED_FRAME_ORIGIN[axis])
        # The button and the field are within reach.
        self.build(window, "81")
        self.assert_picture(window, reference_picture("81"), "81 on the small screen")


class NarrowScreenTest(SmallScreenTest):
    screen = (800, 700)
    fitting_axis = 1


class UnpublishedFrameTest(SmallScreenTest):
    """A window manager that frames the window but tells it nothing of the frame's size, as
    Weston's X11 one does: the window finds its frame where it lies, and fits it."""

    @classmethod
    def make_desktop(cls):
        reason = cls.target.unsupported.get("unpublished frame sizes")
        if reason:
            raise unittest.SkipTest(f"{cls.target.name}: {reason}")
        return cls.target.make_framing_desktop(cls.evidence_dir, cls.screen)


class PanelTest(DesktopTestCase):
    """A screen that the window fits at its designed place, but for the panel along its bottom."""

    screen = (1280, 720)
    panel = 100

    def test_the_window_moves_up_clear_of_the_panel(self):
        self.require("panel")
        self.desktop.add_panel(self.panel)
        _, window = self.start_main_window()
        width, height = self.screen
        self.assert_on_screen(window.id, "the main window", area=(0, 0, width, height - self.panel))
        # The panel lies over the windows below it: clicks on the field and the button reach them.
        self.build(window, "81")
        self.assert_picture(window, reference_picture("81"), "81 above the panel")
        self.save_screenshot(name="panel")


class LongErrorTextTest(DesktopTestCase):
    screen = SmallScreenTest.screen

    def test_the_error_box_of_a_long_text_lies_on_the_screen(self):
        """The box shows what fits of the text, and Ctrl+C copies all of it."""
        process, window = self.start_main_window()
        title = self.target.error_box_title()
        for shape, text in LONG_TEXTS.items():
            with self.subTest(shape):
                self.desktop.key("Tab")
                self.paste_and_build(text)
                box = self.desktop.wait_focused_window(title)
                self.assert_on_screen(box, f"the error box of {shape}")
                self.save_screenshot(name=f"error-box-{shape.replace(' ', '-')}")
                self.assert_copied(title, f'"{text}" is an invalid integer.' + CHOICES)
                self.answer_ok(title)
        self.assertIsNone(process.poll())


class ScaledScreenTest(DesktopTestCase):
    """At one and a half times the scale the window is wider than the room right of its
    designed place."""

    scale = 1.5

    def test_the_window_moves_left_onto_the_screen(self):
        self.require("scaling")
        self.start()
        window = self.desktop.wait_window("Form1", self.target.start_timeout)
        self.assert_on_screen(window, "the main window")
        # Qt rounds the scaled corners, which may take a pixel off a side.
        for side, designed in zip(self.desktop.geometry(window)[2:], CLIENT_SIZE):
            self.assertLessEqual(abs(side - designed * self.scale), 1)


if __name__ == "__main__":
    cantor_gui.main()
