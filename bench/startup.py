#!/usr/bin/env python3
"""Start-up and clicks against a bare Qt window: the program (a Release build), a bare Qt window
with the same widgets and an Xlib client are started in turn, round after round, in a private
desktop with a session bus of its own. For each start it reads the time to the first full paint
(the window shows what it shows once settled) and, for the two Qt programs, the time from the
button's release to the finished picture at three lengths; it counts threads and reads the
memory figures that hold from run to run: anonymous memory (the process's own heap and stacks)
and the resident set (every page it maps that is in memory, shared or not). It prints the
medians and the ratios to bare Qt, each ratio taken within a round. Not part of the tests.

    cmake --preset bench && cmake --build --preset bench
    taskset -c 2-7 build/bench/bench/startup [--rounds N] [--build build/bench] [--display N]

Goals: first paint <= 1.02 of bare Qt; release to picture <= 1.05 of bare Qt's one fill and one
bar; as many threads as bare Qt. The Xlib client is the floor, for information."""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from cantor_gui import BUTTON, EDIT, desktop, session_bus

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)

TITLE = "Form1"
LENGTHS = ("81", "600", "2147483647")
TIMEOUT_MS = 20000
SETTLE_SECONDS = 0.5
GOALS = {"first paint": 1.02, "release to picture": 1.05}


