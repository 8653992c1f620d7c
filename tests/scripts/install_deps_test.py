#!/usr/bin/env python3
"""What scripts/run and scripts/test-all would do to a fresh Debian machine: each runs in a copy of
the scripts folder with apt, dpkg and useradd replaced by stand-ins that find nothing
installed and record what they are asked to change; cmake and ctest do nothing. apt offers every
package, or, as on a release without Wine, all but some."""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")

# Each stand-in appends its command line to the log; none prints anything (dpkg knows of no
# foreign architecture).
STAND_INS = {
    "apt-get": "",
    # apt-cache policy PACKAGE: its candidate, none for the packages in $UNAVAILABLE
    "apt-cache": 'case " $UNAVAILABLE " in *" $2 "*) echo "  Candidate: (none)" ;; *) echo "  Candidate: 1.0" ;; esac',
    "dpkg": "",
    "dpkg-query": "exit 1",
    "useradd": "",
    "id": "echo 0",
    "sudo": 'echo "sudo is not needed as root" >&2; exit 1',
    "cmake": "",
    "ctest": "",
}

LINUX_TESTS = {"sway", "libgtest-dev", "xvfb", "orca"}
OTHER_BUILDS = {
    "wine",
    "wine32:i386",
    "g++-mingw-w64-i686",
    "g++-aarch64-linux-gnu",
    "qemu-user",
    "qemu-user-static",
    "qt6-base-dev:arm64",
    "clang",
    "lintian",
}
TEST_ONLY = LINUX_TESTS | OTHER_BUILDS
PROGRAM = {"cmake", "g++", "qt6-base-dev", "qt6-wayland", "qt6-translations-l10n", "fonts-dejavu-core", "dpkg-dev"}


def changes_made_by(script, *arguments, unavailable=()):
    """The packages the script installs, the other commands that change the machine, and what
    it prints."""
    with tempfile.TemporaryDirectory() as tree:
        shutil.copytree(SCRIPTS, os.path.join(tree, "scripts"))
        stand_ins = os.path.join(tree, "bin")
        os.mkdir(stand_ins)
        log = os.path.join(tree, "log")
        for name, body in STAND_INS.items():
            path = os.path.join(stand_ins, name)
            with open(path, "w") as stand_in:
                stand_in.write(f'#!/bin/sh\necho "{name} $*" >> "{log}"\n{body}\n')
            os.chmod(path, 0o755)
        env = dict(os.environ, PATH=f"{stand_ins}:{os.environ['PATH']}", UNAVAILABLE=" ".join(unavailable))
        # Each script goes on after the installs to build, which the stand-ins cannot finish.
        output = subprocess.run(
            [os.path.join(tree, "scripts", script), *arguments],
            env=env,
            cwd=tree,
            text=True,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            timeout=60,
        ).stdout
        with open(log) as lines:
            commands = [line.split() for line in lines]
    installed = set()
    changes = []
    for command in commands:
        if command[0] == "apt-get" and "install" in command:
            installed.update(word for word in command[command.index("install") + 1 :] if not word.startswith("-"))
        elif command[:2] == ["dpkg", "--add-architecture"] or command[0] == "useradd":
            changes.append(" ".join(command[:2] if command[0] == "dpkg" else [command[0], command[-1]]))
    return installed, changes, output


class InstallDepsTest(unittest.TestCase):
    def test_run_installs_only_what_the_program_needs(self):
        installed, changes, _ = changes_made_by("run")
        self.assertLessEqual(PROGRAM, installed)
        self.assertEqual(installed & TEST_ONLY, set())
        self.assertEqual(changes, [])

    def test_test_all_installs_everything(self):
        installed, changes, _ = changes_made_by("test-all")
        self.assertLessEqual(PROGRAM | TEST_ONLY, installed)
        self.assertEqual(changes, ["dpkg --add-architecture", "dpkg --add-architecture"])

    def test_the_linux_build_alone_gets_what_its_tests_need(self):
        installed, changes, _ = changes_made_by("test-all", "linux")
        self.assertLessEqual(PROGRAM | LINUX_TESTS, installed)
        self.assertEqual(installed & OTHER_BUILDS, set())
        self.assertEqual(changes, [])

    def test_a_release_without_wine_gets_everything_else_and_is_told_so(self):
        wine = {"wine", "wine32:i386"}
        installed, _, output = changes_made_by("test-all", unavailable=wine)
        self.assertEqual(installed & wine, set())
        self.assertLessEqual(PROGRAM | TEST_ONLY - wine, installed)
        for package in wine:
            self.assertIn(f"has no package {package}; skipped: the Windows build's tests under Wine", output)

    def test_a_missing_package_that_every_release_has_is_still_asked_for(self):
        installed, _, _ = changes_made_by("test-all", unavailable={"sway"})
        self.assertIn("sway", installed)


if __name__ == "__main__":
    unittest.main()
