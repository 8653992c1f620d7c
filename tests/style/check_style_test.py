#!/usr/bin/env python3
"""The style checks on a small tree with the project's settings: they pass on files that keep
the habits and fail, naming the file, on one line past the column limit."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
CHECK = os.path.join(HERE, "check_style.py")
SETTINGS = (".clang-format", "setup.cfg", "pyproject.toml")

KEPT = {
    "cpp": ("src/kept.cpp", '#include "kept.h"\n\nint Twice(int value) { return 2 * value; }\n'),
    "python-lint": ("tools/kept.py", "def twice(value):\n    return 2 * value\n"),
    "python-format": ("tools/kept.py", "def twice(value):\n    return 2 * value\n"),
}
TERMS = " + ".join(str(1000 + number) for number in range(20))
# One statement on a line past the column limit, which each tool would break.
LONG = {
    "cpp": f"int Sum() {{ return {TERMS}; }}\n",
    "python-lint": f"total = {TERMS}\n",
    "python-format": f"total = {TERMS}\n",
}


def run_check(kind, files):
    with tempfile.TemporaryDirectory() as tree:
        for name in SETTINGS:
            shutil.copy(os.path.join(ROOT, name), tree)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(tree, path)), exist_ok=True)
            with open(os.path.join(tree, path), "w") as file:
                file.write(text)
        result = subprocess.run([sys.executable, CHECK, kind, tree], capture_output=True, text=True, check=False)
    return result.returncode, result.stdout + result.stderr


class CheckStyleTest(unittest.TestCase):
    def test_passes_kept_files_and_fails_a_long_line(self):
        for kind, (path, text) in KEPT.items():
            with self.subTest(kind):
                code, output = run_check(kind, {path: text})
                if code == 77:
                    self.skipTest(output.strip())
                self.assertEqual(code, 0, output)
                code, output = run_check(kind, {path: text, path.replace("kept", "planted"): LONG[kind]})
                self.assertEqual(code, 1, output)
                self.assertIn("planted", output)


if __name__ == "__main__":
    unittest.main()
