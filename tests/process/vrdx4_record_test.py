#!/usr/bin/env python3
"""vrdx4-record as a user runs it: vrdx4ctl under the recorder prints and exits as without it, on
the simulated monitor unit and on a vrdx4-sim unit; every call kind lands in the trace with its
fields; a host killed mid-call leaves only whole lines; --redact leaves no serial number or PIN.

Usage: vrdx4_record_test.py VRDX4_RECORD VRDX4CTL VRDX4_SIM [unittest arguments]
"""
import json
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time
import unittest

RECORD = CTL = SIM = ""

SESSION = [["find"], ["info"], ["control", "take"], ["control", "force"], ["eeprom", "write", "0x10", "5"],
           ["eeprom", "read", "0x10", "2"], ["measure", "xyz"]]
TQ580_SESSION = [["--device", "257", "info"]]

FIELDS = {
    "DvFindEx": ({"selector"}, None),
    "DvReleaseEx": ({"selector"}, None),
    "DvRetrieveEx": ({"selector", "index"}, {"deviceHandle"}),
    "DvGetNumDevices": (set(), {"count"}),
    "DvGetFeatureArray": ({"deviceHandle", "page", "code", "length"}, {"page", "code", "length", "data"}),
    "DvSetFeatureArray": ({"deviceHandle", "page", "code", "length", "data"}, {"page", "code", "length"}),
    "SerialConfigure": ({"port", "settings"}, None),
    "SerialOpen": ({"port"}, {"portHandle"}),
    "SerialClose": ({"portHandle"}, None),
    "SerialTransfer": ({"portHandle", "send", "receiveCount", "timeoutMs"}, {"received"}),
}
MONITOR_CALLS = {name for name in FIELDS if name.startswith("Dv")}
SERIAL_CALLS = set(FIELDS) - MONITOR_CALLS

SERIAL_NUMBERS = ["VRD00001", "OC024817", "TQ000001"]
SIMULATOR_PIN = "1234"


def read_trace(path):
    lines = pathlib.Path(path).read_text().splitlines()
    return json.loads(lines[0]), [json.loads(line) for line in lines[1:]]


