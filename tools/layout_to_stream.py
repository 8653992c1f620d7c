#!/usr/bin/env python3
"""Converts a form layout from its text form into the binary stream that forms read at start-up.

The text (UTF-8) describes one object with its properties and its child objects:

    object Form1: TForm1
      Left = 245
      Caption = 'Form1'
      Anchors = [akLeft, akTop]
      object BitBtn1: TBitBtn
        OnClick = BitBtn1Click
      end
    end

Each line holds one header, property or `end`. Values are integers (optionally signed, 32 bits),
strings in single quotes ('' stands for a quote), True / False, identifiers and sets of
identifiers. The stream is "TPF0" and the root object; integers take the smallest of int8,
int16 and int32 that holds them; ASCII strings up to 255 bytes are short strings, longer ones
long strings, and any text beyond ASCII is a wide string (UTF-16LE).

Usage: layout_to_stream.py INPUT OUTPUT
On bad input it reports INPUT:LINE: message, leaves no OUTPUT behind and exits with 1.
"""

import os
import re
import struct
import sys

from atomicfile import write_atomically

SIGNATURE = b"TPF0"
END_OF_LIST = b"\x00"

# Value type codes of the stream.
INT8, INT16, INT32 = 2, 3, 4
SHORT_STRING, IDENTIFIER, FALSE, TRUE, SET, LONG_STRING, WIDE_STRING = 6, 7, 8, 9, 11, 12, 18

TOKEN = re.compile(
    r"""(?P<space>[ \t]+)
      | (?P<integer>[+-]?[0-9]+)
      | (?P<string>'(?:[^']|'')*')
      | (?P<name>[A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)*)
      | (?P<symbol>[:=\[\],])""",
    re.VERBOSE,
)


class LayoutError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line


class Token:
    def __init__(self, kind, text):
        self.kind = kind
        self.text = text

    def is_keyword(self, keyword):
        # Keywords and True / False ignore case, as in the language the format comes from.
        return self.kind == "name" and self.text.lower() == keyword

    def describe(self):
        return "end of line" if self.kind == "eol" else f"'{self.text}'"


class Component:
    def __init__(self, class_name, name, line):
        self.class_name = class_name
        self.name = name
        self.line = line
        self.properties = []  # (line, name, value)
        self.children = []


class Line:
    """The tokens of one line, taken from the front."""

    def __init__(self, number, tokens):
        self.number = number
        self.tokens = tokens
        self.position = 0

    def peek(self):
        if self.position < len(self.tokens):
            return self.tokens[self.position]
        return Token("eol", "")

    def take(self, kind, what, text=None):
        token = self.peek()
        if token.kind != kind or (text is not None and token.text != text):
            raise LayoutError(self.number, f"expected {what}, found {token.describe()}")
        self.position += 1
        return token

    def finish(self):
        self.take("eol", "the end of the line")


def tokenize(number, text):
    tokens = []
    position = 0
    while position < len(text):
        match = TOKEN.match(text, position)
        if match is None:
            if text[position] == "'":
                raise LayoutError(number, "the string has no closing quote")
            raise LayoutError(number, f"unexpected character {text[position]!r}")
        if match.lastgroup != "space":
            tokens.append(Token(match.lastgroup, match.group()))
        position = match.end()
    return Line(number, tokens)


def parse_value(line):
    token = line.peek()
    if token.kind == "integer":
        line.position += 1
        value = int(token.text)
        if not -(2**31) <= value < 2**31:
            raise LayoutError(line.number, f"the integer {token.text} does not fit in 32 bits")
        return value
    if token.kind == "string":
        line.position += 1
        return token.text[1:-1].replace("''", "'")
    if token.kind == "name":
        line.position += 1
        if token.is_keyword("true") or token.is_keyword("false"):
            return token.is_keyword("true")
        return ("identifier", token.text)
    if token.kind == "symbol" and token.text == "[":
        line.position += 1
        elements = []
        if line.peek().text != "]":
            elements.append(line.take("name", "a set element").text)
            while line.peek().text == ",":
                line.position += 1
                elements.append(line.take("name", "a set element").text)
        line.take("symbol", "',' or ']'", "]")
        return ("set", elements)
    raise LayoutError(line.number, f"expected a value, found {token.describe()}")


