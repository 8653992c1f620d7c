"""At twice the scale (QT_SCALE_FACTOR=2, as on a HiDPI screen) the window is twice its size and
the picture is exactly the Build command's, each pixel a 2 x 2 block."""

import cantor_gui
from cantor_gui import CLIENT_SIZE, DesktopTestCase, reference_picture


class TwiceTheScaleTest(DesktopTestCase):
    scale = 2
    # Room for the window at twice its size, at its designed place.
    screen = (2560, 1600)

    def test_window_and_picture_at_twice_the_scale(self):
        self.require("scaling")
        _, window = self.start_main_window()
        self.assertEqual(self.desktop.geometry(window.id)[2:], tuple(2 * side for side in CLIENT_SIZE))
        # 624 and more reach past both sides of the paint box.
        for length in ("5", "624", "2147483647", "81"):
            with self.subTest(length=length):
                self.build(window, length)
                self.assert_picture(window, reference_picture(length), f"length {length} at twice the scale")
        self.save_screenshot(window)


if __name__ == "__main__":
    cantor_gui.main()
