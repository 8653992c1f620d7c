#!/usr/bin/env python3
"""Installs the Debian package with apt, on this machine or in the Debian system of a chroot
(--root), or purges it and checks that every file it installed is gone. apt runs as root:
directly for root, through sudo for anyone else.

Usage: debian_package.py [--root ROOT] install PACKAGE.deb VERSION
       debian_package.py [--root ROOT] purge NAME"""

import os
import shutil
import subprocess
import sys

APT = ["apt-get", "-o", "DPkg::Lock::Timeout=900", "-y", "-q"]


def as_root(command, **kwargs):
    prefix = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(prefix + ["env", "DEBIAN_FRONTEND=noninteractive"] + command, check=True, **kwargs)


class System:
    """The Debian system at root: this machine's, or a chroot's."""

    def __init__(self, root="/"):
        self.root = root

    def path(self, path):
        """Where a path of the system is on this machine."""
        return os.path.join(self.root, path.lstrip("/"))

    def run(self, command):
        as_root(command if self.root == "/" else ["chroot", self.root] + command)

    def query(self, *arguments):
        return subprocess.run(
            ["dpkg-query", f"--admindir={self.path('/var/lib/dpkg')}", *arguments], capture_output=True, text=True
        )

    def status(self, name):
        result = self.query("-W", "-f=${db:Status-Status} ${Version}", name)
        return result.stdout.strip() if result.returncode == 0 else "unknown"


def install(system, deb, version):
    name = subprocess.run(["dpkg-deb", "-f", deb, "Package"], capture_output=True, text=True, check=True).stdout.strip()
    deb = os.path.abspath(deb)
    if system.root != "/":
        # apt in the chroot sees only the chroot's files.
        shutil.copy(deb, system.path("/tmp"))
        deb = os.path.join("/tmp", os.path.basename(deb))
    # --reinstall: a package left by an earlier run is replaced by this one.
    system.run(APT + ["install", "--reinstall", deb])
    if system.status(name) != f"installed {version}":
        sys.exit(f"{name} is '{system.status(name)}' after the install, not 'installed {version}'")


def purge(system, name):
    listed = system.query("-L", name)
    if listed.returncode != 0:
        sys.exit(f"{name} is not installed: {listed.stderr.strip()}")
    # Directories such as /usr/share are shared with other packages; the package's own files
    # and its own documentation directory must go.
    files = [path for path in listed.stdout.split("\n") if path and not os.path.isdir(system.path(path))]
    owned = [f"/usr/share/doc/{name}"]
    system.run(APT + ["purge", name])
    left = [path for path in files + owned if os.path.lexists(system.path(path))]
    if left:
        sys.exit("purge left " + ", ".join(left))
    if system.status(name) not in ("not-installed", "unknown"):
        sys.exit(f"{name} is still '{system.status(name)}' after the purge")
    print(f"purged {name}: {len(files)} files gone")


def main(argv):
    arguments = argv[1:]
    root = "/"
    if arguments[:1] == ["--root"] and len(arguments) > 1:
        root, arguments = os.path.abspath(arguments[1]), arguments[2:]
    system = System(root)
    if len(arguments) == 3 and arguments[0] == "install":
        install(system, arguments[1], arguments[2])
    elif len(arguments) == 2 and arguments[0] == "purge":
        purge(system, arguments[1])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
