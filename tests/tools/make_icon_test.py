#!/usr/bin/env python3
"""Tests of tools/make_icon.py: every file it writes into an empty folder, as the desktop finds
them, and the list of them that it gives the build."""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest

MAKE_ICON = pathlib.Path(__file__).resolve().parents[2] / "tools" / "make_icon.py"
ICON_NAME = "io.example.icon"
# The sizes of the menu icons, each in the hicolor folder that names it.
SIZES = [256, 128, 64, 48, 32, 16]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def run(*arguments):
    return subprocess.run(
        [sys.executable, "-B", str(MAKE_ICON), *arguments], capture_output=True, text=True, check=False
    )


def files_under(folder):
    return sorted(str(path.relative_to(folder)) for path in pathlib.Path(folder).rglob("*") if path.is_file())


def png_size(data):
    """The width and height in a PNG's header."""
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        raise AssertionError("not a PNG")
    return struct.unpack(">II", data[16:24])


class MakeIcon(unittest.TestCase):
    def test_writes_the_ico_and_one_png_of_each_size_in_its_hicolor_folder(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run(folder, ICON_NAME)
            self.assertEqual(result.returncode, 0, result.stderr)
            pngs = [f"hicolor/{size}x{size}/apps/{ICON_NAME}.png" for size in SIZES]
            self.assertEqual(files_under(folder), sorted(["mainicon.ico", *pngs]))
            for size, png in zip(SIZES, pngs):
                with self.subTest(png):
                    self.assertEqual(png_size((pathlib.Path(folder) / png).read_bytes()), (size, size))

            # The build's list of outputs is the files written.
            listed = run("--outputs", folder, ICON_NAME)
            self.assertEqual(listed.returncode, 0, listed.stderr)
            self.assertEqual(
                sorted(os.path.relpath(path, folder) for path in listed.stdout.splitlines()), files_under(folder)
            )

    def test_a_folder_it_cannot_make_is_an_error(self):
        with tempfile.NamedTemporaryFile() as blocking_file:
            result = run(os.path.join(blocking_file.name, "icon"), ICON_NAME)
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.startswith("make_icon.py: cannot write the icon: "), result.stderr)


if __name__ == "__main__":
    unittest.main()
