#!/usr/bin/env python3
"""Makes the import library of a DLL whose __stdcall exports are undecorated.

On 32-bit Windows the linker's own import library names the undecorated symbols, which a caller
compiled against the __stdcall declarations cannot link to. This one maps each decorated symbol
(_Name@N, read from the DLL's symbol table) to the undecorated export, by name or, with --noname,
by ordinal only. x86-64 has one calling convention and no decorations: there the symbol is the name.
"""
import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from def_file import read_def


def symbols(nm, dll):
    """Each export name's symbol in the DLL: Name@N for a 32-bit __stdcall function, else Name."""
    listing = subprocess.run([nm, "--defined-only", dll], check=True, capture_output=True, text=True).stdout
    found = {}
    for line in listing.splitlines():
        match = re.match(r"^[0-9a-fA-F]+ T (?:_(\w+)(@\d+)|(\w+))$", line.strip())
        if match and match.group(1):
            found[match.group(1)] = match.group(1) + match.group(2)
        elif match:
            found.setdefault(match.group(3), match.group(3))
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
    found = symbols(args.nm, args.dll)
    lines = [f"LIBRARY {library}", "EXPORTS"]
    for name, ordinal in exports:
        if name not in found:
            sys.exit(f"{args.dll}: no symbol for export {name}")
        lines.append(f"    {found[name]} @{ordinal}{' NONAME' if args.noname else ''}")

    with tempfile.TemporaryDirectory() as scratch:
        decorated = Path(scratch) / "decorated.def"
        decorated.write_text("\n".join(lines) + "\n")
        subprocess.run([args.dlltool, "--kill-at", "-d", str(decorated), "-D", library, "-l", args.out], check=True)


if __name__ == "__main__":
    main()
