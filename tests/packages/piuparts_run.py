#!/usr/bin/env python3
"""Runs Debian's piuparts on the Debian package: in a fresh Debian 12 chroot it installs the
package with its dependencies, removes it and purges it, and fails on any file left behind or
any error of the maintainer scripts. The chroot is made, and the log kept, in WORKDIR.

The mirrors are this machine's own, as apt reads them from its sources (one-line and deb822
files alike): the Debian 12 suite is the chroot's, and its updates and security suites are
added to it, so the package meets the same libraries as on an updated system.

Usage: piuparts_run.py PACKAGE.deb WORKDIR"""

import os
import subprocess
import sys

from debian_package import as_root

DISTRIBUTION = "bookworm"


def mirrors():
    """{(repository, suite): [component, ...]} of the sources of the native architecture that
    serve Debian 12: its own suite and the suites named after it (updates, security)."""
    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                                  check=True).stdout.strip()
    listed = subprocess.run(["apt-get", "indextargets", "--format", "$(REPO_URI)\t$(RELEASE)\t$(CODENAME)\t$(COMPONENT)",
                             "Identifier: Packages", "Target-Of: deb", f"Architecture: {architecture}"],
                            capture_output=True, text=True, check=True).stdout
    found = {}
    for line in listed.splitlines():
        repository, suite, codename, component = line.split("\t")
        # A source may name the suite "oldstable" or so; its Release file, once apt has read it,
        # gives the code name.
        if (codename or suite).split("-")[0] != DISTRIBUTION:
            continue
        components = found.setdefault((repository, suite, codename or suite), [])
        if component not in components:
            components.append(component)
    return found


def piuparts_options(found):
    main = [f"{repository} {' '.join(components)}"
            for (repository, _, name), components in found.items() if name == DISTRIBUTION]
    if not main:
        sys.exit(f"no apt source of this machine serves Debian's {DISTRIBUTION}")
    options = ["--mirror", main[0]]
    for (repository, suite, name), components in found.items():
        if name != DISTRIBUTION:
            options += ["--extra-repo", f"deb {repository} {suite} {' '.join(components)}"]
    return options


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    deb, workdir = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    # What an interrupted run left is root's, and it may still have file systems mounted in it.
    as_root(["rm", "-rf", "--one-file-system", workdir])
    os.makedirs(workdir)
    log = os.path.join(workdir, "piuparts.log")
    command = ["piuparts", "--distribution", DISTRIBUTION, *piuparts_options(mirrors()),
               "--tmpdir", workdir, "--log-file", log, deb]
    print(" ".join(command), flush=True)
    try:
        as_root(command)
    except subprocess.CalledProcessError:
        sys.exit(f"piuparts failed; its log is {log}")


if __name__ == "__main__":
    main(sys.argv)