class SimulatedPort:
    """A vrdx4-sim unit on a pseudo-terminal, for one test."""

    def __init__(self, *faults):
        arguments = [SIM, "--no-pacing", "--warm-up-ms", "0"] + [f"--fault={fault}" for fault in faults]
        self.process = subprocess.Popen(arguments, stdout=subprocess.PIPE, text=True)
        for line in self.process.stdout:
            if "export LIBSERIAL_PORT0=" in line:
                self.path = line.split("=", 1)[1].strip()
                break

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class RecorderTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.trace = os.path.join(self.folder.name, "trace.jsonl")

    def environment(self, **extra):
        env = {key: value for key, value in os.environ.items() if not key.startswith(("LIBMCTRL", "LIBSERIAL", "VRDX4_RECORD"))}
        env["XDG_STATE_HOME"] = self.folder.name
        env.update(extra)
        return env

    def run_session(self, session, env, recorded, redact=False):
        """Each command of the session, with or without the recorder: (status, stdout, stderr) each."""
        results = []
        for number, command in enumerate(session):
            arguments = [CTL] + command
            if recorded:
                trace = f"{self.trace}.{number}"
                arguments = [RECORD, "-o", trace] + (["--redact"] if redact else []) + ["--"] + arguments
            done = subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=60)
            results.append((done.returncode, done.stdout, done.stderr))
        return results

    def traces(self, session):
        return [read_trace(f"{self.trace}.{number}") for number in range(len(session))]

    def check_fields(self, calls, expected_kinds):
        kinds = set()
        for call in calls:
            args, out = FIELDS[call["call"]]
            self.assertEqual(set(call["args"]), args, call)
            self.assertEqual(set(call["out"]) if "out" in call else None, out, call)
            self.assertIsInstance(call["result"], int)
            self.assertEqual(call["lib"], "mctrl" if call["call"].startswith("Dv") else "serial")
            kinds.add(call["call"])
        self.assertTrue(expected_kinds <= kinds, expected_kinds - kinds)

    def test_monitor_unit_sees_the_same_and_every_call_is_recorded(self):
        env = self.environment(LIBMCTRL_SIMULATE="unit,tq580", LIBMCTRL_WARM_UP_MS="0")
        session = [["--transport", "monitor"] + command for command in SESSION] + TQ580_SESSION
        self.assertEqual(self.run_session(session, env, recorded=True), self.run_session(session, env, recorded=False))
        calls = []
        for header, recorded in self.traces(session):
            self.assertEqual((header["format"], header["version"], header["redacted"]), ("vrdx4-trace", 1, False))
            self.assertTrue(header["libraries"]["mctrl"]["path"].endswith("libmctrl.so"))
            self.assertIsNone(header["libraries"]["mctrl"]["version"])
            self.assertEqual([call["t"] for call in recorded], sorted(call["t"] for call in recorded))
            calls += recorded
        self.check_fields(calls, MONITOR_CALLS)
        read_serial = [call for call in calls if call["call"] == "DvGetFeatureArray" and call["args"]["code"] == 2]
        self.assertIn("VRD00001".encode().hex(), read_serial[0]["out"]["data"])

    def test_serial_unit_sees_the_same_and_every_call_is_recorded(self):
        session = [["--transport", "serial"] + command for command in SESSION]
        outputs = []
        for recorded in (False, True):
            unit = SimulatedPort()
            self.addCleanup(unit.close)
            outputs.append(self.run_session(session, self.environment(LIBSERIAL_PORT0=unit.path), recorded))
        self.assertEqual(outputs[0], outputs[1])
        calls = []
        for header, recorded in self.traces(session):
            self.assertEqual(header["ports"]["0"], unit.path)
            self.assertEqual(sorted(header["ports"]), ["0", "1", "2", "3", "4"])
            calls += recorded
        self.check_fields(calls, SERIAL_CALLS)
        transfers = [call for call in calls if call["call"] == "SerialTransfer" and call["result"] > 0]
        for call in transfers:
            self.assertEqual(len(call["out"]["received"]), 2 * call["result"])

    def test_a_host_killed_mid_call_leaves_whole_lines(self):
        unit = SimulatedPort("late=20000@ff10:03:read*1")
        self.addCleanup(unit.close)
        host = subprocess.Popen([RECORD, "-o", self.trace, "--", CTL, "--transport", "serial", "info"],
                                env=self.environment(LIBSERIAL_PORT0=unit.path), stdout=subprocess.DEVNULL)
        self.addCleanup(host.wait)
        self.addCleanup(host.kill)
        trace = pathlib.Path(self.trace)
        deadline = time.monotonic() + 20
        # The firmware read (late by 20 s) comes right after the serial number's.
        while time.monotonic() < deadline and (not trace.exists() or '"send":"10ff0200' not in trace.read_text()):
            time.sleep(0.02)
        time.sleep(0.3)
        host.send_signal(signal.SIGKILL)
        self.assertEqual(host.wait(timeout=10), -signal.SIGKILL)
        text = pathlib.Path(self.trace).read_text()
        self.assertTrue(text.endswith("\n"))
        lines = [json.loads(line) for line in text.splitlines()]
        self.assertGreaterEqual(len(lines), 4)
        self.assertNotIn("10ff0300", [call["args"].get("send", "")[:8] for call in lines[1:]])

    def test_redact_leaves_no_serial_number_or_pin(self):
        unit = SimulatedPort()
        self.addCleanup(unit.close)
        commands = [["info"], ["eeprom", "write", "0x10", "5"], ["control", "take"], ["control", "force"]]
        session = ([["--transport", "monitor"] + command for command in commands] + TQ580_SESSION +
                   [["--transport", "serial"] + command for command in commands])
        env = self.environment(LIBMCTRL_SIMULATE="unit,tq580", LIBMCTRL_WARM_UP_MS="0", LIBSERIAL_PORT0=unit.path)
        for status, _, stderr in self.run_session(session, env, recorded=True, redact=True):
            self.assertEqual(status, 0, stderr)
        for number, (header, calls) in enumerate(self.traces(session)):
            self.assertTrue(header["redacted"])
            text = pathlib.Path(f"{self.trace}.{number}").read_text()
            for serial_number in SERIAL_NUMBERS:
                self.assertNotIn(serial_number, text)
                self.assertNotIn(serial_number.encode().hex(), text)
            for call in calls:
                for packet in (call["args"].get("send", ""), call.get("out", {}).get("received", "")):
                    if len(packet) >= 18:
                        self.assertNotEqual(packet[8:12], SIMULATOR_PIN, call)
                        if packet.startswith("10ff08"):
                            self.assertNotIn(SIMULATOR_PIN, packet[16:], call)
                        raw = bytes.fromhex(packet)
                        self.assertEqual(sum(raw[:-1]) & 0xff, raw[-1], call)
                data = call.get("out", {}).get("data", "") or call["args"].get("data", "")
                if call["call"] == "DvGetFeatureArray" and call["args"]["code"] == 8:
                    self.assertNotEqual(data[:4], SIMULATOR_PIN, call)
                if call["call"] == "DvSetFeatureArray" and call["args"]["page"] != 0xff00:
                    self.assertNotEqual(data[:4], SIMULATOR_PIN, call)
            if "info" in session[number]:
                self.assertIn("SERIAL01".encode().hex(), text)


if __name__ == "__main__":
    RECORD, CTL, SIM = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
