"""What the GUI tests of both builds share: a private desktop per test class, the program's
main window with its controls at their designed places, the reference pictures of the Build
command, the checks of the error box, and a main that takes --screenshot PATH.

The tests find the programs through the environment: CANTOR_PROGRAM (the program),
CANTOR_NOFORM_PROGRAM (the same program built without its layout resource) and
CANTOR_REFERENCE_PICTURE (the tool that prints the expected pixels of the paint box)."""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import unittest

import desktop

CLIENT_SIZE = (634, 521)
# (left, top, width, height) in the client area.
PAINT_BOX = (8, 8, 616, 433)
BUTTON = (8, 448, 160, 64)
EDIT = (456, 456, 168, 23)
# A point of the form's own background, away from every control.
FORM_BACKGROUND = (250, 480)

WHITE = (255, 255, 255)
PROMPT = "Введите длину отрезка"
CHOICES = "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program."
PROMPT_FAILURE = f'"{PROMPT}" is an invalid integer.' + CHOICES
LAYOUT_FAILURE = ("Form resource TForm1 not found. For resourceless forms CreateNew constructor must be used."
                  " See the global variable RequireDerivedFormResource." + CHOICES)

# Keys that answer the error box, as a user would press them.
ANSWERS = {
    "OK": ["Return"],
    "Cancel": ["Tab", "space"],
    "Escape": ["Escape"],
    "close": ["alt+F4"],
}


# Where DesktopTestCase.save_screenshot saves a window: --screenshot PATH on main's command line.
screenshot_path = None


def main():
    """Runs the tests of the module run as a script, with --screenshot PATH taken off its
    command line."""
    global screenshot_path
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--screenshot")
    options, rest = parser.parse_known_args()
    screenshot_path = options.screenshot
    unittest.main(module="__main__", argv=[sys.argv[0], *rest])


def copied_error_box(title, text):
    """What Ctrl+C in an error box puts on the X clipboard: the layout of Windows' message boxes,
    with the LF line ends of X (Wine's boxes turn their CR LF into LF as well)."""
    rule = "-" * 27 + "\n"
    text = text.replace("\r\n", "\n")
    return f"{rule}{title}\n{rule}{text}\n{rule}OK   Cancel   \n{rule}"


def program(variable):
    path = os.environ.get(variable)
    if not path or not os.access(path, os.X_OK):
        raise AssertionError(f"{variable} must name the program to test (got {path!r})")
    return path


_references = {}


def reference_picture(length_text):
    """The RGB bytes that the Build command draws into the paint box for the text."""
    if length_text not in _references:
        tool = program("CANTOR_REFERENCE_PICTURE")
        _references[length_text] = subprocess.run([tool, length_text], capture_output=True, check=True).stdout
    return _references[length_text]


def solid_picture(colour):
    return bytes(colour) * (PAINT_BOX[2] * PAINT_BOX[3])


