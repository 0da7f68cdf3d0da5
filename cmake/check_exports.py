#!/usr/bin/env python3
"""Checks the product's exports against the one export list (libVRDX4.def).

- each DLL (32-bit with --dll, 64-bit with --dll64) is of its machine type, and its export table
  holds exactly the .def's names at the .def's ordinals, nothing else;
- every .def name is declared in the public header, and the header declares no other export;
- libVRDX4.so exports exactly the .def's names, and needs libmctrl.so and libSerial.so without
  containing their code;
- each DLL imports the monitor library by name and the serial library by ordinal 2 to 5 only,
  and needs no DLL beyond Windows' own and the two platform DLLs.
Prints each DLL's import table of the two platform DLLs. Exits non-zero on any difference.
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from def_file import read_def  # noqa: E402

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll"}
MONITOR_FUNCTIONS = {"DvReleaseEx", "DvFindEx", "DvRetrieveEx", "DvGetNumDevices", "DvGetFeatureArray",
                     "DvSetFeatureArray"}
SERIAL_ORDINALS = {2, 3, 4, 5}

problems = []


def compare(what, expected, actual):
    for item in sorted(expected - actual, key=str):
        problems.append(f"{what}: missing {item}")
    for item in sorted(actual - expected, key=str):
        problems.append(f"{what}: unexpected {item}")


def dll_exports(objdump_text):
    base = None
    addressed = set()
    named = set()
    section = None
    for line in objdump_text.splitlines():
        if line.startswith("Export Address Table -- Ordinal Base"):
            base = int(line.split()[-1])
            section = "addresses"
        elif line.startswith("[Ordinal/Name Pointer] Table"):
            section = "names"
        elif not line.strip():
            section = None
        elif section == "addresses":
            match = re.match(r"\s*\[\s*\d+\] \+base\[\s*(\d+)\]\s+([0-9a-fA-F]+)", line)
            if match and int(match.group(2), 16) != 0:
                addressed.add(int(match.group(1)))
        elif section == "names":
            # "[ 911] NAME", or from binutils 2.42 on "[ 911] +base[1011]  0000 NAME" (with the hint).
            match = re.match(r"\s*\[\s*(\d+)\]\s+(?:\+base\[\s*(\d+)\]\s+[0-9a-fA-F]+\s+)?(\S+)\s*$", line)
            if match and match.group(2):
                named.add((match.group(3), int(match.group(2))))
            elif match and base is not None:
                named.add((match.group(3), base + int(match.group(1))))
    return named, addressed


def dll_imports(objdump_text):
    imports = {}
    current = None
    for line in objdump_text.splitlines():
        match = re.match(r"\s*DLL Name: (\S+)", line)
        if match:
            current = imports.setdefault(match.group(1), [])
            continue
        if current is None or not line.strip():
            if not line.strip():
                current = None
            continue
        # From binutils 2.42 on: "VMA  ORDINAL|<none>  HINT|<none>  NAME|<none>".
        match = re.match(r"\s*[0-9a-fA-F]+\s+(\d+|<none>)\s+([0-9a-fA-F]+|<none>)\s+(\S+)\s*$", line)
        if match:
            ordinal, hint, member = match.groups()
            current.append((int(ordinal), "<none>") if ordinal != "<none>" else (int(hint, 16), member))
            continue
        # Before: "VMA  HINT-OR-ORDINAL  NAME|<none>".
        match = re.match(r"\s*[0-9a-fA-F]+\s+(\d+)\s+(\S+)", line)
        if match:
            current.append((int(match.group(1)), match.group(2)))
    return imports


def check_dll(dll, objdump, file_format, label, exports):
    run = subprocess.run([objdump, "-p", dll], capture_output=True, text=True)
    found_format = re.search(r"file format (pei?-\S+)", run.stdout + run.stderr)
    if run.returncode != 0 or not found_format or found_format.group(1) != file_format:
        found = found_format.group(1) if found_format else "no file format that it knows"
        problems.append(f"{dll}: expected a {file_format} DLL, {objdump} finds {found}")
        return
    text = run.stdout
    named, addressed = dll_exports(text)
    compare("DLL export table", set(exports), named)
    compare("DLL export ordinals", {ordinal for _, ordinal in exports}, addressed)

    imports = dll_imports(text)
    for name, entries in imports.items():
        lowered = name.lower()
        if lowered == "libmctrl.dll":
            compare("libmctrl.dll imports (by name)", MONITOR_FUNCTIONS, {member for _, member in entries})
        elif lowered == "libserial.dll":
            compare("libSerial.dll imports (by ordinal)", SERIAL_ORDINALS,
                    {hint for hint, member in entries if member == "<none>"})
            compare("libSerial.dll imports by name", set(), {member for _, member in entries if member != "<none>"})
        elif lowered not in SYSTEM_DLLS:
            problems.append(f"DLL needs {name}, which is neither Windows' own nor a platform DLL")
    for name in ("libmctrl.dll", "libSerial.dll"):
        if name not in imports:
            problems.append(f"DLL does not import {name}")
        else:
            print(f"{Path(dll).name}{label} imports from {name}:")
            for hint, member in imports[name]:
                print(f"    {member if member != '<none>' else f'ordinal {hint}'}")


def check_header(header, exports):
    text = Path(header).read_text(encoding="utf-8")
    declared = set(re.findall(r"VRDX4_CALL\s+(VRDX4C?_\w+)\s*\(", text))
    compare("public header declarations", {name for name, _ in exports}, declared)
    # Each declaration names its ordinal beside it.
    noted = {name: int(ordinal) for name, ordinal in
             re.findall(r"VRDX4_CALL\s+(VRDX4C?_\w+)\s*\([^)]*\);\s*/\* @(\d+) \*/", text)}
    for name, ordinal in exports:
        if noted.get(name) != ordinal:
            problems.append(f"public header: {name} should be marked /* @{ordinal} */, is {noted.get(name)}")


def check_shared_object(shared_object, nm, names):
    listing = subprocess.run([nm, "-D", "--defined-only", shared_object], check=True, capture_output=True,
                             text=True).stdout
    exported = {line.split()[-1] for line in listing.splitlines() if len(line.split()) == 3}
    compare("libVRDX4.so exports", names, exported)

    # The platform libraries are loaded as shared objects of their own, under these exact sonames.
    dynamic = subprocess.run(["readelf", "-d", shared_object], check=True, capture_output=True, text=True).stdout
    needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", dynamic))
    platform = {name for name in needed if name.startswith(("libmctrl", "libSerial"))}
    compare("libVRDX4.so platform libraries (DT_NEEDED)", {"libmctrl.so", "libSerial.so"}, platform)
    every_symbol = subprocess.run([nm, "--defined-only", shared_object], capture_output=True, text=True).stdout
    for function in sorted(MONITOR_FUNCTIONS | {"SerialConfigure", "SerialOpen", "SerialClose", "SerialTransfer"}):
        if re.search(rf"\b{function}$", every_symbol, re.M):
            problems.append(f"libVRDX4.so contains the platform function {function}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--def", dest="def_file", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--dll", help="the 32-bit (i386) DLL")
    parser.add_argument("--objdump", default="i686-w64-mingw32-objdump")
    parser.add_argument("--dll64", help="the 64-bit (x86-64) DLL")
    parser.add_argument("--objdump64", default="x86_64-w64-mingw32-objdump")
    parser.add_argument("--so")
    parser.add_argument("--nm", default="nm")
    args = parser.parse_args()

    _, exports = read_def(args.def_file)
    names = {name for name, _ in exports}
    if len(names) != len(exports) or len({ordinal for _, ordinal in exports}) != len(exports):
        problems.append("the .def lists a name or an ordinal twice")
    check_header(args.header, exports)
    if args.dll:
        check_dll(args.dll, args.objdump, "pei-i386", "", exports)
    if args.dll64:
        check_dll(args.dll64, args.objdump64, "pei-x86-64", " (64-bit)", exports)
    if args.so:
        check_shared_object(args.so, args.nm, names)

    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"exports match the .def: {len(exports)} functions")


if __name__ == "__main__":
    main()
