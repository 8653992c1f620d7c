#!/usr/bin/env python3
"""Tests of tools/layout_to_stream.py: the bytes it writes, its errors and its command line."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

import layout_to_stream

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"


def short(text):
    data = text.encode("utf-8")
    return bytes([len(data)]) + data


def one_property(value_text):
    return f"object Form1: TForm1\n  P = {value_text}\nend\n".encode("utf-8")


def stream_with(value_bytes):
    return b"TPF0" + short("TForm1") + short("Form1") + short("P") + value_bytes + b"\x00\x00"


class Bytes(unittest.TestCase):
    def test_each_value_takes_its_designed_form(self):
        cases = [
            ("-128", b"\x02\x80"),
            ("127", b"\x02\x7f"),
            ("128", b"\x03\x80\x00"),
            ("-129", b"\x03\x7f\xff"),
            ("+32767", b"\x03\xff\x7f"),
            ("32768", b"\x04\x00\x80\x00\x00"),
            ("-2147483648", b"\x04\x00\x00\x00\x80"),
            ("''", b"\x06\x00"),
            ("'it''s'", b"\x06\x04it's"),
            ("'" + "x" * 255 + "'", b"\x06\xff" + b"x" * 255),
            ("'" + "x" * 256 + "'", b"\x0c\x00\x01\x00\x00" + b"x" * 256),
            ("'Жx😀'", b"\x12\x04\x00\x00\x00\x16\x04x\x00\x3d\xd8\x00\xde"),
            ("poDesigned", b"\x07\x0apoDesigned"),
            ("True", b"\x09"),
            ("false", b"\x08"),
            ("[]", b"\x0b\x00"),
            ("[akLeft, akTop]", b"\x0b\x06akLeft\x05akTop\x00"),
        ]
        for text, value in cases:
            with self.subTest(text=text[:20]):
                self.assertEqual(layout_to_stream.convert(one_property(text)), stream_with(value))

    def test_children_follow_the_properties_each_list_ended_by_a_zero(self):
        text = b"object A: TA\n  X = 1\n  object B: TB\n    object C: TC\n    end\n  end\nend\n"
        expected = (
            b"TPF0"
            + short("TA")
            + short("A")
            + short("X")
            + b"\x02\x01\x00"
            + short("TB")
            + short("B")
            + b"\x00"
            + short("TC")
            + short("C")
            + b"\x00\x00"
            + b"\x00"
            + b"\x00"
        )
        self.assertEqual(layout_to_stream.convert(text), expected)

    def test_windows_line_ends_a_byte_order_mark_and_blank_lines_change_nothing(self):
        text = b"object A: TA\n  X = 'a'\nend\n"
        variant = b"\xef\xbb\xbf\r\n" + text.replace(b"\n", b"\r\n\t \r\n")
        self.assertEqual(layout_to_stream.convert(variant), layout_to_stream.convert(text))


class Errors(unittest.TestCase):
    def test_each_fault_names_its_line(self):
        cases = [
            ("object A: TA\n  X 1\nend\n", 2, "expected '=' after the property name, found '1'"),
            ("object A: TA\n  X = 'open\nend\n", 2, "the string has no closing quote"),
            ("object A: TA\n  X = 2147483648\nend\n", 2, "the integer 2147483648 does not fit in 32 bits"),
            ("object A: TA\n  X = #65\nend\n", 2, "unexpected character '#'"),
            ("object A: TA\n  X = 1 2\nend\n", 2, "expected the end of the line, found '2'"),
            ("object A: TA\n  X =\nend\n", 2, "expected a value, found end of line"),
            ("object A: TA\n  S = [a,]\nend\n", 2, "expected a set element, found ']'"),
            ("object A: TA\n  S = [a b]\nend\n", 2, "expected ',' or ']', found 'b'"),
            ("object A TA\nend\n", 1, "expected ':' after the object's name, found 'TA'"),
            ("object A: TA\n  object B: TB\n  end\n  X = 1\nend\n", 4, "property X of A comes after a child object"),
            ("object A: TA\n  object B: TB\n  end\n", 3, "object A (line 1) has no 'end'"),
            ("object A: TA\nend\nobject B: TB\nend\n", 3, "text after the end of the root object"),
            ("X = 1\n", 1, "expected 'object', found 'X'"),
            ("end\n", 1, "'end' without an object"),
            ("\n\n", 1, "the layout holds no object"),
            ("object A: TA\n  X = 'ok'\n  Y = '\xff'\nend\n", 3, "the text is not valid UTF-8"),
            ("object A: TA\n  X = " + "a" * 256 + "\nend\n", 2, f"the identifier {'a' * 256} is longer than 255 bytes"),
        ]
        for text, line, message in cases:
            with self.subTest(message=message[:40]):
                data = text.encode("latin-1") if "\xff" in text else text.encode("utf-8")
                with self.assertRaises(layout_to_stream.LayoutError) as caught:
                    layout_to_stream.convert(data)
                self.assertEqual((caught.exception.line, str(caught.exception)), (line, message))


class CommandLine(unittest.TestCase):
    def run_tool(self, directory, text):
        source = os.path.join(directory, "form.layout")
        target = os.path.join(directory, "FORM.bin")
        with open(source, "wb") as file:
            file.write(text)
        result = subprocess.run(
            [sys.executable, str(TOOLS / "layout_to_stream.py"), source, target], capture_output=True, text=True
        )
        return result, source, target

    def test_writes_the_stream(self):
        with tempfile.TemporaryDirectory() as directory:
            text = b"object A: TA\n  X = 1\nend\n"
            result, _, target = self.run_tool(directory, text)
            self.assertEqual((result.returncode, result.stderr), (0, ""))
            with open(target, "rb") as file:
                self.assertEqual(file.read(), layout_to_stream.convert(text))
            self.assertEqual(sorted(os.listdir(directory)), ["FORM.bin", "form.layout"])

    def test_bad_input_exits_with_1_and_leaves_no_stream_behind(self):
        with tempfile.TemporaryDirectory() as directory:
            self.run_tool(directory, b"object A: TA\nend\n")
            result, source, target = self.run_tool(directory, b"object A: TA\n  X = \nend\n")
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr, f"{source}:2: expected a value, found end of line\n")
            self.assertFalse(os.path.exists(target))
            self.assertEqual(os.listdir(directory), ["form.layout"])


if __name__ == "__main__":
    unittest.main()
