#!/usr/bin/env python3
"""Makes a fresh arm64 Debian 12 system in a folder, which this machine runs through qemu, for
the arm64 package to be installed into as on an arm64 machine. Its mirrors are this machine's
own (as piuparts_run.py reads them), with the updates and security suites, so the package meets
the same libraries as on an updated system.

The kernel runs the arm64 programs of the chroot through qemu once binfmt_misc knows them:
this mounts binfmt_misc where it is not mounted and registers qemu-user-static's rule for
aarch64 (whose F flag opens qemu when registered, so it need not be in the chroot) where the
kernel has none yet.

Usage: arm64_chroot.py ROOT"""

import os
import sys

from debian_package import as_root
from piuparts_run import DISTRIBUTION, mirrors

BINFMT = "/proc/sys/fs/binfmt_misc"
QEMU_RULE = "/usr/lib/binfmt.d/qemu-aarch64.conf"


def register_qemu():
    if not os.path.exists(os.path.join(BINFMT, "register")):
        as_root(["mount", "-t", "binfmt_misc", "binfmt_misc", BINFMT])
    if not os.path.exists(os.path.join(BINFMT, "qemu-aarch64")):
        with open(QEMU_RULE) as rule:
            as_root(["sh", "-c", f"cat > {BINFMT}/register"], input=rule.read().strip(), text=True)
    with open(os.path.join(BINFMT, "qemu-aarch64")) as registered:
        if registered.readline().strip() != "enabled":
            sys.exit(f"the kernel's rule for aarch64 programs is disabled ({BINFMT}/qemu-aarch64)")


def sources(found):
    """The chroot's apt sources: the Debian 12 suite first, then its updates."""
    lines = [f"deb {repository} {suite} {' '.join(components)}"
             for (repository, suite, name), components in found.items()]
    return sorted(lines, key=lambda line: line.split()[2] != DISTRIBUTION)


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(argv[1])
    register_qemu()
    lines = sources(mirrors())
    if not lines or lines[0].split()[2] != DISTRIBUTION:
        sys.exit(f"no apt source of this machine serves Debian's {DISTRIBUTION}")
    _, repository, _, *components = lines[0].split()
    # What an interrupted run left is root's, and it may still have file systems mounted in it.
    as_root(["rm", "-rf", "--one-file-system", root])
    os.makedirs(os.path.dirname(root), exist_ok=True)
    as_root(["debootstrap", "--arch=arm64", "--variant=minbase", f"--components={','.join(components)}",
             DISTRIBUTION, root, repository])
    as_root(["sh", "-c", f"cat > {root}/etc/apt/sources.list"], input="\n".join(lines) + "\n", text=True)
    # Every file that dpkg writes is synced to the disk, which is slow under qemu and needless
    # in a chroot that is made afresh each time.
    as_root(["sh", "-c", f"echo force-unsafe-io > {root}/etc/dpkg/dpkg.cfg.d/unsafe-io"])
    as_root(["chroot", root, "apt-get", "update", "-q"])


if __name__ == "__main__":
    main(sys.argv)
