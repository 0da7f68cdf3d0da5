#!/usr/bin/env python3
"""Runs a test program under vrdx4-record: it must pass as it does without the recorder, every line
of the trace must parse, and every function of the named platform libraries must be in it (so the
calls really went through the recording stand-ins).

Usage: under_recorder.py VRDX4_RECORD TRACE LIBRARIES -- PROGRAM [ARGS...]   (LIBRARIES: mctrl,serial)
"""
import collections
import json
import subprocess
import sys

FUNCTIONS = {
    "mctrl": ["DvFindEx", "DvReleaseEx", "DvRetrieveEx", "DvGetNumDevices", "DvGetFeatureArray", "DvSetFeatureArray"],
    "serial": ["SerialConfigure", "SerialOpen", "SerialClose", "SerialTransfer"],
}


def main():
    if len(sys.argv) < 6 or sys.argv[4] != "--":
        sys.exit(__doc__)
    record, trace, libraries, program = sys.argv[1], sys.argv[2], sys.argv[3].split(","), sys.argv[5:]
    status = subprocess.run([record, "-o", trace, "--"] + program).returncode
    if status != 0:
        sys.exit(f"under_recorder: {program[0]} ended with status {status} under vrdx4-record")
    with open(trace) as file:
        lines = file.read().splitlines()
    header = json.loads(lines[0])
    if header.get("format") != "vrdx4-trace":
        sys.exit(f"under_recorder: {trace} starts with {lines[0]!r}")
    counts = collections.Counter()
    for number, line in enumerate(lines[1:], start=2):
        try:
            call = json.loads(line)
        except json.JSONDecodeError as error:
            sys.exit(f"under_recorder: {trace} line {number} does not parse: {error}")
        counts[(call["lib"], call["call"])] += 1
    missing = [f"{lib} {name}" for lib in libraries for name in FUNCTIONS[lib] if counts[(lib, name)] == 0]
    print(f"under_recorder: {sum(counts.values())} calls recorded: " +
          ", ".join(f"{name} {count}" for (_, name), count in sorted(counts.items())))
    if missing:
        sys.exit("under_recorder: never recorded: " + ", ".join(missing))


if __name__ == "__main__":
    main()
