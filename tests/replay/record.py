#!/usr/bin/env python3
"""Records the cases of this folder afresh from the simulator: each vrdx4ctl run under vrdx4-record,
on the simulated monitor unit and on a vrdx4-sim unit, in one session per transport (so that the
import takes the file the export wrote and the failed command meets the control taken before it).

Usage: tests/replay/record.py BUILD_FOLDER      (e.g. build/linux; writes NAME.trace.jsonl and NAME.run.json here)
"""
import json
import pathlib
import sys
import tempfile

import runs

HERE = pathlib.Path(__file__).resolve().parent
READING_TIME = r"^\d+\.\d{3}(?= )"
EXPORT_TIME = r'(?<="takenAt": ")[^"]*'
# The simulated monitor unit keeps no control between runs, so its failure is the unit's own.
MONITOR_FAILURE = {"LIBMCTRL_FAULTS": "failed-completion@ff12:01:write*1"}


def edited_backup(files):
    """The exported file with a user data set that differs, so that the import writes items."""
    backup = json.loads(files["backup.json"])
    backup["user"].update(description="replay fixture", gamma=2.2)
    return {"backup.json": json.dumps(backup, indent=2) + "\n"}


# name, arguments after the transport's options, masks, the earlier case whose written files it
# reads (and how it changes them), and the environment of the recording on the monitor channel
SESSION = [
    ("find", ["find"], [], None, {}),
    ("info", ["info"], [], None, {}),
    ("series", ["measure", "xyz", "--count", "3"], [READING_TIME], None, {}),
    ("dataset-export", ["dataset", "export", "backup.json"], [EXPORT_TIME], None, {}),
    ("dataset-import", ["dataset", "import", "backup.json"], [], ("dataset-export", edited_backup), {}),
    ("control-take", ["control", "take"], [], None, {}),
    ("failed-command", ["mode", "1"], [], None, MONITOR_FAILURE),
    ("control-force", ["control", "force"], [], None, {}),
]
TRANSPORTS = {
    "monitor": ["--simulate", "--transport", "monitor"],
    "serial": ["--transport", "serial", "--only-ports", "--port", f"0={runs.PORT}"],
}


def record_session(build, transport, state_folder):
    record = str(build / "tools/vrdx4-record/vrdx4-record")
    tool = str(build / "tools/vrdx4ctl/vrdx4ctl")
    simulator, port_path = None, None
    if transport == "serial":
        simulator, port_path = runs.start_simulator(
            [str(build / "tools/vrdx4-sim/vrdx4-sim"), "--no-pacing", "--warm-up-ms", "0"])
    try:
        written = {}
        for name, arguments, masks, reads_from, monitor_environment in SESSION:
            case = f"{transport}-{name}"
            trace = HERE / f"{case}.trace.jsonl"
            run = {"transport": transport, "arguments": TRANSPORTS[transport] + arguments, "masks": masks,
                   "files_in": reads_from[1](written[reads_from[0]]) if reads_from else {}}
            environment = monitor_environment if transport == "monitor" else {}
            if environment:
                run["recorded_with"] = environment
            outcome = runs.run_tool([record, "-o", str(trace), "--", tool], run, port_path,
                                    runs.clean_environment(state_folder, **environment))
            written[name] = outcome["files_out"]
            run.update(outcome)
            runs.save(HERE / f"{case}.run.json", run)
            print(f"{case}: exit {outcome['exit']}")
    finally:
        if simulator:
            runs.stop_simulator(simulator)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = pathlib.Path(sys.argv[1]).resolve()
    for transport in TRANSPORTS:
        with tempfile.TemporaryDirectory() as state_folder:
            record_session(build, transport, state_folder)


if __name__ == "__main__":
    main()
