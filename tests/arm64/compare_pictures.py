#!/usr/bin/env python3
"""Compares the pictures of two reference_picture programs for a set of length texts.

compare_pictures.py EXPECTED_PROGRAM PROGRAM [ARGUMENTS...]: the first program is run as it
stands, the second as the rest of the command line says (an emulator and the program). Both
must give the same bytes and the same exit status for every length.
"""

import os
import subprocess
import sys

import layout_bounds

SOURCE_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)

# The pictures are the paint box's, row by row.
_FORM = layout_bounds.read(os.path.join(SOURCE_TREE, "resources", "form1.layout"))
WIDTH = layout_bounds.bounds(layout_bounds.child(_FORM, "PaintBox1"))[2]

# Where the picture changes shape (levels coming and going, the edges of the paint box, the
# single bar of the largest lengths), the lengths whose bars double precision would get wrong,
# and texts that are no length.
LENGTHS = [
    "-1",
    "0",
    "1",
    "2",
    "3",
    "5",
    "7",
    "9",
    "17",
    "81",
    "100",
    "242",
    "243",
    "611",
    "612",
    "623",
    "624",
    "728",
    "729",
    "1865",
    "1866",
    "1867",
    "2186",
    "2187",
    "59048",
    "59049",
    "177147",
    "1162261466",
    "1162261467",
    "2147483647",
    "2147483648",
    "12a",
    "",
]


def run(command, length):
    return subprocess.run(command + [length], capture_output=True, check=False, timeout=120)


def first_difference(expected, actual):
    for index, (a, b) in enumerate(zip(expected, actual)):
        if a != b:
            return index
    return min(len(expected), len(actual))


def main():
    expected_program, command = [sys.argv[1]], sys.argv[2:]
    failures = 0
    for length in LENGTHS:
        expected = run(expected_program, length)
        actual = run(command, length)
        if (expected.returncode, expected.stdout) != (actual.returncode, actual.stdout):
            failures += 1
            byte = first_difference(expected.stdout, actual.stdout)
            pixel = byte // 3
            print(
                f"length {length!r}: exit {actual.returncode} (expected {expected.returncode}), "
                f"{len(actual.stdout)} bytes (expected {len(expected.stdout)}), first difference "
                f"at pixel ({pixel % WIDTH}, {pixel // WIDTH})"
            )
        else:
            print(f"length {length!r}: same picture")
    if failures:
        print(f"{failures} of {len(LENGTHS)} pictures differ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
