#!/usr/bin/env python3
"""The manual page as man shows it: without a warning, with the window's Russian texts in a UTF-8
locale and transliterated in an ASCII one (LANG=C), and with the one-line description that
whatis and apropos read (lexgrog).

Usage: manual_page_test.py PAGE (the page's source, or the installed page, compressed or not)"""

import os
import subprocess
import sys
import unittest

RUSSIAN = ["Построить", "Длина отрезка:", "Введите длину отрезка"]
TRANSLITERATED = ["Postroit'", "Dlina otrezka:", "Vvedite dlinu otrezka"]
WHATIS = "cantor-set - draw the construction of the Cantor set"


class ManualPageTest(unittest.TestCase):
    page = None

    def render(self, language):
        """What man prints of the page in the locale; fails on a warning (groff's all leaves out
        the warnings of undefined macros and registers)."""
        env = dict(os.environ, LANG=language, MANWIDTH="80")
        for variable in ("LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "MANOPT", "MANROFFOPT", "MANPAGER", "PAGER"):
            env.pop(variable, None)
        result = subprocess.run(["man", "--warnings=all,mac,reg", "--local-file", self.page], env=env,
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        self.assertEqual(result.stderr.decode(errors="replace"), "", f"man's warnings under LANG={language}")
        # man marks bold and underlined letters by overstriking them when it writes to a pipe.
        text = result.stdout.decode("utf-8")
        while "\b" in text:
            index = text.index("\b")
            text = text[:index - 1] + text[index + 1:]
        return " ".join(text.split())

    def test_a_utf8_locale_shows_the_russian_texts(self):
        text = self.render("C.UTF-8")
        for word in RUSSIAN:
            self.assertIn(word, text)

    def test_an_ascii_locale_shows_them_transliterated(self):
        text = self.render("C")
        for word in TRANSLITERATED:
            self.assertIn(word, text)

    def test_whatis_reads_the_name_line(self):
        result = subprocess.run(["lexgrog", self.page], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.strip().endswith(f'"{WHATIS}"'), result.stdout)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    ManualPageTest.page = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
