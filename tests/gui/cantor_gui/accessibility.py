"""What a screen reader sees of a program on a private desktop. On Linux: a private D-Bus session
bus with the AT-SPI accessibility bus launched on it, and the accessible tree of a running
program, read with pyatspi through Debian's own Python (the one that has it). Under Wine: the
tree that Microsoft Active Accessibility gives of the main window, read by a Windows program.
Both give the tree in one shape (role, name, description, relations, children), each role as its
value in AT-SPI's role enumeration (Role)."""

import enum

import json
import os
import shutil
import subprocess
import threading

from .desktop import DesktopError, wait_for
from .session_bus import SessionBus, stop_group

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# pyatspi is a Debian package of the system's Python, whatever Python runs the tests.
SYSTEM_PYTHON = "/usr/bin/python3"
HERE = os.path.dirname(os.path.abspath(__file__))


class Role(enum.IntEnum):
    """The roles the tests meet, by their values in AT-SPI's role enumeration (AtspiRole). The
    values stay when a release renames a role: AT-SPI 2.56 calls the push button "button",
    where 2.46 said "push button"."""

    ALERT = 2
    FRAME = 23
    IMAGE = 27
    LABEL = 29
    PUSH_BUTTON = 43
    TEXT = 61
    NOTIFICATION = 101


TREE_READER = os.path.join(HERE, "accessible_tree.py")
EVENT_LISTENER = os.path.join(HERE, "accessible_events.py")


def have_accessibility_tools():
    if not (shutil.which("dbus-daemon") and shutil.which("dbus-send") and os.access(BUS_LAUNCHER, os.X_OK)):
        return False
    return subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True).returncode == 0


class AccessibilityBus:
    """The accessibility bus of one desktop for its programs, with the registry that the bus
    starts on demand. `env` is the desktop's environment with its session bus and with Qt's
    accessibility switched on whether or not a screen reader asked for it.

    On a desktop with a session bus of its own (desktop.session_bus) the accessibility bus is
    that bus's, as in a desktop session: the bus starts the launcher on the first request for the
    address, and the desktop's own programs may have made it already (mutter's window frames,
    a GTK 4 program, do at the first window they frame). The launcher also writes the address on
    the X screen's root window, where Qt and AT-SPI look for it first, so a display has room for
    one accessibility bus: a second one, on another session bus, takes the root window from the
    first, and the programs started in between are left on a bus that no screen reader reads.
    The bus of the desktop stops what it started. Elsewhere a session bus and its launcher are
    started here, and stopped on exit."""

    def __init__(self, desktop_env, session_bus=None):
        self._desktop_env = desktop_env
        self._desktop_bus = session_bus
        self._session = self._launcher = None

    def __enter__(self):
        if not have_accessibility_tools():
            raise AssertionError(
                "reading the accessible tree needs dbus-daemon, dbus-send, at-spi2-core and python3-pyatspi"
            )
        if self._desktop_bus:
            address = self._desktop_bus.env["DBUS_SESSION_BUS_ADDRESS"]
            self.env = dict(self._desktop_env, DBUS_SESSION_BUS_ADDRESS=address)
        else:
            self._session = SessionBus(self._desktop_env).__enter__()
            self.env = dict(self._session.env)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            if self._session:
                # The launcher starts the accessibility bus in a process group of its own, with
                # the registry; stopping the group stops them all.
                self._launcher = subprocess.Popen(
                    [BUS_LAUNCHER, "--launch-immediately"],
                    env=self.env,
                    stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL,
                    start_new_session=True,
                )
            wait_for(self._bus_address, 20, "the accessibility bus")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self._launcher:
            stop_group(self._launcher)
        if self._session:
            self._session.__exit__(*exc)
        return False

    def _bus_address(self):
        reply = subprocess.run(
            [
                "dbus-send",
                "--session",
                "--print-reply=literal",
                "--dest=org.a11y.Bus",
                "/org/a11y/bus",
                "org.a11y.Bus.GetAddress",
            ],
            env=self.env,
            capture_output=True,
            text=True,
        )
        return reply.returncode == 0 and reply.stdout.strip()

    def tree(self, pid):
        """The program's accessible tree, or None while the program is not on the bus."""
        return _read_tree([SYSTEM_PYTHON, TREE_READER, str(pid)], self.env)

    def announcements(self):
        """An EventListener for what programs announce: a notification that is shown, as Orca
        speaks it wherever the focus is."""
        return EventListener(
            [SYSTEM_PYTHON, EVENT_LISTENER, "object:state-changed:showing"],
            self.env,
            lambda event: event["detail1"] == 1 and event["role"] == Role.NOTIFICATION,
        )


