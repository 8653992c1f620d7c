"""The notes in the unpacked Windows zip, read as Windows reads them: UTF-8 with CRLF line
ends and no bare CR or LF, and a byte order mark exactly when the text is not plain ASCII.

The environment names the unpacked folder: CANTOR_ZIP_FOLDER."""

import os
import unittest

BOM = b"\xef\xbb\xbf"
NOTES = ["LICENSE.txt", "NOTICE.txt", "README.txt"]


class WindowsTextTest(unittest.TestCase):
    def test_each_note_has_crlf_line_ends_and_a_bom_only_where_it_is_not_ascii(self):
        folder = os.environ.get("CANTOR_ZIP_FOLDER", "")
        for name in NOTES:
            with self.subTest(name):
                with open(os.path.join(folder, name), "rb") as file:
                    data = file.read()
                text = data.removeprefix(BOM)
                text.decode("utf-8")
                self.assertEqual(data.startswith(BOM), not text.isascii())
                self.assertTrue(text.endswith(b"\r\n"), "the last line has no CRLF")
                lines = text.split(b"\r\n")
                self.assertEqual([line for line in lines if b"\r" in line or b"\n" in line], [])

    def test_the_read_me_names_the_button_in_russian_after_a_bom(self):
        with open(os.path.join(os.environ.get("CANTOR_ZIP_FOLDER", ""), "README.txt"), "rb") as file:
            data = file.read()
        self.assertTrue(data.startswith(BOM))
        self.assertIn("Построить", data.decode("utf-8"))


if __name__ == "__main__":
    unittest.main()
