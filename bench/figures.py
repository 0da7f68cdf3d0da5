#!/usr/bin/env python3
"""Makes the table of figures from the JSON output of the benchmark programs (scripts/bench).

Each benchmark reports the counters "figure", "limit" and "of_limit" and, as its label, the unit
and the kind of limit ("ns/call|at most"). Repeated benchmarks are given by their median, with the
mean beside it. Exits with 1 when a benchmark failed."""

import argparse
import datetime
import json
import os
import platform
import re
import subprocess
import sys

SECTIONS = [
    ("overhead/", "1. Library overhead per command, in process",
     "canned units that answer at once, a clock that does not sleep; the time includes the canned "
     "unit's copy of its reply, timed alone under device/"),
    ("device/", "1a. The canned unit alone", "its share of the figures above: one exchange of a read"),
    ("codecs/", "2. Codecs", "decimal number text and integer-and-hundredths, each way, and the whole "
     "54-value correction values record"),
    ("parallel/", "3. Units side by side", "one thread per unit, one call over and over, through "
     "libVRDX4.so: monitor units of the stand-in libmctrl (100 ms pause after each write), units on "
     "terminals paced at 19200 baud (five ports: at most 5 units)"),
    ("serial_path/", "4. The real serial path", "libVRDX4.so, libSerial and vrdx4-sim on a terminal "
     "paced at 19200 baud, against the line's own time for request and reply; no_pacing: the same "
     "path with a simulator that answers at once"),
    ("discovery/", "5. Discovery", "VRDX4_Find(2) over five ports"),
    ("memory/", "6. Memory", "operator new calls per command (canned units), and a process holding "
     "100 registered devices"),
    ("registration/", "7. Registration", "the device list reads of each VRDX4_RegisterHandle while 100 "
     "canned devices are plugged in one by one, and VRDX4_ValidHandle beside 1 and 100 registered devices"),
    ("tool/", "8. The tool's readings", "vrdx4ctl measure xyz --count 100 --interval 0 on the simulated monitor "
     "unit, per reading beyond the first, against VRDX4_MeasureXYZ called 100 times in process"),
]

SKIPPED_COUNTERS = {"figure", "limit", "of_limit", "items_per_second", "bytes_per_second"}


def clean_name(name):
    name = re.sub(r"/(iterations|repeats|min_time):[\d.]+", "", name)
    name = re.sub(r"/(manual_time|real_time)", "", name)
    return re.sub(r"_(mean|median|stddev|cv)$", "", name)


def number(value):
    if value == 0:
        return "0"
    magnitude = abs(value)
    if float(value).is_integer() and 10 <= magnitude < 1e6:
        return f"{int(value)}"
    if magnitude >= 100000:
        return f"{value:,.0f}"
    if magnitude >= 100:
        return f"{value:.0f}"
    if magnitude >= 10:
        return f"{value:.1f}"
    if magnitude >= 1:
        return f"{value:.3f}"
    return f"{value:.3g}"


def results(paths):
    """(name, run, mean run or None) for every benchmark, in the order the programs ran them; the
    failures; the time the first program started."""
    found = []
    failed = []
    dates = []
    for path in paths:
        with open(path) as file:
            output = json.load(file)
        runs = output["benchmarks"]
        dates.append(output.get("context", {}).get("date", ""))
        medians = {}
        means = {}
        for run in runs:
            if run.get("error_occurred"):
                failed.append(f"{run['name']}: {run.get('error_message', '')}")
                continue
            if run.get("run_type") == "aggregate":
                kind = run.get("aggregate_name")
                if kind == "median":
                    medians[run["run_name"]] = run
                elif kind == "mean":
                    means[run["run_name"]] = run
        seen = set()
        for run in runs:
            if run.get("error_occurred") or run["run_name"] in seen:
                continue
            if run.get("repetitions", 1) > 1 and run.get("run_type") == "iteration":
                if run["run_name"] in medians:
                    seen.add(run["run_name"])
                    found.append((clean_name(run["run_name"]), medians[run["run_name"]], means.get(run["run_name"])))
                continue
            if run.get("run_type") == "iteration":
                seen.add(run["run_name"])
                found.append((clean_name(run["run_name"]), run, None))
    return found, failed, min(dates) if dates else ""


