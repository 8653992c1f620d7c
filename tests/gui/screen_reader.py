"""Orca, the screen reader of Debian's desktops, on the accessibility bus of a private desktop,
speaking through speech-dispatcher with its dummy output module. What Orca speaks is read from
its debug file, as its SPEECH OUTPUT lines, while it runs."""

import os
import re
import shutil
import subprocess
import tempfile

from accessibility import SYSTEM_PYTHON
from desktop import DesktopError, poll
from session_bus import stop_group

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = os.path.join(HERE, "orca_launcher.py")
# Each utterance: SPEECH OUTPUT: 'text' followed by the voice it is spoken in; a text may hold
# line ends.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{", re.DOTALL)
# Orca speaks this once it listens for the events of every program.
STARTED = "Screen reader on."


def have_screen_reader():
    return shutil.which("orca") is not None and os.path.exists("/usr/lib/speech-dispatcher-modules/sd_dummy")


class ScreenReader:
    """Starts Orca for the programs of an accessibility bus (the bus's env) with preferences and
    a speech-dispatcher configuration of its own, and waits until it listens; stops it on exit.
    Its debug file is `log`. `env` is the bus's environment as a user's session has it: Qt's
    accessibility is switched on because a screen reader runs, not because a test asks."""

    def __init__(self, bus_env, log):
        self.log = log
        self._home = tempfile.TemporaryDirectory()
        self.env = dict(bus_env, HOME=self._home.name, XDG_CONFIG_HOME=os.path.join(self._home.name, "config"),
                        XDG_DATA_HOME=os.path.join(self._home.name, "data"),
                        XDG_CACHE_HOME=os.path.join(self._home.name, "cache"))
        self.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)

    def __enter__(self):
        if not have_screen_reader():
            raise AssertionError("the screen reader test needs orca and speech-dispatcher")
        # Orca starts speech-dispatcher, which reads its configuration from here; without one it
        # would try real voices.
        speech = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speech)
        with open(os.path.join(speech, "speechd.conf"), "w") as conf:
            conf.write(f'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nLogDir "{self._home.name}"\n')
        preferences = os.path.join(self._home.name, "orca")
        os.makedirs(preferences)
        self._orca = subprocess.Popen(
            [SYSTEM_PYTHON, LAUNCHER, "--user-prefs", preferences, "--debug-file", self.log],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            self.wait_spoken(STARTED, 0, 60)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        # Orca says goodbye and ends on SIGTERM.
        stop_group(self._orca, patience=20)
        self._home.cleanup()
        return False

    def spoken(self):
        """Everything Orca has spoken so far, one utterance each."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return UTTERANCE.findall(log.read())
        except FileNotFoundError:
            return []

    def wait_spoken(self, text, since, timeout=20):
        """Waits until Orca speaks an utterance that holds the text, among those after the first
        `since`; returns the number of utterances up to and including it."""
        def heard(spoken):
            return next((i + 1 for i, said in enumerate(spoken) if i >= since and text in said), None)

        spoken = poll(self.spoken, lambda spoken: heard(spoken) is not None, timeout, interval=0.1)
        if heard(spoken) is None:
            if self._orca.poll() is not None:
                raise DesktopError(f"Orca ended with {self._orca.returncode}; its debug file: {self.log}")
            raise DesktopError(f"timed out after {timeout} s waiting for Orca to say '{text}'; after the first "
                               f"{since} utterances it said {spoken[since:]}")
        return heard(spoken)
