"""The Windows executables as files: PE32 for i386 with the GUI subsystem, importing only
Windows' own DLLs, relocatable, with DEP and terminal-server awareness, and carrying the layout
of TForm1, the application icon, the manifest and the version resource.

The environment names the files: CANTOR_PROGRAM (cantor-set.exe), CANTOR_NOFORM_PROGRAM (the same
program built without TFORM1), CANTOR_TFORM1_STREAM (the layout stream the build made) and
CANTOR_VERSION (the project's version). VersionResourceTest and SecurityFlagsTest need only
CANTOR_PROGRAM and CANTOR_VERSION, so they also check the executable of the Windows zip."""

import os
import struct
import unittest
import xml.etree.ElementTree as ElementTree

MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
SUBSYSTEM_WINDOWS_GUI = 2
RELOCS_STRIPPED = 0x0001
DYNAMIC_BASE, NX_COMPAT, TERMINAL_SERVER_AWARE = 0x0040, 0x0100, 0x8000
BASE_RELOCATION_DIRECTORY = 5
RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 10, 14, 16, 24
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
SYSTEM_DLLS = {
    "kernel32.dll",
    "user32.dll",
    "gdi32.dll",
    "comctl32.dll",
    "msvcrt.dll",
    "advapi32.dll",
    "shell32.dll",
    "ole32.dll",
    "oleaut32.dll",
    "oleacc.dll",
    "msimg32.dll",
    "uxtheme.dll",
}
ICON_SIDES = [256, 128, 64, 48, 32, 16]
ASSEMBLY = "{urn:schemas-microsoft-com:asm.v1}"
SECURITY = "{urn:schemas-microsoft-com:asm.v3}"


class FormatError(Exception):
    pass


class PortableExecutable:
    """Reads the headers, the imported DLLs and the resources of a PE file; every read is
    checked against the end of the file."""

    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        if self.read(0, 2) != b"MZ":
            raise FormatError("no MZ header")
        header = self.unpack("<I", 0x3C)[0]
        if self.read(header, 4) != b"PE\0\0":
            raise FormatError("no PE signature")
        self.machine, sections, _, _, _, optional_size, self.characteristics = self.unpack("<HHIIIHH", header + 4)
        optional = header + 24
        self.magic = self.unpack("<H", optional)[0]
        if self.magic != PE32_MAGIC:
            return
        self.subsystem, self.dll_characteristics = self.unpack("<HH", optional + 68)
        directory_count = self.unpack("<I", optional + 92)[0]
        self.directories = [self.unpack("<II", optional + 96 + 8 * i) for i in range(directory_count)]
        self.sections = []
        for i in range(sections):
            _, virtual_size, address, raw_size, raw_offset = self.unpack("<8sIIII", optional + optional_size + 40 * i)
            self.sections.append((address, max(virtual_size, raw_size), raw_offset))

    def read(self, offset, size):
        if offset < 0 or offset + size > len(self.data):
            raise FormatError(f"read of {size} bytes at {offset} past the end at {len(self.data)}")
        return self.data[offset : offset + size]

    def unpack(self, layout, offset):
        return struct.unpack(layout, self.read(offset, struct.calcsize(layout)))

    def offset(self, address):
        """The file offset of a relative virtual address."""
        for start, size, raw in self.sections:
            if start <= address < start + size:
                return raw + address - start
        raise FormatError(f"address {address:#x} lies in no section")

    def string(self, address):
        start = self.offset(address)
        end = self.data.find(b"\0", start)
        if end < 0:
            raise FormatError(f"unterminated string at {address:#x}")
        return self.data[start:end].decode("ascii")

    def imported_dlls(self):
        address, _ = self.directories[1]
        names = []
        while True:
            entry = self.unpack("<IIIII", self.offset(address))
            if entry == (0, 0, 0, 0, 0):
                return names
            names.append(self.string(entry[3]))
            address += 20

    def resources(self):
        """{(type, name): [data, ...]}, names being numbers or upper-case strings."""
        root, _ = self.directories[2]
        found = {}
        for type_id, type_dir in self._entries(root, root):
            for name, name_dir in self._entries(root, type_dir):
                for _, leaf in self._entries(root, name_dir):
                    address, size, _, _ = self.unpack("<IIII", self.offset(leaf))
                    found.setdefault((type_id, name), []).append(self.read(self.offset(address), size))
        return found

    def _entries(self, root, directory):
        """The (key, address) pairs of a resource directory; offsets count from the root."""
        named, numbered = self.unpack("<HH", self.offset(directory) + 12)
        for i in range(named + numbered):
            key, target = self.unpack("<II", self.offset(directory) + 16 + 8 * i)
            if key & 0x80000000:
                length_at = self.offset(root + (key & 0x7FFFFFFF))
                length = self.unpack("<H", length_at)[0]
                key = self.read(length_at + 2, 2 * length).decode("utf-16-le")
            yield key, root + (target & 0x7FFFFFFF)