def row(name, run, mean):
    unit, _, kind = run.get("label", "|none").partition("|")
    figure = run.get("figure", 0.0)
    limit = run.get("limit", 0.0)
    text = f"{number(figure)} {unit}"
    if mean is not None:
        text += f" (mean {number(mean.get('figure', 0.0))})"
    if kind in ("at most", "at least") and limit > 0:
        sign = "≤" if kind == "at most" else "≥"
        ratio = run.get("of_limit", figure / limit)
        passed = ratio <= 1.0 if kind == "at most" else ratio >= 1.0
        limit_text = f"{sign} {number(limit)} {unit}"
        ratio_text = f"{ratio:.3f} {'ok' if passed else '**missed**'}"
    else:
        limit_text, ratio_text = "none", ""
    details = ", ".join(f"{key} {number(value)}" for key, value in run.items()
                        if isinstance(value, (int, float)) and key not in SKIPPED_COUNTERS and
                        key not in ("family_index", "per_family_instance_index", "repetitions", "repetition_index",
                                    "threads", "iterations", "real_time", "cpu_time"))
    return f"| `{name}` | {text} | {limit_text} | {ratio_text} | {details} |"


def cache_entry(build, name):
    """The value of an entry of the build tree's CMakeCache.txt, or None."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as cache:
            for line in cache:
                if line.startswith(name + ":"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return None


def build_type(build):
    value = cache_entry(build, "CMAKE_BUILD_TYPE")
    return "unknown" if value is None else value or "none"


def machine(build, date):
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    compiler = "unknown"
    try:
        path = cache_entry(build, "CMAKE_CXX_COMPILER")
        if path:
            compiler = subprocess.run([path, "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    except (OSError, IndexError):
        pass
    try:
        started = datetime.datetime.fromisoformat(date).astimezone(datetime.timezone.utc)
    except ValueError:
        started = datetime.datetime.now(datetime.timezone.utc)
    return (f"{model}, {os.cpu_count()} cores, Linux {platform.release()}; {build_type(build)} build, {compiler}; "
            f"run {started:%Y-%m-%d %H:%M} UTC")


def table(found, build, date, command):
    lines = [f"Machine: {machine(build, date)}.", "", f"Command: `{command}`", ""]
    for prefix, title, note in SECTIONS:
        rows = [row(name, run, mean) for name, run, mean in found if name.startswith(prefix)]
        if not rows:
            continue
        lines += [f"**{title}**: {note}.", "", "| benchmark | figure | limit | ratio to limit | details |",
                  "|---|---|---|---|---|"] + rows + [""]
    return "\n".join(lines)


def smoke_line(found, paths, build):
    return (f"Benchmarks: {len(found)} in {len(paths)} programs ran as a smoke test ({build_type(build)} build; "
            f"their limits are judged only in a Release build: scripts/bench)")


def write_readme(path, text):
    with open(path) as file:
        readme = file.read()
    begin, end = "<!-- figures -->", "<!-- /figures -->"
    if begin not in readme or end not in readme:
        sys.exit(f"{path} has no {begin} ... {end} block")
    head, rest = readme.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(path, "w") as file:
        file.write(f"{head}{begin}\n{text}\n{end}{tail}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the build directory the programs came from")
    parser.add_argument("--command", default="scripts/bench", help="the command that made the figures")
    parser.add_argument("--readme", help="a README whose figures block is replaced by the table")
    parser.add_argument("--out", help="a file to write the table to")
    parser.add_argument("--smoke", action="store_true",
                        help="not a Release build: print one line that the benchmarks ran, judge no limits")
    parser.add_argument("results", nargs="+", help="JSON files of the benchmark programs")
    arguments = parser.parse_args()
    found, failed, date = results(arguments.results)
    if arguments.smoke:
        text = smoke_line(found, arguments.results, arguments.build)
    else:
        text = table(found, arguments.build, date, arguments.command)
    print(text)
    if arguments.out:
        with open(arguments.out, "w") as file:
            file.write(text + "\n")
    if arguments.readme:
        write_readme(arguments.readme, text)
    for failure in failed:
        print(f"failed: {failure}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
