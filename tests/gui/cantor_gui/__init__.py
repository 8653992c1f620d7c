"""What the GUI tests share: the target build they run against, a private desktop per test class,
the program's main window with its controls at their designed places, the reference pictures of
the Build command, the checks of the error box, the evidence a failing test leaves, and a main
that reads the command line:

  --target NAME     the build and its desktop (targets.TARGETS; x11 unless given)
  --screenshot PATH where the screenshot test saves the window after 81
  --evidence DIR    where a failing test leaves the screen, the window list and the logs

The tests find the programs through the environment: CANTOR_PROGRAM (the program),
CANTOR_NOFORM_PROGRAM (the same program built without its layout resource),
CANTOR_REFERENCE_PICTURE (the Linux build's tool that prints the expected pixels of the paint
box) and, for the Linux build, CANTOR_DESKTOP_ENTRY (its desktop entry)."""

import argparse
import configparser
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import types
import unittest

from . import desktop
from . import targets

import layout_bounds

SOURCE_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, os.pardir)

# The main window as its layout designs it: its place, the size of its client area and its
# controls as (left, top, width, height) in the client area.
_FORM = layout_bounds.read(os.path.join(SOURCE_TREE, "resources", "form1.layout"))
CLIENT_SIZE = tuple(layout_bounds.properties(_FORM)[name] for name in ("ClientWidth", "ClientHeight"))
DESIGNED_FRAME_ORIGIN = layout_bounds.bounds(_FORM)[:2]
PAINT_BOX, BUTTON, EDIT, LABEL = (
    layout_bounds.bounds(layout_bounds.child(_FORM, name)) for name in ("PaintBox1", "BitBtn1", "Edit1", "Label1")
)
# A point of the form's own background, away from every control.
FORM_BACKGROUND = (250, 480)

WHITE = (255, 255, 255)
PROMPT = layout_bounds.properties(layout_bounds.child(_FORM, "Edit1"))["Text"]
CHOICES = "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program."
PROMPT_FAILURE = f'"{PROMPT}" is an invalid integer.' + CHOICES
LAYOUT_FAILURE = (
    "Form resource TForm1 not found. For resourceless forms CreateNew constructor must be used."
    " See the global variable RequireDerivedFormResource." + CHOICES
)

# Keys that answer the error box, as a user would press them.
ANSWERS = {
    "OK": ["Return"],
    "Cancel": ["Tab", "space"],
    "Escape": ["Escape"],
    "close": ["alt+F4"],
}


class Options:
    """What main read from the command line."""

    target = targets.TARGETS["x11"]
    screenshot = None
    evidence = os.path.join(tempfile.gettempdir(), "cantor-gui-evidence")


def main():
    """Runs the tests of the module run as a script, with this module's options taken off its
    command line."""
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--target", choices=sorted(targets.TARGETS), default=Options.target.name)
    parser.add_argument("--screenshot")
    parser.add_argument("--evidence", default=Options.evidence)
    options, rest = parser.parse_known_args()
    Options.target = targets.TARGETS[options.target]
    Options.screenshot = options.screenshot
    Options.evidence = os.path.abspath(options.evidence)
    unittest.main(module="__main__", argv=[sys.argv[0], *rest])


def copied_error_box(title, text):
    """What Ctrl+C in an error box puts on the X clipboard: the layout of Windows' message boxes,
    with the LF line ends of X (Wine's boxes turn their CR LF into LF as well)."""
    rule = "-" * 27 + "\n"
    text = text.replace("\r\n", "\n")
    return f"{rule}{title}\n{rule}{text}\n{rule}OK   Cancel   \n{rule}"


_references = {}


