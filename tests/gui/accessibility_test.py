"""What a screen reader reads of the main window: a frame named by its caption, the button, the
field named by its label, the label, and the paint box as an image whose description follows
what the paint box shows. On Linux through AT-SPI, under Wine through Microsoft Active
Accessibility."""

import unittest

from accessibility import EventListener, find, wait_tree
from cantor_gui import ANSWERS, DesktopTestCase, main

PICTURE = "Построение множества Кантора"
LABEL = "Длина отрезка:"
NOTHING_BUILT = "Пусто: ещё ничего не построено"
BLANK = "Пусто: длина не распознана"
BUILT_81 = "Построено: длина 81, уровней 5"


def only(objects, what):
    if len(objects) != 1:
        raise AssertionError(f"expected one {what}, found {len(objects)}")
    return objects[0]


class AccessibilityTest(DesktopTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.screen_reader = cls.target.accessibility(cls.env).__enter__()
        cls.addClassCleanup(cls.screen_reader.__exit__, None, None, None)
        cls.env = cls.screen_reader.env

    def picture_described(self, process, description):
        """Waits until the paint box's description is the one given; returns the tree. (The
        error box has an image of its own, its icon, with no name.)"""
        def described(tree):
            return [image["description"] for image in find(tree, "image", PICTURE)] == [description]

        return wait_tree(self.screen_reader, process.pid, described, f"the paint box described as '{description}'",
                         self.target.start_timeout)

    def test_the_window_and_its_controls_have_their_roles(self):
        self.require("standard roles")
        process, _ = self.start_main_window()
        tree = self.picture_described(process, NOTHING_BUILT)
        frame = only(find(tree, "frame", "Form1"), "main window")
        self.assertEqual(sorted((child["role"], child["name"]) for child in frame["children"]),
                         sorted([("image", PICTURE), ("push button", "Построить"), ("text", LABEL), ("label", LABEL)]))

    def test_the_field_is_named_by_its_label(self):
        process, _ = self.start_main_window()
        tree = self.picture_described(process, NOTHING_BUILT)
        only(find(tree, "text", LABEL), "field named by the label")

    def test_the_label_labels_the_field(self):
        self.require("accessible relations")
        process, _ = self.start_main_window()
        tree = self.picture_described(process, NOTHING_BUILT)
        field = only(find(tree, "text", LABEL), "field named by the label")
        self.assertIn({"type": "labelled-by", "targets": [["label", LABEL]]}, field["relations"])
        label = only(find(tree, "label", LABEL), "label")
        self.assertIn({"type": "label-for", "targets": [["text", LABEL]]}, label["relations"])

    def test_the_paint_box_says_what_it_shows(self):
        listener = None
        if "accessibility events" not in self.target.unsupported:
            # Listening first: the program tells only the screen readers it knows of.
            listener = EventListener(self.screen_reader, "object:property-change:accessible-description")
            self.addCleanup(listener.__exit__)
            listener.__enter__()
        process, window = self.start_main_window()
        self.picture_described(process, NOTHING_BUILT)

        # The untouched prompt fails to convert and leaves the box cleared, then 81 builds.
        self.press_button(window)
        self.desktop.wait_focused_window(self.target.error_box_title(), self.target.start_timeout)
        self.picture_described(process, BLANK)
        self.desktop.key(*ANSWERS["OK"])
        self.desktop.wait_no_window(self.target.error_box_title())
        self.build(window, "81")
        self.picture_described(process, BUILT_81)
        if listener is not None:
            # A screen reader that keeps what it read is told of the change, too.
            listener.wait_event(
                lambda event: (event["role"], event["name"], event["description"]) == ("image", PICTURE, BUILT_81),
                "the event that tells of the new description")


if __name__ == "__main__":
    main()