def version_node(data, offset=0):
    """One node of a VS_VERSIONINFO tree, read from offset: (key, value bytes, children).
    Each node is its length, its value's length, its type (1: text, counted in UTF-16 units),
    its key in UTF-16, then its value and its children, each 32-bit aligned."""

    def align(at):
        return (at + 3) & ~3

    if offset + 6 > len(data):
        raise FormatError(f"version node at {offset} past the end at {len(data)}")
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while key_end + 2 <= end and data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    if length < 6 or end > len(data) or key_end + 2 > end:
        raise FormatError(f"version node at {offset} runs past its end")
    key = data[offset + 6 : key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_end = value_start + (2 * value_length if kind == 1 else value_length)
    if value_end > end:
        raise FormatError(f"the value of version node {key!r} runs past its end")
    children = []
    child = align(value_end)
    while child < end:
        children.append(version_node(data, child))
        child = align(child + struct.unpack_from("<H", data, child)[0])
    return key, data[value_start:value_end], children


def version_info(resource):
    """The file and product versions of the fixed part, as 4-tuples, and the strings."""
    key, fixed, children = version_node(resource)
    if key != "VS_VERSION_INFO" or len(fixed) != 52:
        raise FormatError(f"not a version resource: {key!r} with {len(fixed)} fixed bytes")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise FormatError(f"fixed file info signature {signature:#x}")

    def quad(ms, ls):
        return ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF

    strings = {}
    for child_key, _, tables in children:
        if child_key == "StringFileInfo":
            for _, _, entries in tables:
                for name, value, _ in entries:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return quad(file_ms, file_ls), quad(product_ms, product_ls), strings


def executable(variable):
    path = os.environ.get(variable)
    if not path or not os.path.isfile(path):
        raise AssertionError(f"{variable} must name the executable to test (got {path!r})")
    return PortableExecutable(path)


class ExecutableTest(unittest.TestCase):
    def test_both_programs_are_32_bit_gui_executables_that_need_only_windows(self):
        for variable in ("CANTOR_PROGRAM", "CANTOR_NOFORM_PROGRAM"):
            with self.subTest(variable):
                program = executable(variable)
                self.assertEqual(program.machine, MACHINE_I386)
                self.assertEqual(program.magic, PE32_MAGIC)
                self.assertEqual(program.subsystem, SUBSYSTEM_WINDOWS_GUI)
                dlls = {name.lower() for name in program.imported_dlls()}
                self.assertIn("user32.dll", dlls)
                self.assertLessEqual(dlls, SYSTEM_DLLS, "DLLs that are not Windows' own")


class ResourcesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.resources = executable("CANTOR_PROGRAM").resources()

    def test_the_layout_is_the_stream_the_build_made(self):
        with open(os.environ["CANTOR_TFORM1_STREAM"], "rb") as file:
            stream = file.read()
        self.assertTrue(stream.startswith(b"TPF0"))
        self.assertEqual(self.resources.get((RT_RCDATA, "TFORM1")), [stream])

    def test_the_icon_has_six_32_bit_images_the_largest_as_png(self):
        [group] = self.resources[(RT_GROUP_ICON, "MAINICON")]
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind, count), (0, 1, len(ICON_SIDES)))
        sides = []
        for i in range(count):
            width, height, _, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            side = width or 256
            sides.append(side)
            self.assertEqual((height or 256, planes, bits), (side, 1, 32), f"image {i}")
            [image] = self.resources[(RT_ICON, icon_id)]
            self.assertEqual(len(image), size, f"image {i}")
            self.assertEqual(image.startswith(b"\x89PNG\r\n\x1a\n"), side == 256, f"image {i} of {side} px")
        self.assertEqual(sides, ICON_SIDES)

    def test_the_manifest_asks_for_common_controls_6_as_invoker(self):
        [manifest] = self.resources[(RT_MANIFEST, 1)]
        root = ElementTree.fromstring(manifest)
        identities = [element.attrib for element in root.iter(f"{ASSEMBLY}assemblyIdentity")]
        self.assertIn("Microsoft.Windows.Common-Controls", [identity.get("name") for identity in identities])
        controls = next(i for i in identities if i.get("name") == "Microsoft.Windows.Common-Controls")
        self.assertEqual((controls.get("version"), controls.get("type")), ("6.0.0.0", "win32"))
        [level] = list(root.iter(f"{SECURITY}requestedExecutionLevel"))
        self.assertEqual((level.get("level"), level.get("uiAccess")), ("asInvoker", "false"))

    def test_the_test_build_lacks_only_the_layout(self):
        without = executable("CANTOR_NOFORM_PROGRAM").resources()
        self.assertNotIn((RT_RCDATA, "TFORM1"), without)
        self.assertEqual(without[(RT_GROUP_ICON, "MAINICON")], self.resources[(RT_GROUP_ICON, "MAINICON")])
        self.assertEqual(without[(RT_MANIFEST, 1)], self.resources[(RT_MANIFEST, 1)])


