#!/usr/bin/env python3
"""Writes a UTF-8 text file as Windows text: CRLF line ends, and a byte order mark when the
text is not plain ASCII, so that every Notepad shows its lines and its letters.

Usage: windows_text.py INPUT OUTPUT"""

import sys

from atomicfile import write_atomically

BOM = "\ufeff"


def windows_text(text):
    text = text.removeprefix(BOM).replace("\r\n", "\n").replace("\n", "\r\n")
    return text if text.isascii() else BOM + text


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as source:
        text = source.read()
    write_atomically(argv[2], windows_text(text).encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv)