def parse(text):
    """The root Component of a layout text."""
    root = None
    open_objects = []
    last_number = 1
    for number, raw in enumerate(text.split("\n"), start=1):
        line = tokenize(number, raw.rstrip("\r"))
        if not line.tokens:
            continue
        last_number = number
        if root is not None and not open_objects:
            raise LayoutError(number, "text after the end of the root object")
        head = line.peek()
        if head.is_keyword("object"):
            line.position += 1
            name = line.take("name", "the object's name").text
            line.take("symbol", "':' after the object's name", ":")
            class_name = line.take("name", "the object's class").text
            line.finish()
            component = Component(class_name, name, number)
            if open_objects:
                open_objects[-1].children.append(component)
            else:
                root = component
            open_objects.append(component)
        elif head.is_keyword("end"):
            line.position += 1
            line.finish()
            if not open_objects:
                raise LayoutError(number, "'end' without an object")
            open_objects.pop()
        else:
            if not open_objects:
                raise LayoutError(number, f"expected 'object', found {head.describe()}")
            owner = open_objects[-1]
            name = line.take("name", "a property name, 'object' or 'end'").text
            line.take("symbol", "'=' after the property name", "=")
            value = parse_value(line)
            line.finish()
            if owner.children:
                # The stream holds all properties of an object before its children.
                raise LayoutError(number, f"property {name} of {owner.name} comes after a child object")
            owner.properties.append((number, name, value))
    if root is None:
        raise LayoutError(last_number, "the layout holds no object")
    if open_objects:
        unclosed = open_objects[-1]
        raise LayoutError(last_number, f"object {unclosed.name} (line {unclosed.line}) has no 'end'")
    return root


def short_string(text, what, line):
    data = text.encode("utf-8")
    if len(data) > 255:
        raise LayoutError(line, f"{what} is longer than 255 bytes")
    return bytes([len(data)]) + data


def encode_integer(value):
    for type_code, width, form in ((INT8, 8, "<b"), (INT16, 16, "<h")):
        if -(2 ** (width - 1)) <= value < 2 ** (width - 1):
            return bytes([type_code]) + struct.pack(form, value)
    return bytes([INT32]) + struct.pack("<i", value)


def encode_string(text, line):
    if text.isascii():
        data = text.encode("ascii")
        if len(data) <= 255:
            return bytes([SHORT_STRING]) + short_string(text, "the string", line)
        return bytes([LONG_STRING]) + struct.pack("<I", len(data)) + data
    data = text.encode("utf-16-le")
    return bytes([WIDE_STRING]) + struct.pack("<I", len(data) // 2) + data


def encode_value(value, line):
    # bool first: it is also an int.
    if isinstance(value, bool):
        return bytes([TRUE if value else FALSE])
    if isinstance(value, int):
        return encode_integer(value)
    if isinstance(value, str):
        return encode_string(value, line)
    kind, content = value
    if kind == "identifier":
        return bytes([IDENTIFIER]) + short_string(content, f"the identifier {content}", line)
    elements = b"".join(short_string(e, f"the set element {e}", line) for e in content)
    # An empty short string ends the set.
    return bytes([SET]) + elements + b"\x00"


def encode_component(component):
    parts = [
        short_string(component.class_name, "the class name", component.line),
        short_string(component.name, "the object's name", component.line),
    ]
    for line, name, value in component.properties:
        parts.append(short_string(name, "the property name", line))
        parts.append(encode_value(value, line))
    parts.append(END_OF_LIST)
    parts.extend(encode_component(child) for child in component.children)
    parts.append(END_OF_LIST)
    return b"".join(parts)


def convert(data):
    """The binary stream of a layout text given as UTF-8 bytes."""
    data = data.removeprefix(b"\xef\xbb\xbf")
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise LayoutError(data[: error.start].count(b"\n") + 1, "the text is not valid UTF-8") from None
    return SIGNATURE + encode_component(parse(text))


def main(arguments):
    if len(arguments) != 2:
        print("usage: layout_to_stream.py INPUT OUTPUT", file=sys.stderr)
        return 2
    source, target = arguments
    try:
        with open(source, "rb") as input_file:
            stream = convert(input_file.read())
        write_atomically(target, stream)
    except (LayoutError, OSError) as error:
        # A stale stream from an earlier run must not pass for the result of this one.
        try:
            os.unlink(target)
        except FileNotFoundError:
            pass
        where = f"{source}:{error.line}" if isinstance(error, LayoutError) else "layout_to_stream.py"
        print(f"{where}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
