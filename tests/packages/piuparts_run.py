#!/usr/bin/env python3
"""Runs Debian's piuparts on the Debian package: in a fresh chroot of a Debian release, this
machine's own unless named, it installs the package with its dependencies, removes it and purges
it, and fails on any file left behind or any error of the maintainer scripts. The chroot is made,
and the log kept, in WORKDIR.

The mirrors are this machine's own (tools/apt_mirrors.py): the release's suite is the chroot's,
and its updates and security suites are added to it, so the package meets the same libraries as
on an updated system.

Usage: piuparts_run.py PACKAGE.deb WORKDIR [RELEASE]"""

import os
import subprocess
import sys

from apt_mirrors import mirrors, running_release
from debian_package import as_root

# debconf's own scratch files, which it may leave behind for any package that uses it.
IGNORED = ["/var/cache/debconf/tmp.ci/"]


def accepts_expired_release_files():
    """Whether this machine's apt is told to read Release files past their Valid-Until, as for a
    mirror that is a frozen copy (scripts/in-release tells a chroot's so)."""
    setting = subprocess.run(
        ["apt-config", "shell", "value", "Acquire::Check-Valid-Until"], capture_output=True, text=True, check=True
    ).stdout
    return setting.strip().lower() in ("value='false'", "value='no'", "value='off'", "value='0'")


def piuparts_options(release):
    (repository, _, components), *others = mirrors(release)
    options = ["--distribution", release, "--mirror", f"{repository} {' '.join(components)}"]
    for repository, suite, components in others:
        options += ["--extra-repo", f"deb {repository} {suite} {' '.join(components)}"]
    if accepts_expired_release_files():
        options.append("--no-check-valid-until")
    return options + [f"--ignore={path}" for path in IGNORED]


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    deb, workdir = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    release = argv[3] if len(argv) == 4 else running_release()
    # What an interrupted run left is root's, and it may still have file systems mounted in it.
    as_root(["rm", "-rf", "--one-file-system", workdir])
    os.makedirs(workdir)
    log = os.path.join(workdir, "piuparts.log")
    command = ["piuparts", *piuparts_options(release), "--tmpdir", workdir, "--log-file", log, deb]
    print(" ".join(command), flush=True)
    try:
        as_root(command)
    except subprocess.CalledProcessError:
        sys.exit(f"piuparts failed; its log is {log}")


if __name__ == "__main__":
    main(sys.argv)