def difference(actual, expected, width=PAINT_BOX[2]):
    """A short account of where two captures differ, for a failure message."""
    if len(actual) != len(expected):
        return f"{len(actual)} bytes captured, {len(expected)} expected"
    wrong = [i // 3 for i in range(0, len(actual), 3) if actual[i:i + 3] != expected[i:i + 3]]
    if not wrong:
        return "no difference"
    first = wrong[0]
    x, y = first % width, first // width
    return (f"{len(wrong)} pixels differ; the first at ({x}, {y}) is "
            f"{desktop.pixel(actual, width, x, y)}, expected {desktop.pixel(expected, width, x, y)}")


class DesktopTestCase(unittest.TestCase):
    """Starts a private desktop for the test class; each test starts the program afresh."""

    # How long a program may take to end once told to.
    exit_timeout = 10

    @classmethod
    def setUpClass(cls):
        if not desktop.have_desktop_tools():
            raise AssertionError("the GUI tests need Xvfb, openbox, xdotool, x11-utils, xclip and imagemagick")
        cls.desktop = desktop.Desktop().__enter__()
        cls.addClassCleanup(cls.desktop.__exit__, None, None, None)
        runtime = tempfile.TemporaryDirectory()
        cls.addClassCleanup(runtime.cleanup)
        cls.env = dict(cls.desktop.env, XDG_RUNTIME_DIR=runtime.name)

    def start(self, variable="CANTOR_PROGRAM"):
        """Starts a program; it is ended after the test if it is still running."""
        process = self.desktop.start([program(variable)], env=self.env)

        def end():
            if process.poll() is None:
                process.kill()
            process.wait()

        self.addCleanup(end)
        return process

    def start_main_window(self):
        """Starts the program and waits for its main window, active and painted."""
        process = self.start()
        window = MainWindow(self.desktop, self.desktop.wait_window("Form1"))
        self.desktop.activate(window.id)
        face = window.wait_form_background()
        self.assert_picture(window, solid_picture(face), "the paint box before the first build")
        return process, window

    def wait_exit(self, process):
        try:
            return process.wait(self.exit_timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the program did not end within {self.exit_timeout} s")

    def assert_picture(self, window, expected, what):
        actual = window.wait_picture(expected, what)
        self.assertTrue(actual == expected, f"{what}: {difference(actual, expected)}")

    def save_screenshot(self, window):
        """Saves the whole window, frame included, where --screenshot said, if it did."""
        if screenshot_path:
            os.makedirs(os.path.dirname(os.path.abspath(screenshot_path)), exist_ok=True)
            self.desktop.screenshot(screenshot_path, self.desktop.frame_geometry(window.id))

    # The error box.

    def assert_copied(self, title, text, timeout=10):
        """Ctrl+C in the active box copies its title, text and buttons."""
        expected = copied_error_box(title, text)
        self.desktop.key("ctrl+c")
        deadline = time.monotonic() + timeout
        while (copied := self.desktop.clipboard(exact=True)) != expected and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(copied, expected)

    def assert_ok_after_the_failed_build(self, process, window):
        """Once a build of the untouched prompt has failed: the box reports the text, OK clears
        the paint box, and the window goes on working."""
        self.desktop.wait_focused_window("cantor-set")
        self.assert_copied("cantor-set", PROMPT_FAILURE)
        self.desktop.key(*ANSWERS["OK"])
        self.desktop.wait_no_window("cantor-set")
        self.assert_picture(window, solid_picture(WHITE), "the paint box after the failed build")
        window.build("81")
        self.assert_picture(window, reference_picture("81"), "81 after OK")
        self.assertIsNone(process.poll())

    def assert_answers_other_than_ok_end_the_program(self):
        """Each answer but OK to the box of a failed build ends the program with 0."""
        for answer in ("Cancel", "Escape", "close"):
            with self.subTest(answer=answer):
                process, window = self.start_main_window()
                window.click_button()
                self.desktop.wait_focused_window("cantor-set")
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process), 0)

    def assert_tab_moves_between_the_button_and_the_field(self):
        """Tab and Shift+Tab go from the button into the field, which selects its whole text so
        that typing replaces it, and back to the button, which space presses."""
        _, window = self.start_main_window()
        for tab, length in (("Tab", "5"), ("shift+Tab", "17")):
            with self.subTest(tab=tab):
                self.desktop.key(tab)
                self.desktop.type_text(length)
                self.desktop.key(tab, "space")
                self.assert_picture(window, reference_picture(length), f"{length} after {tab}")

    def assert_start_up_failure(self, timeout=20):
        """The program built without its layout reports the failure in a box of its own, with no
        window behind it; OK ends it with 217 and Cancel with 0."""
        title = os.path.basename(program("CANTOR_NOFORM_PROGRAM"))
        for answer, exit_code in (("OK", 217), ("Cancel", 0)):
            with self.subTest(answer=answer):
                process = self.start("CANTOR_NOFORM_PROGRAM")
                self.desktop.wait_focused_window(title, timeout)
                self.assertEqual(self.desktop.find_windows("Form1"), [])
                self.assert_copied(title, LAYOUT_FAILURE)
                self.desktop.key(*ANSWERS[answer])
                self.assertEqual(self.wait_exit(process), exit_code)


class MainWindow:
    """The program's main window on a desktop, driven through its controls."""

    def __init__(self, desktop_, window):
        self.desktop = desktop_
        self.id = window

    def client_point(self, x, y):
        left, top, _, _ = self.desktop.geometry(self.id)
        return left + x, top + y

    def click(self, x, y):
        self.desktop.click(*self.client_point(x, y))

    def click_button(self):
        left, top, width, height = BUTTON
        self.click(left + width // 2, top + height // 2)

    def click_edit(self):
        """Clicks into the field, right of any short text."""
        left, top, width, height = EDIT
        self.click(left + width - 8, top + height // 2)

    def form_background(self):
        x, y = self.client_point(*FORM_BACKGROUND)
        return desktop.pixel(self.desktop.capture(x, y, 1, 1), 1, 0, 0)

    def wait_form_background(self, timeout=20):
        """The colour of the form's background once the window has painted it (the screen is
        black behind a window that has not painted yet)."""
        deadline = time.monotonic() + timeout
        while (colour := self.form_background()) == (0, 0, 0) and time.monotonic() < deadline:
            time.sleep(0.1)
        return colour

    def paint_box(self):
        x, y = self.client_point(*PAINT_BOX[:2])
        return self.desktop.capture(x, y, *PAINT_BOX[2:])

    def wait_picture(self, expected, what, timeout=20):
        """Waits until the paint box shows the picture; returns the last capture either way."""
        deadline = time.monotonic() + timeout
        while True:
            actual = self.paint_box()
            if actual == expected or time.monotonic() > deadline:
                return actual
            time.sleep(0.1)

    def build(self, length_text):
        """Types the length into the field after a click into it and presses the button."""
        self.click_edit()
        self.desktop.type_text(length_text)
        self.click_button()
