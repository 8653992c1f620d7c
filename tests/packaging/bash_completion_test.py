#!/usr/bin/env python3
"""The bash completion completes the options that the program's --help lists, and nothing else.

Usage: bash_completion_test.py COMPLETION PROGRAM"""

import subprocess
import sys
import unittest


class BashCompletionTest(unittest.TestCase):
    completion = program = None

    def completed(self, *words):
        """What bash offers for the last of the words after cantor-set."""
        script = (
            f'source "$1"; COMP_WORDS=(cantor-set {" ".join(words)}); COMP_CWORD={len(words)}; '
            '_cantor_set; printf "%s\\n" "${COMPREPLY[@]}"'
        )
        result = subprocess.run(
            ["bash", "--norc", "-c", script, "bash", self.completion],
            capture_output=True,
            text=True,
            timeout=60,
            check=True,
        )
        return result.stdout.split()

    def test_the_options_of_help_are_completed(self):
        usage = subprocess.run([self.program, "--help"], capture_output=True, text=True, timeout=60, check=True)
        options = [line.split()[0] for line in usage.stdout.splitlines() if line.startswith("  -")]
        self.assertEqual(options, ["--help", "--version"])
        self.assertEqual(self.completed("''"), options)
        self.assertEqual(self.completed("--v"), ["--version"])
        self.assertEqual(self.completed("81"), [])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    BashCompletionTest.completion, BashCompletionTest.program = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
