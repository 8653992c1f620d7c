"""At twice the scale (QT_SCALE_FACTOR=2, as on a HiDPI screen) the window is twice its size and
the picture is exactly the Build command's, each pixel a 2 x 2 block. At a fractional scale
(1.25, 1.5: QT_SCALE_FACTOR on X11, the screen's own scale on Wayland) each of the picture's
pixels covers the device pixels whose centres lie in it, so every bar's edges fall on the
device pixels nearest to its own, and nothing is blended."""

from fractions import Fraction

import cantor_gui
from cantor_gui import CLIENT_SIZE, PAINT_BOX, DesktopTestCase, MainWindow, reference_picture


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


def device_pixels(start, length, scale):
    """For each device pixel whose centre lies in the logical pixels start .. start + length - 1,
    in turn, the logical pixels (counted from start) nearest to it: one, or two where its centre
    lies on their common edge. Returns the first device pixel too."""
    first = -(-(start * scale - Fraction(1, 2)) // 1)
    end = -(-((start + length) * scale - Fraction(1, 2)) // 1)
    nearest = []
    for device in range(first, end):
        centre = (device + Fraction(1, 2)) / scale - start
        pixel = int(centre)
        nearest.append((pixel - 1, pixel) if centre == pixel and pixel > 0 else (pixel,))
    return first, nearest


def scaled_picture_faults(picture, scale, capture):
    """Where the paint box's picture at the scale is not the logical picture on the device pixels
    nearest to its own: (device x, device y, colour) of each device pixel that shows no colour of
    the logical pixels nearest to it. `capture(x, y, width, height)` reads device pixels of the
    client area."""
    left, top, width, height = PAINT_BOX
    x0, columns = device_pixels(left, width, scale)
    y0, rows = device_pixels(top, height, scale)
    captured = capture(x0, y0, len(columns), len(rows))
    faults = []
    for y, logical_rows in enumerate(rows):
        for x, logical_columns in enumerate(columns):
            colour = captured[(y * len(columns) + x) * 3 : (y * len(columns) + x) * 3 + 3]
            if all(
                colour != picture[(row * width + column) * 3 : (row * width + column) * 3 + 3]
                for row in logical_rows
                for column in logical_columns
            ):
                faults.append((x, y, tuple(colour)))
    return faults


class FractionalScaleTest(DesktopTestCase):
    # Room for the window at one and a half times its size; whole logical sizes at both scales.
    screen = (1500, 1200)

    def test_picture_at_fractional_scales(self):
        self.require("scaling")
        for scale in ("1.25", "1.5"):
            with self.subTest(scale=scale):
                process = self.start(env=self.target.scale_the_program(self.desktop, self.env, scale))
                window = MainWindow(self.desktop, self.desktop.wait_window("Form1", self.target.start_timeout))
                if not self.target.reads_fractional_scale(process):
                    self.desktop.key("alt+F4")
                    self.wait_exit(process)
                    self.skipTest(
                        f"{self.target.name}: this Qt does not read the compositor's fractional scale "
                        "(wp_fractional_scale_v1, Qt 6.5 and later): it draws at the next whole scale, "
                        "which the compositor shrinks"
                    )
                self.desktop.activate(window.id)
                window.build_from_keyboard("81")
                left, top = self.target.device_origin(self.desktop, window.id, scale)

                def faults():
                    return scaled_picture_faults(
                        reference_picture("81"),
                        Fraction(scale),
                        lambda x, y, width, height: self.desktop.device_capture(left + x, top + y, width, height),
                    )

                found = cantor_gui.desktop.poll(faults, lambda found: not found, 20, interval=0.2)
                self.assertEqual(found[:5], [], f"81 at {scale}: {len(found)} device pixels wrong (x, y, colour)")
                self.desktop.key("alt+F4")
                self.assertEqual(self.wait_exit(process), 0)
                self.desktop.wait_no_window("Form1")


if __name__ == "__main__":
    cantor_gui.main()
