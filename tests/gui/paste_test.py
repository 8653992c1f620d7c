"""A paste into the field keeps the pasted text's first line, as a single-line field does; the
other characters it brings, tabs and other control characters among them, stay as they are.
On X a middle click pastes the primary selection, the text selected last anywhere, by the same
rule, and so does a text dropped on the field."""

import itertools
import queue
import subprocess
import threading

import cantor_gui
from cantor_gui import desktop
from cantor_gui import CHOICES, EDIT, DesktopTestCase, reference_picture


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
            ("6", "1\n2", "61"),
        ):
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

    def middle_click_into_the_field(self, window, selected, modifiers=()):
        """Selects the text elsewhere, as another program would, and middle-clicks into the field
        right of its text."""
        self.require("pointer")
        self.require("primary selection")
        self.desktop.set_selection(selected)
        window.click_edit(button=2, modifiers=modifiers)

    def test_a_middle_click_pastes_the_selection_not_the_clipboard(self):
        _, window = self.start_main_window()
        self.desktop.set_clipboard("5")
        # Tab into the field, which selects the prompt, and clear it.
        self.desktop.key("Tab", "BackSpace")
        self.middle_click_into_the_field(window, "81\n27")
        self.desktop.key("Tab", "space")
        self.assert_picture(window, reference_picture("81"), "81\\n27 selected, 5 on the clipboard, pasted")

    def test_a_shift_middle_click_pastes_beside_the_fields_selection(self):
        """With Shift the press extends the field's selection instead of clearing it; the paste
        still goes in at the end rather than over the selected text."""
        _, window = self.start_main_window()
        # Tab into the field, 81, and Enter, which selects the field's text.
        self.desktop.key("Tab")
        self.desktop.type_text("81")
        self.desktop.key("Return")
        self.middle_click_into_the_field(window, "7", modifiers=("shift",))
        self.desktop.key("Tab", "space")
        self.assert_picture(window, reference_picture("817"), "7 pasted with Shift after the selected 81")


class DropTest(DesktopTestCase):
    def start_drag_source(self, text):
        """Starts the window that drags the text; returns its process, its window and a queue of
        what it says."""
        source = self.desktop.start(
            [self.target.program("CANTOR_DRAG_SOURCE"), text], env=self.env, stdout=subprocess.PIPE, text=True
        )
        self.addCleanup(source.wait)
        self.addCleanup(source.kill)
        said = queue.Queue()

        def relay():
            with source.stdout:
                for line in source.stdout:
                    said.put(line.strip())

        threading.Thread(target=relay, daemon=True).start()
        self.wait_said(said, "ready")
        return source, self.desktop.wait_window(f"drag source {source.pid}", self.target.start_timeout), said

    def wait_said(self, said, wanted, timeout=20, meanwhile=lambda: None):
        """Waits until the drag source's latest line is the one wanted, calling meanwhile before
        each look."""
        lines = []

        def latest():
            meanwhile()
            while not said.empty():
                lines.append(said.get())
            return lines[-1] if lines else None

        self.assertEqual(
            desktop.poll(latest, lambda line: line == wanted, timeout, interval=0.05),
            wanted,
            f"the drag source said {lines}",
        )

    def drop(self, window, text, x):
        """Drags the text from a window of its own with the left button and drops it on the field,
        at that column of the client area, once the field has said it takes it. Returns the drag
        source, which serves the text until it is stopped."""
        source, source_window, said = self.start_drag_source(text)
        left, top, width, height = self.desktop.geometry(source_window)
        self.desktop.press(left + width // 2, top + height // 2)
        # A drop that fails does not leave the button down for the next one.
        pressed = [True]
        self.addCleanup(lambda: pressed[0] and self.desktop.release())
        # The drag takes the pointer only once it has started: a move before that is lost to it.
        self.wait_said(said, "dragging")
        field = window.client_point(x, EDIT[1] + EDIT[3] // 2)
        self.desktop.move_pointer(*field)
        # A drag asks the window under the pointer at each move, so a busy machine's drag that
        # missed the last one hears the field's answer at the next.
        nudges = itertools.cycle((1, 0))

        def nudge():
            self.desktop.move_pointer(field[0] + next(nudges), field[1])

        self.wait_said(said, "accepted", meanwhile=nudge)
        self.desktop.release()
        pressed[0] = False
        self.wait_said(said, "copied")
        return source

    def test_a_drop_puts_the_first_line_where_it_is_dropped(self):
        self.require("drop")
        _, window = self.start_main_window()
        start, end = EDIT[0] + 3, EDIT[0] + EDIT[2] - 8
        for typed, dropped, x, length in (
            ("8", "1\n27", end, "81"),
            ("7", "1\r\n5", start, "17"),
            # A drop of one line goes in whole.
            ("2", "43", end, "243"),
        ):
            with self.subTest(dropped=dropped):
                # The first click into the field selects its text, which typing replaces.
                window.click_edit()
                self.desktop.type_text(typed)
                source = self.drop(window, dropped, x)
                # The press that started the drag gave the drag source the focus. The window
                # gets it back before Build is pressed: on GNOME's X11 compositor a click that
                # both focuses a window and presses its button just after a drag has ended over
                # it at times never shows what the window draws next, the pressed button and no
                # picture on the screen although the window itself holds both.
                self.desktop.activate(window.id)
                window.click_button()
                self.assert_picture(window, reference_picture(length), f"{dropped!r} dropped on {typed!r}")
                source.terminate()
                self.desktop.wait_no_window(f"drag source {source.pid}")


if __name__ == "__main__":
    cantor_gui.main()
