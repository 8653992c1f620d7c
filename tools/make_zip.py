#!/usr/bin/env python3
"""Packs a folder into a zip that is the same bytes at every build of the same files: the
entries in name order, each dated SOURCE_DATE_EPOCH (UTC; the time of the build when it is
unset), with the mode 0755 for programs and 0644 for the rest, and no extra fields.

Usage: make_zip.py OUTPUT.zip ROOT (the zip holds the files under ROOT, named from ROOT)"""

import io
import os
import sys
import time
import zipfile

from atomicfile import write_atomically

UNIX = 3
DOS_EPOCH = (1980, 1, 1, 0, 0, 0)


def entry_time():
    seconds = int(os.environ.get("SOURCE_DATE_EPOCH", time.time()))
    # A zip entry carries a local date from 1980 on, with no time zone; UTC is everyone's.
    return max(time.gmtime(seconds)[:6], DOS_EPOCH)


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.join(folder, name) for name in names]
    return sorted(found, key=lambda path: os.path.relpath(path, root).split(os.sep))


def pack(output, root):
    date = entry_time()
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w") as archive:
        for path in files_under(root):
            entry = zipfile.ZipInfo(os.path.relpath(path, root).replace(os.sep, "/"), date)
            entry.create_system = UNIX
            mode = 0o755 if os.stat(path).st_mode & 0o111 else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as file:
                archive.writestr(entry, file.read(), compresslevel=9)
    write_atomically(output, packed.getvalue())


def main(argv):
    if len(argv) != 3 or not os.path.isdir(argv[2]):
        sys.exit(__doc__)
    pack(argv[1], argv[2])


if __name__ == "__main__":
    main(sys.argv)