class Bench:
    def __init__(self, screen, build, pictures):
        self.screen = screen
        self.poller = os.path.join(build, "bench", "window_poller")
        self.pictures = pictures

    def run_poller(self, *args):
        result = subprocess.run(
            [self.poller, *map(str, args)], env=self.screen.env, capture_output=True, text=True, check=False
        )
        if result.returncode != 0:
            raise SystemExit(f"window_poller {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def picture(self, program, what):
        return os.path.join(self.pictures, f"{os.path.basename(program)}-{what}.raw")

    def start(self, program):
        """Starts the program with the pointer out of the way; returns its Popen and the seconds
        to its first full paint (None while there is no reference picture yet)."""
        self.screen.xdotool("mousemove", "--sync", "0", "0")
        reference = self.picture(program, "start")
        if not os.path.exists(reference):
            process = self.screen.start([program])
            self.run_poller("settle", TITLE, reference, 1500)
            return process, None
        poller = subprocess.Popen(
            [self.poller, "wait", TITLE, reference, str(TIMEOUT_MS)],
            env=self.screen.env,
            stdout=subprocess.PIPE,
            text=True,
        )
        if poller.stdout.readline().strip() != "ready":
            raise SystemExit("window_poller did not start")
        started = time.monotonic()
        process = self.screen.start([program])
        shown = poller.stdout.readline().strip()
        if poller.wait() != 0 or not shown:
            process.kill()
            raise SystemExit(f"{program} did not show its first picture")
        return process, float(shown) - started

    def click(self, program, length):
        """Types the length into the field and clicks the button; the milliseconds from the
        release to the finished picture (None while there is no reference picture yet)."""
        x, y = EDIT[0] + EDIT[2] // 2, EDIT[1] + EDIT[3] // 2
        window = self.screen.wait_window(TITLE)
        left, top, _, _ = self.screen.geometry(window)
        self.screen.xdotool("mousemove", "--sync", str(left + x), str(top + y), "click", "1")
        self.screen.xdotool("key", "ctrl+a", "type", length)
        reference = self.picture(program, length)
        button = (BUTTON[0] + BUTTON[2] // 2, BUTTON[1] + BUTTON[3] // 2)
        if not os.path.exists(reference):
            self.run_poller("click", TITLE, *button, "-", TIMEOUT_MS)
            self.run_poller("settle", TITLE, reference, 1000)
            return None
        return float(self.run_poller("click", TITLE, *button, reference, TIMEOUT_MS))

    def round(self, program, clicks):
        """One start of the program: its times, threads and memory."""
        process, first = self.start(program)
        try:
            result = {"first paint": first * 1000.0 if first is not None else None}
            for length in LENGTHS if clicks else ():
                result[length] = self.click(program, length)
            result.update(process_figures(process.pid))
        finally:
            process.kill()
            process.wait()
            self.screen.wait_no_window(TITLE)
            # The X server, the window manager and the bus go on for a while with the client that
            # went; the next start would share the machine with that.
            time.sleep(SETTLE_SECONDS)
        return result


# The memory figures of /proc/PID/smaps_rollup that are printed, by the name they are printed
# under. Those that depend on which other processes map the same library pages at that moment
# change with whatever else runs on the machine, and are left out: the private pages (a library
# page that no other process maps counts as private) and the proportional set size (a shared page
# is divided among the processes that map it).
MEMORY = {"anonymous KiB": "Anonymous", "resident KiB": "Rss"}


def process_figures(pid):
    """Threads, and the memory figures of MEMORY in KiB."""
    with open(f"/proc/{pid}/status") as status:
        fields = dict(line.split(":", 1) for line in status)
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        sizes = {}
        for line in rollup:
            name, _, value = line.partition(":")
            if value.strip().endswith("kB"):
                sizes[name] = int(value.split()[0])
    return {"threads": int(fields["Threads"]), **{key: sizes[name] for key, name in MEMORY.items()}}


def median_ratio(rows, other_rows, key):
    return statistics.median(row[key] / other[key] for row, other in zip(rows, other_rows))


def report(results, rounds):
    program, bare, xlib = results["cantor-set"], results["bare_qt_window"], results["xlib_window"]
    load = os.getloadavg()
    print(f"{rounds} rounds, load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")
    print(f"{'':30}{'cantor-set':>12}{'bare Qt':>12}{'Xlib':>12}{'cantor/bare':>13}{'Xlib/bare':>11}")
    missed = []
    for key in ("first paint", *LENGTHS):
        name = "first paint, ms" if key == "first paint" else f"release to picture {key}"
        line = f"{name:30}{statistics.median(r[key] for r in program):12.2f}"
        line += f"{statistics.median(r[key] for r in bare):12.2f}"
        ratio = median_ratio(program, bare, key)
        goal = GOALS["first paint" if key == "first paint" else "release to picture"]
        if key == "first paint":
            line += f"{statistics.median(r[key] for r in xlib):12.2f}{ratio:13.3f}{median_ratio(xlib, bare, key):11.3f}"
        else:
            line += f"{'':12}{ratio:13.3f}{'':11}"
        met = ratio <= goal
        print(f"{line}  (goal <= {goal:.2f}{'' if met else ', MISSED'})")
        missed += [] if met else [name]
    for key in ("threads", *MEMORY):
        values = [statistics.median(r[key] for r in rows) for rows in (program, bare, xlib)]
        line = f"{key:30}" + "".join(f"{value:12.0f}" for value in values)
        line += f"{values[0] / values[1]:13.3f}{values[2] / values[1]:11.3f}"
        if key == "threads":
            met = values[0] == values[1]
            line += f"  (goal: the same{'' if met else ', MISSED'})"
            missed += [] if met else [key]
        print(line)
    return missed


def measure(programs, build, rounds, display):
    """Every program's figures, round after round, in a desktop of its own."""
    with (
        tempfile.TemporaryDirectory() as scratch,
        desktop.Desktop(os.path.join(scratch, "logs"), display=display) as screen,
    ):
        runtime = os.path.join(scratch, "runtime")
        os.makedirs(runtime, mode=0o700)
        screen.env["XDG_RUNTIME_DIR"] = runtime
        with session_bus.SessionBus(screen.env) as bus:
            screen.env = bus.env
            bench = Bench(screen, build, scratch)
            # A first round of each takes the reference pictures and warms the caches.
            for name, path in programs.items():
                bench.round(path, clicks=name != "xlib_window")
            results = {name: [] for name in programs}
            for number in range(rounds):
                # The order changes from round to round, so that neither Qt program always
                # follows the other.
                order = list(programs) if number % 2 == 0 else list(reversed(programs))
                for name in order:
                    results[name].append(bench.round(programs[name], clicks=name != "xlib_window"))
                print(
                    f"round {number + 1}: first paint "
                    + ", ".join(f"{name} {results[name][-1]['first paint']:.2f} ms" for name in programs),
                    flush=True,
                )
    return results


def display_number(text):
    """An X display given as N or :N."""
    number = text.removeprefix(":")
    if not number.isdigit():
        raise argparse.ArgumentTypeError(f"not an X display number: {text!r}")
    return int(number)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench"), help="the Release build")
    parser.add_argument(
        "--display",
        type=display_number,
        help="the X display number for its Xvfb, N or :N (default: the first free one)",
    )
    options = parser.parse_args()
    if options.rounds < 1:
        parser.error("--rounds must be at least 1")
    # A benchmark stopped with kill still stops its desktop and its bus.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    build = os.path.abspath(options.build)
    programs = {
        "cantor-set": os.path.join(build, "cantor-set"),
        "bare_qt_window": os.path.join(build, "bench", "bare_qt_window"),
        "xlib_window": os.path.join(build, "bench", "xlib_window"),
    }
    for path in (*programs.values(), os.path.join(build, "bench", "window_poller")):
        if not os.access(path, os.X_OK):
            raise SystemExit(f"{path} is missing: cmake --preset bench && cmake --build --preset bench")
    try:
        results = measure(programs, build, options.rounds, options.display)
    except desktop.DesktopError as error:
        raise SystemExit(f"startup.py: {error}") from error
    missed = report(results, options.rounds)
    print("every goal met" if not missed else "missed: " + ", ".join(missed))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
