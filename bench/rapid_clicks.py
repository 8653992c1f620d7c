#!/usr/bin/env python3
"""Impatient clicking: the program in a private desktop, its button clicked N times at the
largest length as fast as the pointer can, then 81 built. Prints how long after the last click
the picture of 81 appears and how the program's resident memory changed. Not part of the tests.

    build/linux/bench/rapid_clicks [--clicks N]            the Linux build (build/linux)
    build/linux/bench/rapid_clicks --wine [--clicks N]     the Windows build under Wine (build/windows)

Goals: 81 within 2 s of the last of 1000 clicks on Linux and of 300 under Wine; memory growth
below 2 MiB. Both builds and the Linux build's reference_picture must have been built."""

import argparse
import os
import subprocess
import tempfile
import time

from cantor_gui import BUTTON, MainWindow, desktop, reference_picture

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)

LARGEST = "2147483647"


def resident_kib(pid):
    """The resident memory of the process and its descendants, in KiB."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    total, pending = 0, [pid]
    while pending:
        current = pending.pop()
        pending.extend(children.get(current, []))
        try:
            with open(f"/proc/{current}/status") as status:
                total += next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
        except (OSError, StopIteration):
            pass
    return total


def measure(program, clicks, env):
    with desktop.Desktop() as screen:
        env = dict(screen.env, **env)
        process = screen.start([program], env=env)
        try:
            window = MainWindow(screen, screen.wait_window("Form1", timeout=120))
            screen.activate(window.id)
            window.build(LARGEST)
            if window.wait_picture(reference_picture(LARGEST), timeout=60) != reference_picture(LARGEST):
                raise SystemExit(f"the picture of {LARGEST} did not appear")
            before = resident_kib(process.pid)

            left, top, width, height = BUTTON
            x, y = window.client_point(left + width // 2, top + height // 2)
            screen.xdotool("mousemove", "--sync", str(x), str(y))
            sent = time.monotonic()
            screen.xdotool("click", "--repeat", str(clicks), "--delay", "0", "1")
            last_click = time.monotonic()

            window.build("81")
            if window.wait_picture(reference_picture("81"), timeout=600) != reference_picture("81"):
                raise SystemExit("the picture of 81 did not appear within 600 s")
            shown = time.monotonic()
            after = resident_kib(process.pid)
        finally:
            process.kill()
            process.wait()
    print(f"{clicks} clicks sent in {last_click - sent:.2f} s")
    print(f"81 appeared {shown - last_click:.2f} s after the last click")
    print(f"resident memory {before} KiB before the clicks, {after} KiB after: {after - before:+d} KiB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--wine", action="store_true", help="the Windows build under Wine")
    parser.add_argument("--clicks", type=int, help="clicks on the button (1000 on Linux, 300 under Wine)")
    options = parser.parse_args()
    os.environ.setdefault(
        "CANTOR_REFERENCE_PICTURE", os.path.join(ROOT, "build", "linux", "tests", "gui", "reference_picture")
    )
    runtime = tempfile.TemporaryDirectory()
    env = {"XDG_RUNTIME_DIR": runtime.name}
    if options.wine:
        build = os.path.join(ROOT, "build", "windows")
        program = os.path.join(build, "tests", "gui", "wine", "cantor-set")
        env["WINEPREFIX"] = os.path.join(build, "wineprefix")
        # The Wine server of another desktop would show the window there.
        subprocess.run(["wineserver", "-w"], env=dict(os.environ, **env), check=True, timeout=120)
    else:
        program = os.path.join(ROOT, "build", "linux", "cantor-set")
    try:
        measure(program, options.clicks or (300 if options.wine else 1000), env)
    finally:
        if options.wine:
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, **env), check=False)
        runtime.cleanup()


if __name__ == "__main__":
    main()
