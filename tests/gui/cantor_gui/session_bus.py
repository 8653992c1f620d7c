"""A private D-Bus session bus for the programs of one desktop, as a desktop session has."""

import os
import select
import signal
import subprocess

from .desktop import DesktopError


class SessionBus:
    """Starts a session bus in a process group of its own; stops the group on exit. `env` is the
    environment given, with the bus's address."""

    def __init__(self, env):
        self._given_env = env

    def __enter__(self):
        self._bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address"],
            env=self._given_env,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
            start_new_session=True,
        )
        address = self._bus.stdout.readline().strip()
        if not address:
            stop_group(self._bus)
            raise DesktopError("the session bus did not start")
        self.env = dict(self._given_env, DBUS_SESSION_BUS_ADDRESS=address)
        return self

    def __exit__(self, *exc):
        stop_group(self._bus)
        return False

    def call(self, destination, path, method, *arguments):
        """Calls the method (interface.name) of the object at path of destination on this bus, with
        dbus-send's typed arguments (string:text); returns the finished dbus-send, the reply on
        its standard output."""
        return subprocess.run(
            ["dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method, *arguments],
            env=self.env,
            capture_output=True,
            text=True,
            timeout=30,
        )


def stop_group(process, patience=5):
    """Stops the process and every process of its group: politely, then after patience seconds
    for sure."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(patience)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def stop_daemon(pid, name, patience=5):
    """Stops a daemon that is not a child of ours, and its process group if it leads one: politely,
    then after patience seconds for sure. Nothing is sent unless the process is the one named,
    so a pid that a file kept after its daemon ended stops nobody else."""
    try:
        pidfd = os.pidfd_open(pid)
    except ProcessLookupError:
        return
    try:
        # The name as the kernel keeps it: at most 15 characters.
        with open(f"/proc/{pid}/comm") as comm:
            if comm.read().strip() != name[:15]:
                return
        for sig, wait in ((signal.SIGTERM, patience), (signal.SIGKILL, 10)):
            try:
                if os.getpgid(pid) == pid:
                    os.killpg(pid, sig)
                else:
                    signal.pidfd_send_signal(pidfd, sig)
            except ProcessLookupError:
                return
            # The descriptor becomes readable when the process has ended.
            if select.select([pidfd], [], [], wait)[0]:
                return
        raise DesktopError(f"{name} ({pid}) did not end on SIGKILL")
    except FileNotFoundError:
        return
    finally:
        os.close(pidfd)