class SecurityFlagsTest(unittest.TestCase):
    def test_the_program_is_relocatable_with_dep_and_aware_of_terminal_servers(self):
        program = executable("CANTOR_PROGRAM")
        flags = DYNAMIC_BASE | NX_COMPAT | TERMINAL_SERVER_AWARE
        self.assertEqual(f"{program.dll_characteristics & flags:#06x}", f"{flags:#06x}")
        # Windows moves only an image that kept its relocations, stripped or not.
        self.assertFalse(program.characteristics & RELOCS_STRIPPED)
        self.assertGreater(program.directories[BASE_RELOCATION_DIRECTORY][1], 0, "no base relocations")


class VersionResourceTest(unittest.TestCase):
    def test_the_program_carries_the_project_version_and_its_own_name(self):
        version = os.environ.get("CANTOR_VERSION", "")
        self.assertRegex(version, r"^\d+\.\d+\.\d+$", "CANTOR_VERSION must give the project's version")
        [resource] = executable("CANTOR_PROGRAM").resources()[(RT_VERSION, 1)]
        file_version, product_version, strings = version_info(resource)
        numbers = tuple(int(part) for part in version.split(".")) + (0,)
        self.assertEqual((file_version, product_version), (numbers, numbers))
        self.assertEqual(strings["FileVersion"], version)
        self.assertEqual(strings["ProductVersion"], version)
        self.assertEqual(strings["ProductName"], "Cantor Set")
        self.assertEqual(strings["OriginalFilename"], os.path.basename(os.environ["CANTOR_PROGRAM"]))
        self.assertEqual(strings["FileDescription"], "Cantor Set")
        self.assertIn("the Cantor Set authors", strings["LegalCopyright"])


if __name__ == "__main__":
    unittest.main()
