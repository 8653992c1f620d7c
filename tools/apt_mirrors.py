#!/usr/bin/env python3
"""The apt sources of a Debian release, taken from this machine's own mirrors: every source of
the machine's release (one-line and deb822 files alike, as apt reads them) gives the same suite
of the other release, the release's own and the ones named after it (updates, security), as far
as the mirror serves them. The chroots of other releases and piuparts use them.

Usage: apt_mirrors.py RELEASE    prints the sources of RELEASE (a code name) in deb822 form"""

import subprocess
import sys
import urllib.error
import urllib.request


def running_release():
    """The code name of the release this machine runs, as /etc/os-release gives it."""
    with open("/etc/os-release", encoding="utf-8") as release_file:
        for line in release_file:
            key, _, value = line.strip().partition("=")
            if key == "VERSION_CODENAME" and value.strip('"'):
                return value.strip('"')
    sys.exit("/etc/os-release names no VERSION_CODENAME")


def served(repository, suite):
    """Whether the mirror has a Release file for the suite."""
    for name in ("InRelease", "Release"):
        try:
            with urllib.request.urlopen(f"{repository.rstrip('/')}/dists/{suite}/{name}", timeout=60):
                return True
        except (urllib.error.URLError, OSError):
            continue
    return False


def mirrors(release):
    """[(repository, suite, [component, ...]), ...] for the release, its own suite first."""
    own = running_release()
    architecture = subprocess.run(
        ["dpkg", "--print-architecture"], capture_output=True, text=True, check=True
    ).stdout.strip()
    listed = subprocess.run(
        [
            "apt-get",
            "indextargets",
            "--format",
            "$(REPO_URI)\t$(RELEASE)\t$(CODENAME)\t$(COMPONENT)",
            "Identifier: Packages",
            "Target-Of: deb",
            f"Architecture: {architecture}",
        ],
        capture_output=True,
        text=True,
        check=True,
    ).stdout
    found = {}
    for line in listed.splitlines():
        repository, suite, codename, component = line.split("\t")
        # A source may name the suite "oldstable" or so; its Release file, once apt has read it,
        # gives the code name, and the part after it the kind of suite ("-updates").
        name = codename or suite
        if name.split("-")[0] != own:
            continue
        components = found.setdefault((repository, release + name[len(own) :]), [])
        if component not in components:
            components.append(component)
    # The release's own suite first; of another release, only what the mirror serves.
    ordered = sorted(found.items(), key=lambda entry: entry[0][1] != release)
    sources = [
        (repository, suite, components)
        for (repository, suite), components in ordered
        if release == own or served(repository, suite)
    ]
    if not sources or sources[0][1] != release:
        sys.exit(f"no apt source of this machine serves Debian's {release}")
    return sources


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    for repository, suite, components in mirrors(argv[1]):
        print(
            f"Types: deb\nURIs: {repository}\nSuites: {suite}\nComponents: {' '.join(components)}\n"
            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
        )


if __name__ == "__main__":
    main(sys.argv)
