#!/usr/bin/env python3
"""What a user's apt brings with the Debian package: what the package recommends, as apt installs
by default, even onto a system that has Qt already but not those. Qt's translations give the
field's context menu the desktop's language (tests/platform/ui/qt/qtlanguage_test.cpp), and
without Qt's Wayland plug-in the window goes through XWayland on a Wayland desktop.

apt only plans the install, from this machine's package lists, for this machine as if it had
neither them nor the package installed: a system that had Qt's libraries before gets nothing
that they recommend, so only the package's own recommendations bring them. The environment
names the package: CANTOR_DEB."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

RECOMMENDED = {"qt6-translations-l10n", "qt6-wayland"}
DPKG_STATUS = "/var/lib/dpkg/status"
DPKG_ARCHITECTURES = "/var/lib/dpkg/arch"


def status_without(names):
    """dpkg's record of this machine's packages, without those named."""
    with open(DPKG_STATUS, encoding="utf-8") as status:
        stanzas = [stanza for stanza in status.read().split("\n\n") if stanza.strip()]
    kept = [stanza for stanza in stanzas if re.search(r"^Package: (\S+)", stanza, re.MULTILINE)[1] not in names]
    return "\n\n".join(kept) + "\n"


class RecommendsTest(unittest.TestCase):
    def test_apt_brings_the_translations_and_the_wayland_plug_in(self):
        deb = os.path.abspath(os.environ["CANTOR_DEB"])
        name = subprocess.run(
            ["dpkg-deb", "-f", deb, "Package"], capture_output=True, text=True, check=True
        ).stdout.strip()
        # apt 3 takes dpkg's other records, its foreign architectures among them, from the folder
        # of the status file, so the copy has them beside it.
        with tempfile.TemporaryDirectory() as records:
            status = os.path.join(records, "status")
            with open(status, "w", encoding="utf-8") as copy:
                copy.write(status_without(RECOMMENDED | {name}))
            if os.path.exists(DPKG_ARCHITECTURES):
                shutil.copy(DPKG_ARCHITECTURES, records)
            plan = subprocess.run(
                [
                    "apt-get",
                    "install",
                    "--simulate",
                    "-q",
                    "-o",
                    f"Dir::State::status={status}",
                    "-o",
                    "APT::Install-Recommends=true",
                    deb,
                ],
                capture_output=True,
                text=True,
                timeout=300,
            )
        self.assertEqual(plan.returncode, 0, plan.stdout + plan.stderr)
        installed = set(re.findall(r"^Inst ([^ :]+)", plan.stdout, re.MULTILINE))
        self.assertIn(name, installed, plan.stdout)
        self.assertEqual(RECOMMENDED - installed, set(), f"apt would install {name} without them:\n{plan.stdout}")


if __name__ == "__main__":
    unittest.main()
