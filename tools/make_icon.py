#!/usr/bin/env python3
"""Draws the application icon and writes it as OUTDIR/mainicon.ico and as hicolor PNGs.

The picture is a small Cantor construction: dark bars on a light rounded tile, each level
keeping the outer thirds of the bar above it. Every size has its own hand-picked geometry so
that the bars fall on whole pixels and stay crisp down to 16 px.

Usage: make_icon.py [--outputs] OUTDIR ICON_NAME (the PNGs are hicolor/SIZExSIZE/apps/ICON_NAME.png)
With --outputs it writes nothing and prints the path of every file it would write, one a line:
the build takes the list of sizes from here.
"""

import os
import struct
import sys
import zlib

from atomicfile import write_atomically

TRANSPARENT = (0, 0, 0, 0)
TILE = (0xF4, 0xF1, 0xE8, 0xFF)
EDGE = (0x8C, 0x95, 0xA8, 0xFF)
BAR = (0x1C, 0x2A, 0x4A, 0xFF)

# Per image: side, tile inset, corner radius, edge width, bar margin from the tile, number of
# levels, bar height and the gap between levels. The ICO keeps this order.
LAYOUTS = [
    (256, 8, 40, 4, 20, 5, 24, 14),
    (128, 4, 20, 2, 10, 4, 16, 9),
    (64, 2, 10, 1, 5, 4, 7, 5),
    (48, 1, 8, 1, 4, 3, 8, 5),
    (32, 1, 6, 1, 3, 3, 5, 3),
    (16, 0, 3, 1, 1, 3, 2, 2),
]


class TImage:
    """A square RGBA picture, top row first."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[TRANSPARENT] * size for _ in range(size)]

    def fill_rounded(self, left, top, right, bottom, radius, colour):
        """Fills the pixels whose centres lie in the rounded rectangle [left, right) x [top, bottom)."""
        for y in range(max(top, 0), min(bottom, self.size)):
            for x in range(max(left, 0), min(right, self.size)):
                px, py = x + 0.5, y + 0.5
                dx = max(left + radius - px, 0.0, px - (right - radius))
                dy = max(top + radius - py, 0.0, py - (bottom - radius))
                if dx * dx + dy * dy <= radius * radius:
                    self.pixels[y][x] = colour

    def fill_rect(self, left, top, right, bottom, colour):
        self.fill_rounded(left, top, right, bottom, 0, colour)


def cantor_levels(left, right, levels):
    """The segments of each level; a level stops early when its thirds no longer fit in pixels."""
    rows = [[(left, right)]]
    while len(rows) < levels:
        following = []
        for a, b in rows[-1]:
            third = (b - a + 1) // 3
            if third < 1 or b - a - 2 * third < 1:
                return rows
            following += [(a, a + third), (b - third, b)]
        rows.append(following)
    return rows


def draw(layout):
    size, inset, radius, edge, margin, levels, bar, gap = layout
    image = TImage(size)
    image.fill_rounded(inset, inset, size - inset, size - inset, radius, EDGE)
    image.fill_rounded(inset + edge, inset + edge, size - inset - edge, size - inset - edge, radius - edge, TILE)
    rows = cantor_levels(inset + margin, size - inset - margin, levels)
    height = len(rows) * bar + (len(rows) - 1) * gap
    top = (size - height + 1) // 2
    for segments in rows:
        for a, b in segments:
            image.fill_rect(a, top, b, top + bar, BAR)
        top += bar + gap
    return image


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def encode_png(image):
    raw = bytearray()
    for row in image.pixels:
        raw.append(0)  # Filter type None: the tiles compress well enough without prediction.
        for pixel in row:
            raw += bytes(pixel)
    header = struct.pack(">IIBBBBB", image.size, image.size, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + png_chunk(b"IEND", b"")
    )


def encode_dib(image):
    """A 32 bpp icon bitmap: BITMAPINFOHEADER of doubled height, BGRA rows, then the AND mask."""
    size = image.size
    mask_stride = (size + 31) // 32 * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(image.pixels):
        bits = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def encode_ico(images):
    # The largest image is stored as PNG, as Windows Vista and later expect for 256 px.
    blobs = [encode_png(image) if image.size >= 256 else encode_dib(image) for image in images]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for image, blob in zip(images, blobs):
        side = image.size % 256  # 0 stands for 256.
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return directory + b"".join(blobs)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_atomically(path, data)


def png_path(outdir, icon_name, size):
    return os.path.join(outdir, "hicolor", "{0}x{0}".format(size), "apps", icon_name + ".png")


def main(argv):
    list_only = argv[1:2] == ["--outputs"]
    arguments = argv[2:] if list_only else argv[1:]
    if len(arguments) != 2:
        sys.stderr.write("usage: make_icon.py [--outputs] OUTDIR ICON_NAME\n")
        return 2
    outdir, icon_name = arguments
    ico_path = os.path.join(outdir, "mainicon.ico")
    if list_only:
        print("\n".join([ico_path] + [png_path(outdir, icon_name, layout[0]) for layout in LAYOUTS]))
        return 0
    images = [draw(layout) for layout in LAYOUTS]
    try:
        write(ico_path, encode_ico(images))
        for image in images:
            write(png_path(outdir, icon_name, image.size), encode_png(image))
    except OSError as error:
        sys.stderr.write("make_icon.py: cannot write the icon: {}\n".format(error))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
