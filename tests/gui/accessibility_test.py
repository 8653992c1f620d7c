"""What a screen reader reads of the main window through AT-SPI: a frame named by its caption,
the button, the field named by its label, the label, and the paint box as an image whose
description follows what the paint box shows."""

import unittest

from accessibility import AccessibilityBus, EventListener, find, have_accessibility_tools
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
        if "accessibility" in cls.target.unsupported:
            raise unittest.SkipTest(f"{cls.target.name}: {cls.target.unsupported['accessibility']}")
        if not have_accessibility_tools():
            raise AssertionError("the accessibility test needs dbus-daemon, dbus-send, at-spi2-core and python3-pyatspi")
        cls.bus = AccessibilityBus(cls.env).__enter__()
        cls.addClassCleanup(cls.bus.__exit__, None, None, None)
        cls.env = cls.bus.env

    def picture_described(self, process, description):
        """Waits until the paint box's description is the one given; returns the main window's
        frame. (The error box has an image of its own: its icon.)"""
        def described(tree):
            return [image["description"] for frame in find(tree, "frame", "Form1")
                    for image in find(frame, "image")] == [description]

        tree = self.bus.wait_tree(process.pid, described, f"the paint box described as '{description}'")
        return only(find(tree, "frame", "Form1"), "main window")

    def test_the_window_and_its_controls_as_a_screen_reader_reads_them(self):
        # Listening first: the program tells only the screen readers it knows of.
        listener = EventListener(self.bus, "object:property-change:accessible-description")
        self.addCleanup(listener.__exit__)
        listener.__enter__()
        process, window = self.start_main_window()
        frame = self.picture_described(process, NOTHING_BUILT)
        self.assertEqual(sorted((child["role"], child["name"]) for child in frame["children"]),
                         sorted([("image", PICTURE), ("push button", "Построить"), ("text", LABEL), ("label", LABEL)]))
        field = only(find(frame, "text"), "field")
        self.assertIn({"type": "labelled-by", "targets": [["label", LABEL]]}, field["relations"])
        label = only(find(frame, "label"), "label")
        self.assertIn({"type": "label-for", "targets": [["text", LABEL]]}, label["relations"])

        # The untouched prompt fails to convert and leaves the box cleared, then 81 builds.
        self.press_button(window)
        self.desktop.wait_focused_window(self.target.error_box_title())
        self.picture_described(process, BLANK)
        self.desktop.key(*ANSWERS["OK"])
        self.desktop.wait_no_window(self.target.error_box_title())
        self.build(window, "81")
        self.picture_described(process, BUILT_81)
        # A screen reader that keeps what it read is told of the change, too.
        listener.wait_event(lambda event: (event["role"], event["name"], event["description"]) == ("image", PICTURE, BUILT_81),
                            "the event that tells of the new description")


if __name__ == "__main__":
    main()
