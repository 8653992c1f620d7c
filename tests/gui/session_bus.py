"""A private D-Bus session bus for the programs of one desktop, as a desktop session has."""

import os
import signal
import subprocess

from desktop import DesktopError


class SessionBus:
    """Starts a session bus in a process group of its own; stops the group on exit. `env` is the
    environment given, with the bus's address."""

    def __init__(self, env):
        self._given_env = env

    def __enter__(self):
        self._bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address"],
            env=self._given_env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            start_new_session=True)
        address = self._bus.stdout.readline().strip()
        if not address:
            stop_group(self._bus)
            raise DesktopError("the session bus did not start")
        self.env = dict(self._given_env, DBUS_SESSION_BUS_ADDRESS=address)
        return self

    def __exit__(self, *exc):
        stop_group(self._bus)
        return False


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
