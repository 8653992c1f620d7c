#!/usr/bin/env python3
"""Every date in the two packages is the time of the commit they are built from: the members of
the Debian package's archive and of the control and data archives in it, the entries of the
zip, and the link time in the header of the .exe in the zip. A SOURCE_DATE_EPOCH in the
environment stands for the commit's time, as it does for scripts/package.

The environment names the packages and their source: CANTOR_DEB, CANTOR_ZIP and
CANTOR_SOURCE_DIR."""

import calendar
import io
import os
import struct
import subprocess
import tarfile
import time
import unittest
import zipfile


def expected_date():
    """The time every date should be, and where it comes from; None where there is no commit."""
    given = os.environ.get("SOURCE_DATE_EPOCH")
    if given:
        return int(given), "SOURCE_DATE_EPOCH"
    source = os.environ["CANTOR_SOURCE_DIR"]
    top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"], capture_output=True, text=True)
    if top.returncode != 0 or os.path.realpath(top.stdout.strip()) != os.path.realpath(source):
        return None, None
    commit = subprocess.run(
        ["git", "-C", source, "log", "-1", "--format=%ct %h"], capture_output=True, text=True, check=True
    ).stdout.split()
    return int(commit[0]), f"the time of commit {commit[1]}"


def ar_members(path):
    """(name, date, content) of each member of an ar archive, as a .deb is."""
    with open(path, "rb") as archive:
        data = archive.read()
    if not data.startswith(b"!<arch>\n"):
        raise AssertionError(f"{path} is not an ar archive")
    members = []
    offset = 8
    while offset < len(data):
        header = data[offset : offset + 60]
        name, date, size = header[:16].decode().strip(), int(header[16:28]), int(header[48:58])
        members.append((name, date, data[offset + 60 : offset + 60 + size]))
        # Members start on even offsets.
        offset += 60 + size + size % 2
    return members


def pe_link_time(executable):
    """The TimeDateStamp of a PE file's COFF header."""
    (header,) = struct.unpack_from("<I", executable, 0x3C)
    if executable[header : header + 4] != b"PE\0\0":
        raise AssertionError("the .exe has no PE header")
    (stamp,) = struct.unpack_from("<I", executable, header + 8)
    return stamp


def utc(date):
    return time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime(date))


class PackageDatesTest(unittest.TestCase):
    def setUp(self):
        self.date, self.origin = expected_date()
        if self.date is None:
            self.skipTest("the source is no git checkout, so there is no commit to compare with")

    def assert_dated(self, dates, package):
        """dates: (member, its date, the seconds its date is rounded down to) of each member."""
        self.assertTrue(dates, f"{package} has no members")
        wrong = [f"{member}: {utc(date)}" for member, date, step in dates if date != self.date - self.date % step]
        self.assertEqual(
            wrong,
            [],
            f"{package}: members not dated {self.origin}, {utc(self.date)} (packages made before a later commit "
            "are made again with scripts/package)",
        )

    def test_every_member_of_the_debian_package_has_the_commits_date(self):
        dates = []
        for name, date, content in ar_members(os.environ["CANTOR_DEB"]):
            dates.append((name, date, 1))
            if name.startswith(("control.tar", "data.tar")):
                with tarfile.open(fileobj=io.BytesIO(content), mode="r:*") as archive:
                    dates += [(f"{name}: {member.name}", member.mtime, 1) for member in archive.getmembers()]
        self.assert_dated(dates, os.path.basename(os.environ["CANTOR_DEB"]))

    def test_every_entry_of_the_zip_and_its_exe_have_the_commits_date(self):
        dates = []
        with zipfile.ZipFile(os.environ["CANTOR_ZIP"]) as archive:
            for entry in archive.infolist():
                # The zip's dates are UTC, in steps of two seconds.
                dates.append((entry.filename, calendar.timegm(entry.date_time), 2))
                if entry.filename.endswith(".exe"):
                    dates.append((f"{entry.filename}: link time", pe_link_time(archive.read(entry)), 1))
        self.assert_dated(dates, os.path.basename(os.environ["CANTOR_ZIP"]))


if __name__ == "__main__":
    unittest.main()
