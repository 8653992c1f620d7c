#!/usr/bin/env python3
"""Names where two builds of a package first differ: the member of the .deb (an ar archive of
tar archives) or of the zip, down through the archives inside it, and what differs there, its
metadata or its bytes. For an .exe, and any other file, it gives the first differing byte.
Exits 1 when the files differ, 0 when they are the same.

Usage: first_difference.py FIRST SECOND"""

import io
import struct
import sys
import tarfile
import zipfile

AR_MAGIC = b"!<arch>\n"


def ar_members(data):
    """[(name, metadata, bytes)] of an ar archive such as a .deb."""
    members, offset = [], len(AR_MAGIC)
    while offset + 60 <= len(data):
        header = data[offset : offset + 60]
        mtime, uid, gid, mode = header[16:48].decode().split()
        size = int(header[48:58])
        metadata = {"mtime": mtime, "uid": uid, "gid": gid, "mode": mode}
        members.append((header[:16].decode().strip(), metadata, data[offset + 60 : offset + 60 + size]))
        offset += 60 + size + size % 2
    return members


def tar_members(data):
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        return [
            (
                entry.name,
                {
                    "type": entry.type,
                    "mode": oct(entry.mode),
                    "owner": (entry.uid, entry.gid),
                    "owner name": (entry.uname, entry.gname),
                    "mtime": entry.mtime,
                    "link": entry.linkname,
                },
                archive.extractfile(entry).read() if entry.isfile() else b"",
            )
            for entry in archive.getmembers()
        ]


def zip_members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return [
            (
                entry.filename,
                {
                    "date": entry.date_time,
                    "mode": oct(entry.external_attr >> 16),
                    "system": entry.create_system,
                    "method": entry.compress_type,
                    "extra fields": entry.extra.hex(),
                    "comment": entry.comment,
                },
                archive.read(entry),
            )
            for entry in archive.infolist()
        ]


def members_of(name, data):
    if data.startswith(AR_MAGIC):
        return ar_members(data)
    if ".tar" in name:
        return tar_members(data)
    if data.startswith(b"PK\3\4"):
        return zip_members(data)
    return None


def first_byte(first, second):
    offset = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b), min(len(first), len(second)))
    where = f"byte {offset} ({len(first)} and {len(second)} bytes)"
    if first.startswith(b"MZ") and len(first) > 0x40:
        header = struct.unpack_from("<I", first, 0x3C)[0]
        fields = {header + 8: "the COFF TimeDateStamp", header + 24 + 64: "the PE CheckSum"}
        for start, field in fields.items():
            if start <= offset < start + 4:
                where += f", in {field}"
    return where


def difference(name, first, second):
    """None when the bytes are the same, else where they first differ."""
    if first == second:
        return None
    first_members, second_members = members_of(name, first), members_of(name, second)
    if first_members is None or second_members is None:
        return f"{name}: {first_byte(first, second)}"
    first_names, second_names = [m[0] for m in first_members], [m[0] for m in second_members]
    if first_names != second_names:
        index = next(
            (i for i, (a, b) in enumerate(zip(first_names, second_names)) if a != b),
            min(len(first_names), len(second_names)),
        )
        return (
            f"{name}: the members differ from number {index + 1}: "
            f"{first_names[index:index + 1]} and {second_names[index:index + 1]}"
        )
    for (member, first_metadata, first_bytes), (_, second_metadata, second_bytes) in zip(first_members, second_members):
        if first_metadata != second_metadata:
            fields = [
                f"{field} {value} and {second_metadata[field]}"
                for field, value in first_metadata.items()
                if value != second_metadata[field]
            ]
            return f"{name} > {member}: " + ", ".join(fields)
        found = difference(member, first_bytes, second_bytes)
        if found:
            return f"{name} > {found}"
    return f"{name}: the same members, packed differently: {first_byte(first, second)}"


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], "rb") as file:
        first = file.read()
    with open(argv[2], "rb") as file:
        second = file.read()
    found = difference(argv[1].rsplit("/", 1)[-1], first, second)
    if found:
        print(found)
        sys.exit(1)


if __name__ == "__main__":
    main(sys.argv)
