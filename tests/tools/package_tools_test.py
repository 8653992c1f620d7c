#!/usr/bin/env python3
"""Tests of the packaging tools: tools/make_zip.py packs the same bytes from the same files
whatever their order on disk, their dates and the time zone; tools/first_difference.py names
the member where two builds first differ, down through the archives inside a .deb or a zip;
tools/windows_text.py writes CRLF text with a byte order mark only where it is needed."""

import io
import os
import pathlib
import struct
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

import first_difference
import windows_text

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"


def tar(*members, mode=0o755):
    packed = io.BytesIO()
    with tarfile.open(fileobj=packed, mode="w:xz") as archive:
        for name, data in members:
            entry = tarfile.TarInfo(name)
            entry.type, entry.mode = tarfile.DIRTYPE, mode
            if data is not None:
                entry.type, entry.mode, entry.size = tarfile.REGTYPE, 0o644, len(data)
            archive.addfile(entry, io.BytesIO(data or b""))
    return packed.getvalue()


def deb(data_tar):
    members = [("debian-binary", b"2.0\n"), ("data.tar.xz", data_tar)]
    packed = first_difference.AR_MAGIC
    for name, data in members:
        packed += f"{name:<16}{0:<12}{0:<6}{0:<6}{'100644':<8}{len(data):<10}`\n".encode()
        packed += data + b"\n" * (len(data) % 2)
    return packed


def executable(stamp):
    header = 0x40
    return (
        b"MZ" + bytes(0x3A) + struct.pack("<I", header) + b"PE\0\0" + struct.pack("<HHI", 0x14C, 0, stamp) + bytes(200)
    )


def zipped(name, data, date=(2026, 12, 22, 7, 6, 54)):
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w") as archive:
        archive.writestr(zipfile.ZipInfo(name, date), data)
    return packed.getvalue()


class FirstDifferenceTest(unittest.TestCase):
    def test_names_the_first_member_that_differs_and_how(self):
        cases = [
            (
                "a directory mode in the data of a .deb",
                deb(tar(("./usr/", None), ("./usr/a", b"x"))),
                deb(tar(("./usr/", None), ("./usr/a", b"x"), mode=0o775)),
                "p.deb > data.tar.xz > ./usr: mode 0o755 and 0o775",
            ),
            (
                "the bytes of a file in a .deb",
                deb(tar(("./usr/a", b"one"))),
                deb(tar(("./usr/a", b"two"))),
                "p.deb > data.tar.xz > ./usr/a: byte 0 (3 and 3 bytes)",
            ),
            (
                "a member that only one .deb has",
                deb(tar(("./usr/a", b"x"))),
                deb(tar(("./usr/a", b"x"), ("./usr/b", b"y"))),
                "p.deb > data.tar.xz: the members differ from number 2: [] and ['./usr/b']",
            ),
            (
                "the date of a zip entry",
                zipped("d/a.txt", b"x"),
                zipped("d/a.txt", b"x", (2026, 12, 22, 16, 6, 54)),
                "p.zip > d/a.txt: date (2026, 12, 22, 7, 6, 54) and (2026, 12, 22, 16, 6, 54)",
            ),
            (
                "the link time of an .exe in a zip",
                zipped("d/a.exe", executable(1)),
                zipped("d/a.exe", executable(2)),
                "p.zip > d/a.exe: byte 72 (276 and 276 bytes), in the COFF TimeDateStamp",
            ),
        ]
        for what, first, second, expected in cases:
            with self.subTest(what):
                name = "p.zip" if first.startswith(b"PK") else "p.deb"
                self.assertEqual(first_difference.difference(name, first, second), expected)
                self.assertIsNone(first_difference.difference(name, first, first))


class MakeZipTest(unittest.TestCase):
    def pack(self, names, seconds, zone):
        with tempfile.TemporaryDirectory() as root:
            for name in names:
                path = os.path.join(root, "top", name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as file:
                    file.write(name.encode())
                os.chmod(path, 0o775 if name.endswith(".exe") else 0o664)
                os.utime(path, (seconds, seconds))
            output = os.path.join(root, "out.zip")
            environment = dict(os.environ, SOURCE_DATE_EPOCH="1797923215", TZ=zone)
            subprocess.run(
                [sys.executable, str(TOOLS / "make_zip.py"), output, os.path.join(root, "top")],
                env=environment,
                check=True,
            )
            with open(output, "rb") as file:
                return file.read()

    def test_the_same_files_give_the_same_zip_in_name_order_with_normal_modes(self):
        first = self.pack(["b.txt", "a.exe", "sub/c.txt"], 1000000000, "UTC")
        second = self.pack(["sub/c.txt", "a.exe", "b.txt"], 2000000000, "UTC-14")
        self.assertEqual(first, second)
        with zipfile.ZipFile(io.BytesIO(first)) as archive:
            entries = [(e.filename, oct(e.external_attr >> 16), e.date_time) for e in archive.infolist()]
        date = (2026, 12, 22, 7, 6, 54)
        self.assertEqual(
            entries, [("a.exe", "0o100755", date), ("b.txt", "0o100644", date), ("sub/c.txt", "0o100644", date)]
        )


class WindowsTextTest(unittest.TestCase):
    def test_crlf_line_ends_and_a_bom_only_for_text_that_is_not_ascii(self):
        cases = [
            ("a\nb\n", "a\r\nb\r\n"),
            ("a\r\nb\n", "a\r\nb\r\n"),
            ("last line open", "last line open"),
            ("Построить\n", "\ufeffПостроить\r\n"),
            ("\ufeffПостроить\r\n", "\ufeffПостроить\r\n"),
        ]
        for source, expected in cases:
            with self.subTest(source):
                self.assertEqual(windows_text.windows_text(source), expected)


if __name__ == "__main__":
    unittest.main()
