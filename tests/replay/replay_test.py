#!/usr/bin/env python3
"""Every recorded case of this folder replayed: the same vrdx4ctl command, run against the trace
(LIBMCTRL_REPLAY for the monitor channel, vrdx4-sim --replay for a serial port), prints the same,
writes the same files and ends with the same status, and the replay neither diverges nor leaves a
recorded exchange unused.

Usage: replay_test.py VRDX4CTL VRDX4_SIM [unittest arguments]
"""
import json
import pathlib
import sys
import tempfile
import unittest

import runs

HERE = pathlib.Path(__file__).resolve().parent
TOOL = SIM = ""


def cases():
    return sorted(path.name.removesuffix(".run.json") for path in HERE.glob("*.run.json"))


class RecordedCases(unittest.TestCase):
    def test_there_are_cases_on_both_transports(self):
        self.assertEqual({runs.load(HERE / f"{case}.run.json")["transport"] for case in cases()}, {"monitor", "serial"})

    def test_each_case_replays_with_the_recorded_output(self):
        for case in cases():
            with self.subTest(case), tempfile.TemporaryDirectory() as folder:
                run = runs.load(HERE / f"{case}.run.json")
                trace = HERE / f"{case}.trace.jsonl"
                if run["transport"] == "monitor":
                    report = pathlib.Path(folder, "report.json")
                    environment = runs.clean_environment(folder, LIBMCTRL_REPLAY=str(trace),
                                                         LIBMCTRL_REPLAY_REPORT=str(report))
                    outcome = runs.run_tool([TOOL], run, None, environment)
                    summary = json.loads(report.read_text())
                    self.assertEqual((summary["diverged"], summary["unused"]), (False, 0), summary)
                else:
                    simulator, port_path = runs.start_simulator([SIM, "--replay", str(trace)])
                    try:
                        self.assertTrue(port_path, "vrdx4-sim --replay served no port")
                        outcome = runs.run_tool([TOOL], run, port_path, runs.clean_environment(folder))
                    finally:
                        status, stderr = runs.stop_simulator(simulator)
                    self.assertEqual(status, 0, stderr)
                    self.assertRegex(stderr, r"port 0: (\d+) of \1 recorded exchanges replayed, 0 unused")
                self.assertEqual(runs.masked(run, outcome), runs.masked(run, run))


if __name__ == "__main__":
    TOOL, SIM = (str(pathlib.Path(path).resolve()) for path in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
