#!/usr/bin/env python3
"""The texts a desktop shows of the program, in English and in the window's language, Russian: the
desktop entry's (the menu's) and the AppStream metadata's (the software centre's), each with
both languages and the same name in each.

Usage: desktop_texts_test.py ENTRY.desktop METAINFO.xml"""

import configparser
import sys
import unittest
import xml.etree.ElementTree as ElementTree

LANGUAGE = "ru"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


class DesktopTextsTest(unittest.TestCase):
    entry_path = metainfo_path = None

    def setUp(self):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(self.entry_path, encoding="utf-8")
        self.entry = parser["Desktop Entry"]
        self.metainfo = ElementTree.parse(self.metainfo_path).getroot()

    def texts(self, path):
        """The metainfo's elements at the path, by language ("" for English)."""
        found = {}
        for element in self.metainfo.findall(path):
            found.setdefault(element.get(XML_LANG, ""), []).append("".join(element.itertext()).strip())
        return found

    def test_the_entry_has_each_text_in_both_languages(self):
        for key in ("Name", "Comment", "Keywords"):
            with self.subTest(key):
                self.assertTrue(self.entry.get(key))
                self.assertTrue(self.entry.get(f"{key}[{LANGUAGE}]"))

    def test_the_metainfo_has_each_text_in_both_languages(self):
        for path in ("name", "summary", "description/p"):
            with self.subTest(path):
                texts = self.texts(path)
                self.assertEqual(sorted(texts), ["", LANGUAGE])
                self.assertEqual(len(texts[""]), len(texts[LANGUAGE]))

    def test_the_menu_and_the_software_centre_give_the_same_name(self):
        names = self.texts("name")
        self.assertEqual(names.get(""), [self.entry["Name"]])
        self.assertEqual(names.get(LANGUAGE), [self.entry.get(f"Name[{LANGUAGE}]")])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    DesktopTextsTest.entry_path, DesktopTextsTest.metainfo_path = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
