#!/usr/bin/env python3
"""Makes the import library of a DLL whose __stdcall exports are undecorated.

The linker's own import library names the undecorated symbols, which a caller compiled against
the __stdcall declarations cannot link to. This one maps each decorated symbol (_Name@N, read
from the DLL's symbol table) to the undecorated export, by name or, with --noname, by ordinal only.
"""
import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from def_file import read_def


def decorations(nm, dll):
    listing = subprocess.run([nm, "--defined-only", dll], check=True, capture_output=True, text=True).stdout
    found = {}
    for line in listing.splitlines():
        match = re.match(r"^[0-9a-fA-F]+ T _(\w+)@(\d+)$", line.strip())
        if match:
            found[match.group(1)] = int(match.group(2))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--def", dest="def_file", required=True)
    parser.add_argument("--dll", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--nm", required=True)
    parser.add_argument("--dlltool", required=True)
    parser.add_argument("--noname", action="store_true")
    args = parser.parse_args()

    library, exports = read_def(args.def_file)
    sizes = decorations(args.nm, args.dll)
    lines = [f"LIBRARY {library}", "EXPORTS"]
    for name, ordinal in exports:
        if name not in sizes:
            sys.exit(f"{args.dll}: no __stdcall symbol for export {name}")
        lines.append(f"    {name}@{sizes[name]} @{ordinal}{' NONAME' if args.noname else ''}")

    with tempfile.TemporaryDirectory() as scratch:
        decorated = Path(scratch) / "decorated.def"
        decorated.write_text("\n".join(lines) + "\n")
        subprocess.run([args.dlltool, "--kill-at", "-d", str(decorated), "-D", library, "-l", args.out], check=True)


if __name__ == "__main__":
    main()