def reference_picture(length_text):
    """The RGB bytes that the Build command draws into the paint box for the text."""
    if length_text not in _references:
        tool = os.environ.get("CANTOR_REFERENCE_PICTURE", "")
        if not os.access(tool, os.X_OK):
            raise AssertionError(
                f"the Linux build's reference_picture is missing ({tool!r}): build it first, e.g. "
                "cmake --preset linux && cmake --build --preset linux --target reference_picture"
            )
        _references[length_text] = subprocess.run([tool, length_text], capture_output=True, check=True).stdout
    return _references[length_text]


def _desktop_entry_path():
    entry = os.environ.get("CANTOR_DESKTOP_ENTRY", "")
    if not entry.endswith(".desktop") or not os.path.isfile(entry):
        raise AssertionError(f"CANTOR_DESKTOP_ENTRY must name the program's desktop entry (got {entry!r})")
    return entry


def desktop_entry_id():
    """The ID of the program's desktop entry: the entry's file name without .desktop."""
    return os.path.basename(_desktop_entry_path())[: -len(".desktop")]


def desktop_entry_value(key):
    """The value of a key of the program's desktop entry, None where it has none."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(_desktop_entry_path(), encoding="utf-8")
    return entry["Desktop Entry"].get(key)


def magnified(picture, width, scale):
    """The RGB picture with each pixel made a scale x scale block."""
    if scale == 1:
        return picture
    row_bytes = width * 3
    rows = []
    for start in range(0, len(picture), row_bytes):
        row = b"".join(picture[i : i + 3] * scale for i in range(start, start + row_bytes, 3))
        rows += [row] * scale
    return b"".join(rows)


def solid_picture(colour):
    return bytes(colour) * (PAINT_BOX[2] * PAINT_BOX[3])


def difference(actual, expected, width=PAINT_BOX[2]):
    """A short account of where two captures differ, for a failure message."""
    if len(actual) != len(expected):
        return f"{len(actual)} bytes captured, {len(expected)} expected"
    wrong = [i // 3 for i in range(0, len(actual), 3) if actual[i : i + 3] != expected[i : i + 3]]
    if not wrong:
        return "no difference"
    first = wrong[0]
    x, y = first % width, first // width
    return (
        f"{len(wrong)} pixels differ; the first at ({x}, {y}) is "
        f"{desktop.pixel(actual, width, x, y)}, expected {desktop.pixel(expected, width, x, y)}"
    )


class TargetTestCase(unittest.TestCase):
    """A test of the build that --target names, on what its platform allows."""

    @classmethod
    def setUpClass(cls):
        cls.target = Options.target

    def supports(self, check):
        """Whether the target's platform allows the check."""
        return check not in self.target.unsupported

    def require(self, check):
        """Skips the test where the target's platform does not allow the check."""
        if not self.supports(check):
            self.skipTest(f"{self.target.name}: {self.target.unsupported[check]}")


