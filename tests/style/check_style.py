#!/usr/bin/env python3
"""Checks that the source tree keeps its written habits: the C++ files as clang-format writes
them (.clang-format), the Python files clean for flake8 (setup.cfg) and as black writes them
(pyproject.toml). It changes no file.

    check_style.py cpp|python-lint|python-format SOURCE_DIR

Exits 0 when every file keeps them, 1 naming the files that do not, and 77 (a skip) when the
tool is missing or of a version other than those the tree is laid out by, which may lay some
constructs out otherwise."""

import os
import re
import shutil
import subprocess
import sys

SKIP = 77
# The clang-format that lays out the C++ files; Debian 12 and 13 both have it.
CLANG_FORMAT_MAJOR = 19
# The versions of black that lay the Python files out alike: Debian 12's and 13's.
BLACK_MAJORS = (23, 25)
SUFFIXES = {"cpp": (".cpp", ".h"), "python-lint": (".py",), "python-format": (".py",)}


def source_files(root, suffixes):
    """The files of the tree with those suffixes: those git tracks in a checkout, else every one
    outside the build trees and hidden folders."""
    if os.path.isdir(os.path.join(root, ".git")):
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, text=True, check=True)
        paths = listed.stdout.split("\0")
    else:
        paths = []
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = sorted(name for name in subfolders if name != "build" and not name.startswith("."))
            paths += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(path for path in paths if path.endswith(suffixes))


def skip(reason):
    print(f"skipped: {reason}")
    return SKIP


def major_version(command):
    """The first number of the tool's --version line."""
    output = subprocess.run([command, "--version"], capture_output=True, text=True, check=False).stdout
    found = re.search(r"version (\d+)", output) or re.search(r"(\d+)\.\d+", output)
    return int(found.group(1)) if found else None


def clang_format():
    for name in (f"clang-format-{CLANG_FORMAT_MAJOR}", "clang-format"):
        path = shutil.which(name)
        if path and major_version(path) == CLANG_FORMAT_MAJOR:
            return path
    return None


def check(kind, root):
    files = source_files(root, SUFFIXES[kind])
    if not files:
        print(f"no {' or '.join(SUFFIXES[kind])} files under {root}")
        return 1
    if kind == "cpp":
        tool = clang_format()
        if tool is None:
            return skip(f"no clang-format {CLANG_FORMAT_MAJOR} (Debian's clang-format-{CLANG_FORMAT_MAJOR})")
        command = [tool, "--dry-run", "-Werror", "--style=file", *files]
    elif kind == "python-lint":
        if shutil.which("flake8") is None:
            return skip("no flake8")
        command = ["flake8", *files]
    else:
        if shutil.which("black") is None:
            return skip("no black")
        if major_version("black") not in BLACK_MAJORS:
            return skip(f"black {major_version('black')} may lay the files out otherwise than black {BLACK_MAJORS}")
        command = ["black", "--check", "--diff", "--quiet", *files]
    if subprocess.run(command, cwd=root, check=False).returncode != 0:
        print(f"{os.path.basename(command[0])}: the files named above do not keep the tree's habits")
        return 1
    print(f"{len(files)} files checked")
    return 0


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SUFFIXES:
        print(__doc__.split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    return check(sys.argv[1], os.path.abspath(sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
