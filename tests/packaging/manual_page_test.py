#!/usr/bin/env python3
"""The manual page as man shows it: without a warning, with the window's Russian texts in a UTF-8
locale and transliterated in an ASCII one (LANG=C), and with the one-line description that
whatis and apropos read (lexgrog), and with the figure's measures as the program has them: the
figure's from its one header, the paint box's from the window's layout. Its source, like every
file of the tree that the build fills in, is named as a template.

Usage: manual_page_test.py PAGE (the page's source, or the installed page, compressed or not)"""

import os
import re
import subprocess
import sys
import types
import unittest

import layout_bounds

SOURCE_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)

RUSSIAN = ["Построить", "Длина отрезка:", "Введите длину отрезка"]
TRANSLITERATED = ["Postroit'", "Dlina otrezka:", "Vvedite dlinu otrezka"]
WHATIS = "cantor-set - draw the construction of the Cantor set"

FIGURE_HEADER = os.path.join(SOURCE_TREE, "src", "cantor", "figure.h")


def figure():
    """The figure's measures by their names in the program's header."""
    with open(FIGURE_HEADER, encoding="utf-8") as header:
        measures = {
            name: float(value)
            for name, value in re.findall(r"inline constexpr double (\w+) = (-?[0-9.]+);", header.read())
        }
    wanted = {"centreColumn", "topBaseline", "barHeight", "levelSpacing", "minimumLength"}
    if not wanted <= measures.keys():
        raise AssertionError(f"{FIGURE_HEADER} no longer holds {sorted(wanted - measures.keys())} as plain numbers")
    return types.SimpleNamespace(**measures)


def last_level_shows(length, measures):
    """Whether the last level of the figure of a power of three, its pieces one pixel long,
    covers a column. Its positions are halves, which binary floating point holds exactly."""
    lefts, piece = [measures.centreColumn - length / 2], length
    while piece / 3 >= measures.minimumLength:
        lefts = [left + offset for left in lefts for offset in (2 * piece / 3, 0)]
        piece /= 3
    return any(round(left + piece) != round(left) for left in lefts)


def listed(numbers):
    return ", ".join(map(str, numbers[:-1])) + f" and {numbers[-1]}"


def figures_stated():
    """What the page says of the figure and the paint box, from the program's measures. The
    program rounds the bars' edges to the nearest column, halves to the even one, as round does."""
    measures = figure()
    _, _, width, height = layout_bounds.bounds(
        layout_bounds.child(layout_bounds.read(os.path.join(SOURCE_TREE, "resources", "form1.layout")), "PaintBox1")
    )
    centre = measures.centreColumn
    # A bar covers the columns from its rounded left edge up to its rounded right edge.
    fitting = max(n for n in range(2 * width) if round(centre - n / 2) >= 0 and round(centre + n / 2) <= width)
    first_left = min(n for n in range(2 * width) if round(centre - n / 2) < 0)
    first_right = min(n for n in range(2 * width) if round(centre + n / 2) > width)
    # Level k's top row lies at baseline + k * spacing - bar height.
    levels = sum(
        1
        for k in range(height)
        if round(measures.topBaseline + k * measures.levelSpacing - measures.barHeight) < height
    )
    powers = [3**k for k in range(1, 7)]
    empty = [length for length in powers if not last_level_shows(length, measures)]
    shown = [length for length in powers if last_level_shows(length, measures)]
    top_bar_top = round(measures.topBaseline - measures.barHeight)
    return [
        f"{measures.barHeight:g} pixels tall",
        f"{measures.levelSpacing:g} pixels below",
        f"for {listed(empty)} the last level, of pieces one pixel long, shows nothing, "
        f"while {listed(shown)} show it",
        f"The top bar reaches {-top_bar_top} rows above the drawing area, whose top edge cuts it to its lower "
        f"{round(measures.topBaseline)} rows",
        f"centred on column {centre:g} of the drawing area, which is {width} pixels wide and {height} tall",
        f"Lengths up to {fitting} fit",
        f"From {first_left} on the top bar starts left",
        f"from {first_right} on it also ends right",
        f"The area holds {levels} levels: from {3 ** levels} ",
    ]


class ManualPageTest(unittest.TestCase):
    page = None

    def render(self, language):
        """What man prints of the page in the locale; fails on a warning (groff's all leaves out
        the warnings of undefined macros and registers)."""
        env = dict(os.environ, LANG=language, MANWIDTH="80")
        for variable in ("LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "MANOPT", "MANROFFOPT", "MANPAGER", "PAGER"):
            env.pop(variable, None)
        result = subprocess.run(
            ["man", "--warnings=all,mac,reg", "--local-file", self.page], env=env, capture_output=True, timeout=60
        )
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        self.assertEqual(result.stderr.decode(errors="replace"), "", f"man's warnings under LANG={language}")
        # man marks bold and underlined letters by overstriking them when it writes to a pipe.
        text = result.stdout.decode("utf-8")
        while "\b" in text:
            index = text.index("\b")
            text = text[: index - 1] + text[index + 1 :]
        return " ".join(text.split())

    def test_a_utf8_locale_shows_the_russian_texts(self):
        text = self.render("C.UTF-8")
        for word in RUSSIAN:
            self.assertIn(word, text)

    def test_an_ascii_locale_shows_them_transliterated(self):
        text = self.render("C")
        for word in TRANSLITERATED:
            self.assertIn(word, text)

    def test_the_figures_are_the_programs(self):
        text = self.render("C.UTF-8")
        for stated in figures_stated():
            with self.subTest(stated):
                self.assertTrue(stated in text, f"the page does not say '{stated}'")

    def test_every_template_is_named_as_one(self):
        """A file that the build fills in (its @NAME@ replaced) ends in .in, so that no one takes
        it for the finished file: man on the page's source would show its @PROJECT_VERSION@."""
        for folder in ("packaging", "resources"):
            for directory, _, names in os.walk(os.path.join(SOURCE_TREE, folder)):
                for name in names:
                    with open(os.path.join(directory, name), "rb") as file:
                        filled_in = re.search(rb"@[A-Z_]+@", file.read())
                    with self.subTest(name):
                        self.assertEqual(name.endswith(".in"), bool(filled_in))

    def test_whatis_reads_the_name_line(self):
        result = subprocess.run(["lexgrog", self.page], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.strip().endswith(f'"{WHATIS}"'), result.stdout)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    ManualPageTest.page = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
