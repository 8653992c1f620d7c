#!/usr/bin/env python3
"""Installs the Debian package on this machine with apt, or purges it and checks that every
file it installed is gone. apt runs as root: directly for root, through sudo for anyone else.

Usage: debian_package.py install PACKAGE.deb VERSION
       debian_package.py purge NAME"""

import os
import subprocess
import sys

APT = ["apt-get", "-o", "DPkg::Lock::Timeout=900", "-y", "-q"]


def as_root(command):
    prefix = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(prefix + ["env", "DEBIAN_FRONTEND=noninteractive"] + command, check=True)


def status(name):
    result = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status} ${Version}", name],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else "unknown"


def install(deb, version):
    name = subprocess.run(["dpkg-deb", "-f", deb, "Package"], capture_output=True, text=True,
                          check=True).stdout.strip()
    # --reinstall: a package left by an earlier run is replaced by this one.
    as_root(APT + ["install", "--reinstall", os.path.abspath(deb)])
    if status(name) != f"installed {version}":
        sys.exit(f"{name} is '{status(name)}' after the install, not 'installed {version}'")


def purge(name):
    listed = subprocess.run(["dpkg-query", "-L", name], capture_output=True, text=True,
                            check=True).stdout.split("\n")
    # Directories such as /usr/share are shared with other packages; the package's own files
    # and its own documentation directory must go.
    files = [path for path in listed if path and not os.path.isdir(path)]
    owned = [f"/usr/share/doc/{name}"]
    as_root(APT + ["purge", name])
    left = [path for path in files + owned if os.path.lexists(path)]
    if left:
        sys.exit("purge left " + ", ".join(left))
    if status(name) not in ("not-installed", "unknown"):
        sys.exit(f"{name} is still '{status(name)}' after the purge")
    print(f"purged {name}: {len(files)} files gone")


def main(argv):
    if len(argv) == 4 and argv[1] == "install":
        install(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "purge":
        purge(argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