class WindowsAccessibility:
    """Reads the main window's tree through Microsoft Active Accessibility with the Windows
    program that CANTOR_ACCESSIBLE_TREE names, run on the desktop like the program."""

    def __init__(self, desktop_env):
        self.env = desktop_env

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        return False

    def tree(self, pid):
        """The tree of the window Form1, or None while there is none (one program at a time)."""
        return _read_tree([self._reader(), "Form1"], self.env)

    def announcements(self):
        """An EventListener for what programs announce: the alert events they raise, which
        Windows screen readers speak wherever the focus is."""
        return EventListener([self._reader(), "--alerts"], self.env, lambda event: event["role"] == Role.ALERT)

    @staticmethod
    def _reader():
        reader = os.environ.get("CANTOR_ACCESSIBLE_TREE", "")
        if not os.access(reader, os.X_OK):
            raise AssertionError(f"CANTOR_ACCESSIBLE_TREE must name the Windows tree reader (got {reader!r})")
        return reader


def _read_tree(argv, env):
    reader = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=60)
    if reader.returncode != 0:
        raise DesktopError(f"reading the accessible tree failed: {reader.stderr.strip()}")
    return json.loads(reader.stdout)


def wait_tree(reader, pid, condition, what, timeout=20):
    """Reads the tree until the condition holds for it; returns that tree. On a timeout the
    failure shows the tree as last read."""
    last = [None]

    def holds():
        last[0] = reader.tree(pid)
        return last[0] is not None and condition(last[0])

    try:
        wait_for(holds, timeout, what)
    except DesktopError as timeout_error:
        raise DesktopError(f"{timeout_error}; the tree was {json.dumps(last[0], ensure_ascii=False)}") from None
    return last[0]


class EventListener:
    """Hears accessibility events as a screen reader would, from the moment it is entered:
    programs started after that are told that someone listens. `argv` runs a listener that
    prints "listening" once it listens and then one JSON line for each event (accessible_events.py
    or the Windows tree reader); `keep` picks the events to keep."""

    def __init__(self, argv, env, keep=lambda event: True):
        self._argv = argv
        self._env = env
        self._keep = keep
        self.events = []

    def __enter__(self):
        self._process = subprocess.Popen(
            self._argv, env=self._env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True
        )
        if self._process.stdout.readline().strip() != "listening":
            self.__exit__()
            raise DesktopError(f"could not listen with {self._argv}")
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        return self

    def _read(self):
        for line in self._process.stdout:
            event = json.loads(line)
            if self._keep(event):
                self.events.append(event)

    def __exit__(self, *exc):
        self._process.terminate()
        self._process.wait()
        if hasattr(self, "_reader"):
            self._reader.join()
        self._process.stdout.close()
        return False

    def wait_event(self, condition, what, timeout=20):
        """Waits for an event that meets the condition (a dictionary of the type, and the role,
        name and description of its object); returns it."""

        def heard():
            return next((event for event in self.events if condition(event)), None)

        try:
            return wait_for(heard, timeout, what)
        except DesktopError as timeout_error:
            raise DesktopError(f"{timeout_error}; heard {self.events}") from None

    def wait_events(self, count, what, timeout=20):
        """Waits until `count` events have been heard; returns all those heard by then."""
        try:
            wait_for(lambda: len(self.events) >= count, timeout, what)
        except DesktopError as timeout_error:
            raise DesktopError(f"{timeout_error}; heard {self.events}") from None
        return list(self.events)


def find(tree, role, name=None):
    """The objects of the tree with the role and the name (None for any), depth first."""
    found = []
    if role in (None, tree["role"]) and name in (None, tree["name"]):
        found.append(tree)
    for child in tree["children"]:
        found.extend(find(child, role, name))
    return found
