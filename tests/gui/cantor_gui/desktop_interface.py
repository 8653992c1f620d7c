"""What a GUI test may ask of a desktop, whatever its window system.

Each desktop class derives from DesktopInterface, implements the methods its window system
allows, and gives in `unsupported` the reason for each of the others, which then raise
Unsupported with that reason. A class that neither implements a method nor says why fails as
soon as it is defined; a base that desktops share (desktop.SharedDesktop) says `shared=True`
and is checked in them. Windows are the ids that the desktop's own methods return."""


class Unsupported(NotImplementedError):
    """A request that the desktop's window system does not allow."""


class DesktopInterface:
    # The methods this desktop does not offer, each with the reason, by method name.
    unsupported = {}

    def __init_subclass__(cls, shared=False, **kwargs):
        super().__init_subclass__(**kwargs)
        if shared:
            return
        silent = [
            name
            for name, method in vars(DesktopInterface).items()
            if callable(method)
            and not name.startswith("_")
            and getattr(cls, name) is method
            and name not in cls.unsupported
        ]
        if silent:
            raise TypeError(f"{cls.__name__} neither offers nor explains {', '.join(silent)}")

    def _unsupported(self, name):
        raise Unsupported(f"{type(self).__name__} cannot {name}: {self.unsupported[name]}")

    # The desktop and its programs.

    def start(self, argv, **kwargs):
        """Starts a program on this desktop; returns its Popen."""
        self._unsupported("start")

    def save_evidence(self, directory):
        """Saves what the desktop shows and knows into the directory; returns the files' paths."""
        self._unsupported("save_evidence")

    # Windows.

    def find_windows(self, title):
        """The windows of that title."""
        self._unsupported("find_windows")

    def wait_window(self, title, timeout=20):
        """Waits for a window of that title, shown; returns it."""
        self._unsupported("wait_window")

    def wait_focused_window(self, title, timeout=20):
        """Waits until a window of that title has the keyboard focus; returns it."""
        self._unsupported("wait_focused_window")

    def focused_window(self):
        """The window that has the keyboard focus, or None."""
        self._unsupported("focused_window")

    def wait_no_window(self, title, timeout=10):
        """Waits until no window has that title."""
        self._unsupported("wait_no_window")

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        self._unsupported("geometry")

    def frame_geometry(self, window):
        """(x, y, width, height) of the window's outer frame on the screen."""
        self._unsupported("frame_geometry")

    def frame_origin(self, window):
        """The screen position of the window's outer frame, as the window system placed it."""
        self._unsupported("frame_origin")

    def allowed_actions(self, window):
        """What the window's frame lets the user do with it: MOVE, RESIZE, MINIMIZE, CLOSE..."""
        self._unsupported("allowed_actions")

    def motif_hints(self, window):
        """(functions, decorations): what the window asks its frame to offer, as sets of names."""
        self._unsupported("motif_hints")

    def icon_sizes(self, window):
        """(width, height) of each image of the window's icon."""
        self._unsupported("icon_sizes")

    def title_of(self, window):
        self._unsupported("title_of")

    def app_id(self, window):
        """The application ID the window names its desktop entry by."""
        self._unsupported("app_id")

    def window_class(self, window):
        """The class part of the window's WM_CLASS, by which a dock finds its desktop entry."""
        self._unsupported("window_class")

    def transient_for(self, window):
        """The window that the window is a transient of, or None."""
        self._unsupported("transient_for")

    def minimise_and_restore(self, window):
        self._unsupported("minimise_and_restore")

    def minimise(self, window):
        """Asks for the window to be minimised, as its frame's button would; the window system
        may refuse."""
        self._unsupported("minimise")

    def request_close(self, window):
        """Asks the program to close the window, as the window's close button would."""
        self._unsupported("request_close")

    def resize(self, window, width, height):
        """Sets the size of the window's client area, as dragging its frame would."""
        self._unsupported("resize")

    def cover(self, x, y, width=400, height=300):
        """Shows another window, its frame's corner at a screen position and its client area of
        that size, until the screen shows it; then closes it again."""
        self._unsupported("cover")

    def activate(self, window):
        """Activates the window and waits until it has the keyboard focus."""
        self._unsupported("activate")

    def request_focus(self, window):
        """Asks for the focus on the window, as a click on it would, and leaves it to the
        window system to decide where the focus goes."""
        self._unsupported("request_focus")

    # Input, as a user gives it.

    def key(self, *keys):
        """Presses and releases each key (xdotool's key names: Tab, Return, Escape, ctrl+c)."""
        self._unsupported("key")

    def type_text(self, text):
        self._unsupported("type_text")

    def click(self, x, y, button=1, modifiers=()):
        """Clicks at a screen position, with the modifier keys (shift, ctrl) held down."""
        self._unsupported("click")

    def press(self, x, y):
        """Moves the pointer to a screen position and presses the left button there, holding it."""
        self._unsupported("press")

    def move_pointer(self, x, y):
        """Moves the pointer to a screen position, as a hand does, a button held or not."""
        self._unsupported("move_pointer")

    def release(self):
        """Releases the left button where the pointer is."""
        self._unsupported("release")

    # What the screen shows.

    def paste(self, *then):
        """Pastes the clipboard into the focused window, as Ctrl+V does, then presses the keys `then`."""
        self._unsupported("paste")

    def clipboard(self, exact=False):
        """The clipboard's text; with exact, its line ends stay as the program put them."""
        self._unsupported("clipboard")

    def set_clipboard(self, text):
        """Puts the text on the clipboard, as another program's copy would."""
        self._unsupported("set_clipboard")

    def set_selection(self, text):
        """Makes the text the primary selection, which a middle click pastes, as selecting it in
        another program would."""
        self._unsupported("set_selection")

    def add_panel(self, height):
        """Puts a panel of that height along the screen's bottom edge, which windows keep clear of."""
        self._unsupported("add_panel")

    def capture(self, x, y, width, height):
        """The pixels of a screen area: width * height * 3 bytes of RGB, row by row."""
        self._unsupported("capture")

    def device_capture(self, x, y, width, height):
        """The pixels of an area of the screen's device pixels, which a screen's scale makes
        differ from its positions."""
        self._unsupported("device_capture")

    def screenshot(self, path, area=None):
        """Saves the screen, or the area (x, y, width, height) of it, as an image file."""
        self._unsupported("screenshot")
