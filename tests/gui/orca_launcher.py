"""Starts Orca, the screen reader, as its own launcher /usr/bin/orca does, with two changes that
tests need. The debug file is written line by line, so that a test reads what Orca said as soon
as Orca says it; Orca's launcher leaves it block-buffered until Orca exits. And it runs beside
any other Orca of the same user, each on its own buses, under a process name of its own: Orca's
launcher refuses to start while another process named orca runs, and names itself orca.

Usage: /usr/bin/python3 orca_launcher.py ORCA_OPTIONS...   (Debian's own Python, which has Orca)"""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"


def line_buffered_open(file, mode="r", *args, **kwargs):
    return builtins.open(file, mode, 1, *args, **kwargs)


def main():
    # Under another name than __main__ the launcher only defines its functions.
    launcher = runpy.run_path(ORCA, run_name="orca_launcher")["main"]
    names = launcher.__globals__
    names["open"] = line_buffered_open
    names["otherOrcas"] = lambda: []
    names["setProcessName"] = lambda name: False
    sys.argv[0] = ORCA
    sys.exit(launcher())


if __name__ == "__main__":
    main()