class DesktopTestCase(TargetTestCase):
    """Starts a private desktop of the target for the test class; each test starts the program
    afresh. A test that fails leaves its evidence in a folder of its own under --evidence: the
    screen, the window list and the window manager's output at the moment of the failure,
    and the standard error of each program it started; the failure's message names them."""

    # The size of the desktop's screen, and the scale the program draws at (QT_SCALE_FACTOR).
    screen = desktop.SCREEN
    scale = 1

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.evidence_dir = os.path.join(Options.evidence, cls.__name__)
        shutil.rmtree(cls.evidence_dir, ignore_errors=True)
        cls.desktop = cls.make_desktop().__enter__()
        cls.addClassCleanup(cls.desktop.__exit__, None, None, None)
        runtime = tempfile.TemporaryDirectory()
        cls.addClassCleanup(runtime.cleanup)
        cls.env = dict(cls.desktop.env, XDG_RUNTIME_DIR=runtime.name)
        if cls.scale != 1:
            cls.env["QT_SCALE_FACTOR"] = str(cls.scale)
        cls.target.set_up_desktop(cls)

    @classmethod
    def make_desktop(cls):
        """The desktop that the class's tests run on, not yet started: the target's own."""
        return cls.target.make_desktop(cls.evidence_dir, cls.screen)

    def __init__(self, methodName="runTest"):
        super().__init__(methodName)
        test = getattr(self, methodName, None)
        if methodName.startswith("test") and callable(test):

            def test_leaving_evidence(self):
                with self._evidence_on_failure():
                    test()

            # A bound method, as the test itself was: unittest calls a plain function that it
            # finds on a test as if it were a test of its own.
            setattr(self, methodName, types.MethodType(test_leaving_evidence, self))

    def setUp(self):
        self.test_evidence_dir = os.path.join(self.evidence_dir, self._testMethodName)
        shutil.rmtree(self.test_evidence_dir, ignore_errors=True)
        os.makedirs(self.test_evidence_dir)
        self.failures_seen = 0
        self.programs_started = 0
        self._forget_program = {}
        self.addCleanup(self._forget_evidence_unless_failed)

    def _forget_evidence_unless_failed(self):
        if not self.failures_seen:
            shutil.rmtree(self.test_evidence_dir, ignore_errors=True)

    @contextlib.contextmanager
    def subTest(self, *args, **params):
        with super().subTest(*args, **params), self._evidence_on_failure():
            yield

    @contextlib.contextmanager
    def _evidence_on_failure(self):
        """Saves the evidence of a failure inside the block, and names it in its message."""
        try:
            yield
        except unittest.SkipTest:
            raise
        except Exception as failure:
            self.failures_seen += 1
            folder = os.path.join(self.test_evidence_dir, f"failure-{self.failures_seen}")
            try:
                paths = self.desktop.save_evidence(folder)
            except Exception as error:  # the desktop itself may be what failed
                paths = [f"(the desktop could not save its evidence: {error})"]
            streams = sorted(
                os.path.join(self.test_evidence_dir, name)
                for name in os.listdir(self.test_evidence_dir)
                if name.endswith(".stderr")
            )
            failure.add_note("Evidence of this failure:\n" + "\n".join(f"  {path}" for path in paths + streams))
            raise

    def start(self, variable="CANTOR_PROGRAM", env=None, closed=(), args=()):
        """Starts a program with the arguments, in the test class's environment unless given one,
        its standard error going to the test's evidence; closed are the standard descriptors it
        starts without, as a launcher may leave them. It is ended after the test if it is still
        running."""
        self.programs_started += 1
        program = os.path.basename(self.target.program(variable))
        stderr_path = os.path.join(self.test_evidence_dir, f"{self.programs_started}-{program}.stderr")

        def close_descriptors():
            for descriptor in closed:
                os.close(descriptor)

        with open(stderr_path, "wb") as stderr:
            process = self.desktop.start(
                [self.target.program(variable), *args],
                env=env or self.env,
                stderr=stderr,
                preexec_fn=close_descriptors if closed else None,
            )
        process.stderr_path = stderr_path
        # Until the test waits for its end, a program that ends makes every wait hopeless.
        how_it_ended = desktop.ended(process, f"the program under test, {program},")

        def why_it_ended():
            reason = how_it_ended()
            if reason is None:
                return None
            with open(stderr_path, "rb") as stderr:
                last_lines = stderr.read().decode("utf-8", "replace").strip().splitlines()[-1:]
            return reason + "".join(f"; its standard error ends: {line}" for line in last_lines)

        self._forget_program[process] = desktop.give_up_waits_when(why_it_ended)

        def end():
            self._forget_program.pop(process)()
            if process.poll() is None:
                process.kill()
            process.wait()

        self.addCleanup(end)
        return process

    @property
    def has_pointer(self):
        return self.supports("pointer")

    def press_button(self, window):
        """Presses the button: a click, or without a pointer space, for the focus is on the
        button at the start and after each press of it."""
        if self.has_pointer:
            window.click_button()
        else:
            self.desktop.key("space")

    def build(self, window, length_text):
        """Builds the length: by the pointer, or without one from the keyboard alone (Tab into
        the field, which selects its text, the length, Shift+Tab back to the button, space)."""
        if self.has_pointer:
            window.build(length_text)
        else:
            window.build_from_keyboard(length_text)

    def start_main_window(self, **start):
        """Starts the program (start's arguments) and waits for its main window, active and painted."""
        process = self.start(**start)
        window = MainWindow(self.desktop, self.desktop.wait_window("Form1", self.target.start_timeout), self.scale)
        self.desktop.activate(window.id)
        face = window.wait_form_background()
        self.assert_picture(window, solid_picture(face), "the paint box before the first build")
        return process, window

    def wait_exit(self, process):
        self._forget_program[process]()
        try:
            return process.wait(self.target.exit_timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the program did not end within {self.target.exit_timeout} s")

    def assert_picture(self, window, expected, what, area=PAINT_BOX):
        """The area of the client area (the paint box unless given) shows the picture, each of
        its pixels a block of the window's scale."""
        expected = magnified(expected, area[2], window.scale)
        actual = window.wait_picture(expected, area=area)
        self.assertTrue(actual == expected, f"{what}: {difference(actual, expected, area[2] * window.scale)}")

    def save_screenshot(self, window=None, name=None):
        """Saves the whole window, frame included, or the whole screen where no window is given,
        where --screenshot said, if it did; a name goes at the end of the file's name."""
        if Options.screenshot:
            path = Options.screenshot.replace(".png", f"-{name}.png") if name else Options.screenshot
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            self.desktop.screenshot(path, self.desktop.frame_geometry(window.id) if window else None)

    def assert_on_screen(self, window, what, area=None, timeout=10):
        """The window, with the frame around it, lies wholly on the screen, or in the area (x, y,
        width, height) of it: the frame that the desktop draws, and the one that the program sees
        where that is another. A program moves its window once it knows the frame's size, which
        on a slow machine comes a while after the window is shown: this waits for that."""
        left, top, area_width, area_height = area or (0, 0, *self.screen)

        def frames():
            return {self.desktop.frame_geometry(window), self.target.frame_geometry(self.desktop, window)}

        def inside(frame):
            x, y, width, height = frame
            return left <= x and top <= y and x + width <= left + area_width and y + height <= top + area_height

        for x, y, width, height in desktop.poll(frames, lambda seen: all(map(inside, seen)), timeout):
            self.assertTrue(
                inside((x, y, width, height)),
                f"{what}: frame {width}x{height} at ({x}, {y}), outside the {area_width}x{area_height} "
                f"at ({left}, {top})",
            )

    def paste_and_build(self, text):
        """Puts the text on the clipboard, pastes it with Ctrl+V into the field, which has the
        focus, and presses the button: Tab from the field goes round to it."""
        self.desktop.set_clipboard(text)
        self.desktop.paste("Tab", "space")

    # The error box.

    def assert_copied(self, title, text, timeout=10):
        """Ctrl+C in the active box copies its title, text and buttons."""
        expected = copied_error_box(title, text)
        self.desktop.key("ctrl+c")
        copied = desktop.poll(
            lambda: self.desktop.clipboard(exact=True), lambda text: text == expected, timeout, interval=0.1
        )
        self.assertEqual(copied, expected)

    def answer_ok(self, title):
        """Answers the error box with OK and waits until it has gone and the keyboard focus is
        back on the main window, as a user sees it before going on: on a slow machine the window
        manager gives the focus back a while after the box has gone, and keys pressed in between
        go nowhere."""
        self.desktop.key(*ANSWERS["OK"])
        self.desktop.wait_no_window(title)
        self.desktop.wait_focused_window("Form1")

    def assert_ok_after_the_failed_build(self, process, window):
        """Once a build of the untouched prompt has failed: the box reports the text, OK clears
        the paint box, and the window goes on working."""
        title = self.target.error_box_title()
        self.desktop.wait_focused_window(title)
        self.assert_copied(title, PROMPT_FAILURE)
        self.answer_ok(title)
        self.assert_picture(window, solid_picture(WHITE), "the paint box after the failed build")
        self.build(window, "81")
        self.assert_picture(window, reference_picture("81"), "81 after OK")
        self.assertIsNone(process.poll())


class MainWindow:
    """The program's main window on a desktop, driven through its controls. Positions are given
    in the layout's pixels, which the window's scale multiplies on the screen."""

    def __init__(self, desktop_, window, scale=1):
        self.desktop = desktop_
        self.id = window
        self.scale = scale

    def client_point(self, x, y):
        left, top, _, _ = self.desktop.geometry(self.id)
        return left + x * self.scale, top + y * self.scale

    def click(self, x, y, **how):
        """Clicks at a point of the client area; how: the desktop's click's button and modifiers."""
        self.desktop.click(*self.client_point(x, y), **how)

    def resize(self, width, height):
        self.desktop.resize(self.id, width, height)

    def click_button(self):
        left, top, width, height = BUTTON
        self.click(left + width // 2, top + height // 2)

    def click_edit(self, **how):
        """Clicks into the field, right of any short text."""
        left, top, width, height = EDIT
        self.click(left + width - 8, top + height // 2, **how)

    def colour_at(self, x, y):
        x, y = self.client_point(x, y)
        return desktop.pixel(self.desktop.capture(x, y, 1, 1), 1, 0, 0)

    def wait_colour_at(self, x, y, colour, timeout=20):
        """Waits until the window shows the colour at the point; returns the last colour seen."""
        return desktop.poll(lambda: self.colour_at(x, y), lambda seen: seen == colour, timeout, interval=0.1)

    def form_background(self):
        return self.colour_at(*FORM_BACKGROUND)

    def wait_form_background(self, timeout=20):
        """The colour of the form's background once the window has painted it (the screen shows
        the desktop's own background behind a window that has not painted yet)."""
        unpainted = (0, 0, 0), self.desktop.background
        return desktop.poll(self.form_background, lambda colour: colour not in unpainted, timeout, interval=0.1)

    def capture(self, area):
        """The pixels of an area (left, top, width, height) of the client area."""
        left, top, width, height = area
        return self.desktop.capture(*self.client_point(left, top), width * self.scale, height * self.scale)

    def words(self, area, blank=3):
        """The text that an area of the client area shows, as the client columns where each word
        starts and ends (dark pixels, with at least `blank` columns free of them between words),
        and the first and last row that has text; empty lists where there is none."""
        left, top, width, height = area
        raw = self.capture(area)
        dark = [[sum(desktop.pixel(raw, width, x, y)) < 3 * 180 for x in range(width)] for y in range(height)]
        columns = [x for x in range(width) if any(row[x] for row in dark)]
        rows = [top + y for y in range(height) if any(dark[y])]
        words = []
        for x in columns:
            if words and x - words[-1][1] <= blank:
                words[-1][1] = x
            else:
                words.append([x, x])
        return [(left + start, left + end) for start, end in words], rows[:1] + rows[-1:]

    def wait_picture(self, expected, timeout=20, area=PAINT_BOX):
        """Waits until the area of the client area (the paint box unless given) shows the
        picture; returns the last capture either way."""
        return desktop.poll(lambda: self.capture(area), lambda actual: actual == expected, timeout, interval=0.1)

    def build(self, length_text):
        """Types the length into the field after a click into it and presses the button."""
        self.click_edit()
        self.desktop.type_text(length_text)
        self.click_button()

    def build_from_keyboard(self, length_text):
        """Builds the length with the focus on the button: Tab into the field, which selects its
        text, the length, Shift+Tab back to the button and space."""
        self.desktop.key("Tab")
        self.desktop.type_text(length_text)
        self.desktop.key("shift+Tab", "space")
