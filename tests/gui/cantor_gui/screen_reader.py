"""Orca, the screen reader of Debian's desktops, on the accessibility bus of a private desktop,
speaking through speech-dispatcher with a voice that says nothing. What Orca presents is read from
its debug file while it runs: what it speaks (its SPEECH OUTPUT lines) and what it shows on the
braille display (its BRAILLE LINE lines)."""

import os
import re
import shutil
import subprocess
import tempfile

from .accessibility import SYSTEM_PYTHON
from .desktop import DesktopError, poll
from .session_bus import stop_group, stop_daemon

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = os.path.join(HERE, "orca_launcher.py")
# Each utterance: SPEECH OUTPUT: 'text' followed by the voice it is spoken in; each braille line:
# BRAILLE LINE: 'text' at the end of its line. A text may hold line ends.
PRESENTED = re.compile(r"(SPEECH OUTPUT): '(.*?)' ?\{|(BRAILLE LINE): +'(.*?)'$", re.DOTALL | re.MULTILINE)
SPEECH = "speech"
BRAILLE = "braille"
# Orca speaks this once it listens for the events of every program.
STARTED = "Screen reader on."


def have_screen_reader():
    return shutil.which("orca") is not None and os.path.exists("/usr/lib/speech-dispatcher-modules/sd_generic")


class ScreenReader:
    """Starts Orca for the programs of an accessibility bus (the bus's env) with preferences and
    a speech-dispatcher configuration of its own, and waits until it listens; stops it, and the
    speech-dispatcher it started, on exit. Its debug file is `log`. `env` is the bus's
    environment as a user's session has it: Qt's accessibility is switched on because a screen
    reader runs, not because a test asks."""

    def __init__(self, bus_env, log):
        self.log = log
        self._home = tempfile.TemporaryDirectory()
        # Orca keeps its preferences in XDG_DATA_HOME/orca; speech-dispatcher its socket and its
        # pid file in XDG_RUNTIME_DIR/speech-dispatcher.
        self.env = dict(
            bus_env,
            HOME=self._home.name,
            XDG_CONFIG_HOME=os.path.join(self._home.name, "config"),
            XDG_DATA_HOME=os.path.join(self._home.name, "data"),
            XDG_CACHE_HOME=os.path.join(self._home.name, "cache"),
            XDG_RUNTIME_DIR=os.path.join(self._home.name, "runtime"),
        )
        self.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)

    def __enter__(self):
        if not have_screen_reader():
            raise AssertionError("the screen reader test needs orca and speech-dispatcher")
        # Orca starts speech-dispatcher, which reads its configuration from here; without one it
        # would try real voices. Its one voice runs a command that says nothing, and its sound
        # goes through libao's null driver, named in the home's .libao: a voice that cannot open
        # a sound device makes speech-dispatcher fall back to another, and on a machine without
        # a sound server (Debian 13 with espeak-ng) it then hangs, and Orca with it.
        speech = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(speech, "modules"))
        with open(os.path.join(speech, "modules", "silent.conf"), "w") as conf:
            conf.write('GenericExecuteSynth "true"\nAddVoice "en" "MALE1" "silent"\n')
        with open(os.path.join(speech, "speechd.conf"), "w") as conf:
            conf.write(
                f'AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\n'
                f'AudioOutputMethod "libao"\nLogDir "{self._home.name}"\n'
            )
        with open(os.path.join(self._home.name, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        os.makedirs(os.path.join(self.env["XDG_DATA_HOME"], "orca"))
        os.mkdir(self.env["XDG_RUNTIME_DIR"], 0o700)
        self._orca = subprocess.Popen(
            [SYSTEM_PYTHON, LAUNCHER, "--debug-file", self.log],
            env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            start_new_session=True,
        )
        try:
            self.wait_spoken(STARTED, 0, 60)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        # Orca says goodbye and ends on SIGTERM. The speech-dispatcher it started has left Orca's
        # process group for one of its own and may outlive Orca: it is stopped by its pid file.
        stop_group(self._orca, patience=20)
        try:
            with open(
                os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid", "speech-dispatcher.pid")
            ) as pid_file:
                stop_daemon(int(pid_file.read()), "speech-dispatcher")
        except (FileNotFoundError, ValueError):
            pass
        self._home.cleanup()
        return False

    def role_name(self, role):
        """The words by which Orca presents a role (an accessibility.Role): AT-SPI's name of the
        role, which releases change (AT-SPI 2.46 names a push button "push button", 2.56 "button")."""
        code = (
            "import sys, gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi;"
            "print(Atspi.role_get_name(Atspi.Role(int(sys.argv[1]))))"
        )
        return subprocess.run(
            [SYSTEM_PYTHON, "-c", code, str(int(role))], env=self.env, capture_output=True, text=True, check=True
        ).stdout.strip()

    def presented(self):
        """Everything Orca has presented so far, in order: (SPEECH, utterance) for each thing it
        said and (BRAILLE, line) for each line it showed on the braille display."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        return [
            (SPEECH, spoken) if speech else (BRAILLE, shown) for speech, spoken, _, shown in PRESENTED.findall(text)
        ]

    def spoken(self, since=0, until=None):
        """What Orca said among the presentations from `since` up to `until`, one utterance each."""
        return [text for channel, text in self.presented()[since:until] if channel == SPEECH]

    def wait_spoken(self, text, since, timeout=20):
        """Waits until Orca speaks an utterance that holds the text, among the presentations after
        the first `since`; returns the number of presentations up to and including it."""
        return self.wait_presented(text, since, (SPEECH,), timeout)

    def wait_presented(self, text, since, channels=(SPEECH, BRAILLE), timeout=20):
        """Waits until Orca presents the text on one of the channels, in one utterance or line
        after the first `since`; returns the number of presentations up to and including it."""

        def found(presented):
            return next(
                (
                    i + 1
                    for i, (channel, said) in enumerate(presented)
                    if i >= since and channel in channels and text in said
                ),
                None,
            )

        presented = poll(self.presented, lambda presented: found(presented) is not None, timeout, interval=0.1)
        if found(presented) is None:
            if self._orca.poll() is not None:
                raise DesktopError(f"Orca ended with {self._orca.returncode}; its debug file: {self.log}")
            raise DesktopError(
                f"timed out after {timeout} s waiting for Orca to present '{text}' by "
                f"{' or '.join(channels)}; after the first {since} presentations it gave "
                f"{presented[since:]}"
            )
        return found(presented)
