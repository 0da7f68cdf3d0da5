#!/usr/bin/env python3
"""vrdx4ctl's manual page and shell completions, as the build made them: the page renders without
warnings, it and each completion hold every command and option of --help, and bash completes a
command and an option. Usage: vrdx4ctl_manual_page_test.py VRDX4CTL GENERATED_DIR"""
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

TOOL = sys.argv[1]
GENERATED = pathlib.Path(sys.argv[2])


def help_of(words):
    return subprocess.run([TOOL, *words, "--help"], capture_output=True, text=True, check=True).stdout


def commands_and_options():
    """Every command path and every option that --help shows, command by command."""
    found, options = [], set()
    pending = [[]]
    while pending:
        words = pending.pop()
        text = help_of(words)
        options.update(re.findall(r"^\s+(?:-\w,)?(--[\w-]+)", text, re.MULTILINE))
        options.update(re.findall(r"^\s+(-\w)[, ]", text, re.MULTILINE))
        below = text.split("Subcommands:\n", 1)
        if len(below) == 2:
            for name in re.findall(r"^  ([\w-]+)", below[1].split("\n\n")[0], re.MULTILINE):
                found.append(words + [name])
                pending.append(words + [name])
    return found, options


COMMANDS, OPTIONS = commands_and_options()


class ManualPage(unittest.TestCase):
    page = GENERATED / "vrdx4ctl.1"

    def test_renders_without_warnings(self):
        rendered = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", str(self.page)], capture_output=True,
                                  text=True)
        self.assertEqual((rendered.returncode, rendered.stderr), (0, ""))
        if shutil.which("man"):
            shown = subprocess.run(["man", "--warnings", "-l", str(self.page)], capture_output=True, text=True,
                                   env={"MANPAGER": "cat", "MANWIDTH": "100", "PATH": "/usr/bin:/bin"})
            self.assertEqual((shown.returncode, shown.stderr), (0, ""))
            self.assertIn("vrdx4ctl - control a", shown.stdout)

    def test_holds_every_command_and_option(self):
        source = self.page.read_text().replace("\\-", "-")
        for words in COMMANDS:
            self.assertIn(f'.SS "vrdx4ctl {" ".join(words)}"', source)
        for option in OPTIONS:
            self.assertIn(f"\\fB{option}\\fR", source)


class Completions(unittest.TestCase):
    def test_each_holds_every_command_and_option(self):
        for name in ("vrdx4ctl", "_vrdx4ctl", "vrdx4ctl.fish"):
            script = (GENERATED / name).read_text()
            with self.subTest(name):
                for words in COMMANDS:
                    self.assertRegex(script, rf"(?<![\w-]){re.escape(words[-1])}(?![\w-])")
                for option in OPTIONS:
                    fish = f"-l {option[2:]}" if option.startswith("--") else f"-s {option[1:]}"
                    self.assertIn(fish if name.endswith(".fish") else option, script)

    def complete(self, *words):
        line = " ".join(f"'{word}'" for word in words)
        script = (f"source '{GENERATED / 'vrdx4ctl'}'; COMP_WORDS=(vrdx4ctl {line}); "
                  f"COMP_CWORD={len(words)}; _vrdx4ctl; printf '%s\\n' \"${{COMPREPLY[@]}}\"")
        return subprocess.run(["bash", "-c", script], capture_output=True, text=True, check=True).stdout.split()

    def test_bash_completes_a_command_and_an_option(self):
        self.assertEqual(self.complete("ser"), ["serve"])
        self.assertEqual(self.complete("dataset", "ex"), ["export"])
        self.assertEqual(self.complete("serve", "--li"), ["--listen"])
        self.assertEqual(self.complete("info", "--js"), ["--json"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
