"""What a screen reader reads of the main window: a frame named by its caption and described by
what it is for, the button, the field named by its label, the label, and the paint box as an
image whose description follows what the paint box shows, announced after each build wherever
the focus is. On Linux through AT-SPI, under Wine through Microsoft Active Accessibility."""

from cantor_gui.accessibility import Role, find, wait_tree
from cantor_gui import DesktopTestCase, main

PICTURE = "Построение множества Кантора"
LABEL = "Длина отрезка:"
NOTHING_BUILT = "Пусто: ещё ничего не построено"
BLANK = "Пусто: длина не распознана"
BUILT_81 = "Построено: длина 81, уровней 5"
BUILT_17 = "Построено: длина 17, уровней 3"
WINDOW_DESCRIPTION = "Строит множество Кантора: введите длину отрезка в поле «Длина отрезка:» и нажмите «Построить»."


def only(objects, what):
    if len(objects) != 1:
        raise AssertionError(f"expected one {what}, found {len(objects)}")
    return objects[0]


class AccessibilityTest(DesktopTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.screen_reader = cls.target.accessibility(cls.env, cls.desktop.session_bus).__enter__()
        cls.addClassCleanup(cls.screen_reader.__exit__, None, None, None)
        cls.env = cls.screen_reader.env

    def picture_described(self, process, description):
        """Waits until the paint box's description is the one given; returns the tree. (The
        error box has an image of its own, its icon, with no name.)"""

        def described(tree):
            return [image["description"] for image in find(tree, Role.IMAGE, PICTURE)] == [description]

        return wait_tree(
            self.screen_reader,
            process.pid,
            described,
            f"the paint box described as '{description}'",
            self.target.start_timeout,
        )

    @staticmethod
    def build_from_the_keyboard(window, length_text):
        """Builds as a screen reader's user does, from the keyboard. While a screen reader
        listens, Qt hands it each key first and handles the key only once it has answered, but
        handles a click at once: a click on the button right after the keys may come before them."""
        window.build_from_keyboard(length_text)

    def test_the_window_and_its_controls_have_their_roles(self):
        self.require("standard roles")
        process, _ = self.start_main_window()
        tree = self.picture_described(process, NOTHING_BUILT)
        frame = only(find(tree, Role.FRAME, "Form1"), "main window")
        # The notification has no name until the first build.
        self.assertEqual(
            sorted((child["role"], child["name"]) for child in frame["children"]),
            sorted(
                [
                    (Role.IMAGE, PICTURE),
                    (Role.PUSH_BUTTON, "Построить"),
                    (Role.TEXT, LABEL),
                    (Role.LABEL, LABEL),
                    (Role.NOTIFICATION, ""),
                ]
            ),
        )

    def test_the_window_says_what_it_is_for(self):
        process, _ = self.start_main_window()
        tree = self.picture_described(process, NOTHING_BUILT)
        # Wine gives top-level windows no role of their own.
        window = only(find(tree, None, "Form1"), "main window")
        self.assertEqual((window["name"], window["description"]), ("Form1", WINDOW_DESCRIPTION))

    def test_the_field_is_named_by_its_label(self):
        process, _ = self.start_main_window()
        tree = self.picture_described(process, NOTHING_BUILT)
        only(find(tree, Role.TEXT, LABEL), "field named by the label")

    def test_the_label_labels_the_field(self):
        self.require("accessible relations")
        process, _ = self.start_main_window()
        tree = self.picture_described(process, NOTHING_BUILT)
        field = only(find(tree, Role.TEXT, LABEL), "field named by the label")
        self.assertIn({"type": "labelled-by", "targets": [[Role.LABEL, LABEL]]}, field["relations"])
        label = only(find(tree, Role.LABEL, LABEL), "label")
        self.assertIn({"type": "label-for", "targets": [[Role.TEXT, LABEL]]}, label["relations"])

    def test_the_paint_box_says_what_it_shows_and_each_build_is_announced(self):
        # Listening first: the program tells only the screen readers it knows of.
        announcements = self.screen_reader.announcements()
        self.addCleanup(announcements.__exit__)
        announcements.__enter__()
        process, window = self.start_main_window()
        self.picture_described(process, NOTHING_BUILT)

        # The untouched prompt fails to convert and leaves the box cleared; its error box is all
        # a screen reader says. Then 81 builds, and is announced.
        self.press_button(window)
        self.desktop.wait_focused_window(self.target.error_box_title(), self.target.start_timeout)
        self.picture_described(process, BLANK)
        self.answer_ok(self.target.error_box_title())
        self.build_from_the_keyboard(window, "81")
        self.picture_described(process, BUILT_81)
        heard = announcements.wait_event(lambda event: event["name"] == BUILT_81, "the announcement of 81")
        self.assertEqual(announcements.events, [heard])

        # Each later build is announced again, as it is made: the same length once more, and
        # another one.
        for length, description in (("81", BUILT_81), ("17", BUILT_17)):
            self.build_from_the_keyboard(window, length)
            self.picture_described(process, description)
        heard = announcements.wait_events(3, "the announcements of 81, 81 and 17")
        self.assertEqual([event["name"] for event in heard], [BUILT_81, BUILT_81, BUILT_17])


if __name__ == "__main__":
    main()
