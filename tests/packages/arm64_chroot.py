#!/usr/bin/env python3
"""Makes a fresh arm64 Debian system in a folder, of the release this machine runs, which this
machine runs through qemu, for the arm64 package to be installed into as on an arm64 machine.
Its mirrors are this machine's own (tools/apt_mirrors.py), with the updates and security suites,
so the package meets the same libraries as on an updated system.

The kernel runs the arm64 programs of the chroot through qemu once binfmt_misc knows them:
this mounts binfmt_misc where it is not mounted and registers qemu-user-static's rule for
aarch64 (whose F flag opens qemu when registered, so it need not be in the chroot) where the
kernel has none yet.

Usage: arm64_chroot.py ROOT"""

import os
import sys

from apt_mirrors import mirrors, running_release
from debian_package import as_root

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


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(argv[1])
    release = running_release()
    sources = mirrors(release)
    register_qemu()
    # What an interrupted run left is root's, and it may still have file systems mounted in it.
    as_root(["rm", "-rf", "--one-file-system", root])
    os.makedirs(os.path.dirname(root), exist_ok=True)
    repository, _, components = sources[0]
    bootstrap = ["debootstrap", "--arch=arm64", "--variant=minbase", f"--components={','.join(components)}"]
    as_root(bootstrap + [release, root, repository])
    lines = "".join(f"deb {repository} {suite} {' '.join(components)}\n" for repository, suite, components in sources)
    as_root(["sh", "-c", f"cat > {root}/etc/apt/sources.list"], input=lines, text=True)
    # Every file that dpkg writes is synced to the disk, which is slow under qemu and needless
    # in a chroot that is made afresh each time.
    as_root(["sh", "-c", f"echo force-unsafe-io > {root}/etc/dpkg/dpkg.cfg.d/unsafe-io"])
    as_root(["chroot", root, "apt-get", "update", "-q"])


if __name__ == "__main__":
    main(sys.argv)
