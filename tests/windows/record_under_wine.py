#!/usr/bin/env python3
"""The recording DLLs beside a host, the real ones renamed: the host prints the same as without
them, and the trace holds its calls into both libraries (libSerial's bound by ordinal), redacted."""
import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

from wine_pty import wine_environment

parser = argparse.ArgumentParser()
parser.add_argument("--host", required=True, help="a host program in the folder of the DLLs it uses")
parser.add_argument("--wine", required=True)
parser.add_argument("--prefix", required=True)
parser.add_argument("--arch", default="win32", choices=["win32", "win64"], help="the prefix's WINEARCH")
args = parser.parse_args()

host = pathlib.Path(args.host)
environment = wine_environment(args.prefix, args.arch, LIBMCTRL_SIMULATE="unit", LIBMCTRL_WARM_UP_MS="0")


def run(folder, **variables):
    done = subprocess.run([args.wine, str(folder / host.name)], cwd=folder, env=dict(environment, **variables),
                          capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout


with tempfile.TemporaryDirectory() as work:
    folder = pathlib.Path(work)
    shutil.copy(host, folder)
    for dll in host.parent.glob("*.dll"):
        real = dll.stem in ("libmctrl", "libSerial")
        shutil.copy(dll, folder / (dll.stem + "-real.dll" if real else dll.name))
    for dll in (host.parent / "record").glob("*.dll"):
        shutil.copy(dll, folder)
    trace = folder / "trace.jsonl"

    expected = run(host.parent)
    got = run(folder, VRDX4_RECORD_TRACE=trace.name, VRDX4_RECORD_REDACT="1")
    lines = trace.read_text().splitlines()
    header, calls = json.loads(lines[0]), [json.loads(line) for line in lines[1:]]
    kinds = {call["call"] for call in calls}
    failures = []
    if got != expected:
        failures.append(f"the host saw otherwise: {got} against {expected}")
    if not (header["os"].startswith("Windows") and header["redacted"]
            and header["libraries"]["serial"]["path"].endswith("libSerial-real.dll")):
        failures.append(f"header: {header}")
    for kind in ("DvFindEx", "DvRetrieveEx", "DvGetFeatureArray", "DvSetFeatureArray", "SerialConfigure", "SerialOpen"):
        if kind not in kinds:
            failures.append(f"no {kind} in the trace")
    if b"VRD00001".hex() in trace.read_text():
        failures.append("the unit's serial number is in the redacted trace")

for failure in failures:
    print(failure)
print("ok" if not failures else "FAILED")
sys.exit(1 if failures else 0)
