"""Starts Orca, the screen reader, as its own launcher /usr/bin/orca does, with two changes that
tests need. The debug file is written line by line, so that a test reads what Orca said as soon
as Orca says it; older launchers leave it block-buffered until Orca exits. And it runs beside
any other Orca of the same user, each on its own buses, under a process name of its own: Orca's
launcher refuses to start while another process named orca runs, and names itself orca.

The launcher's functions for those two have had other names over Orca's releases (otherOrcas
until Orca 48, other_orcas in Orca 51); each is replaced under whichever name it has.

Usage: /usr/bin/python3 orca_launcher.py ORCA_OPTIONS...   (Debian's own Python, which has Orca)"""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
# What is replaced, by the names that the launcher's releases give it.
REPLACED = {
    ("otherOrcas", "other_orcas"): lambda: [],
    ("setProcessName", "set_process_name"): lambda name: False,
}


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    return builtins.open(file, mode, 1, *args, **kwargs)


def main():
    # Under another name than __main__ the launcher only defines its functions.
    launcher = runpy.run_path(ORCA, run_name="orca_launcher")["main"]
    names = launcher.__globals__
    names["open"] = line_buffered_open
    for candidates, replacement in REPLACED.items():
        found = [name for name in candidates if name in names]
        if not found:
            sys.exit(f"orca_launcher: {ORCA} has none of the functions {candidates}")
        names[found[0]] = replacement
    sys.argv[0] = ORCA
    sys.exit(launcher())


if __name__ == "__main__":
    main()
