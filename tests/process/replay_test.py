#!/usr/bin/env python3
"""Recorded traces played back: vrdx4ctl gets the recorded results from vrdx4-sim --replay and from
LIBMCTRL_REPLAY; a request the recording never saw is reported and fails the replay; --replay-lenient
takes a reordering; --decode prints a trace; bad lines are reported and skipped.

The serial trace is recorded here by a relay between vrdx4ctl and vrdx4-sim, the monitor trace from
libmctrl's call trace (LIBMCTRL_TRACE) of a simulated unit.

Usage: replay_test.py VRDX4CTL VRDX4_SIM [unittest arguments]
"""
import json
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty
import unittest

TOOL = SIM = ""
HEADER = {"format": "vrdx4-trace", "version": 1, "recorder": "test", "os": "Linux", "started": "2026-12-31T04:50:00Z",
          "redacted": False, "libraries": {}, "ports": {"0": "/dev/ttyS0"}}
HANDLE = 64


def clean_environment(folder):
    environment = {k: v for k, v in os.environ.items() if not k.startswith(("LIBMCTRL_", "LIBSERIAL_"))}
    environment["XDG_STATE_HOME"] = folder
    return environment


def serial_options(path):
    options = ["--transport", "serial", "--port", f"0={path}"]
    return options + [item for port in (1, 2, 3, 4) for item in ("--port", f"{port}=/nonexistent/{port}")]


def read_packet(fd, timeout):
    """One packet from the line (8 header bytes, then as many as the header counts); b"" if none came."""
    data = b""
    deadline = time.monotonic() + timeout
    while len(data) < 8 or len(data) < 8 + (data[6] | data[7] << 8):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return data
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            return data
        if not chunk:
            return data
        data += chunk
    return data


def describe(request):
    """A request as vrdx4-sim's --trace prints it."""
    head = (f"page {request[1]:02X}{request[0]:02X} code {request[2]:02X} {'write' if request[3] == 0x80 else 'read '}"
            f" pin {request[4]:02X}{request[5]:02X} data ")
    return head + (" ".join(f"{byte:02X}" for byte in request[8:-1]) or "-")


def transfer(t, send, received):
    return {"t": t, "thread": 1, "lib": "serial", "call": "SerialTransfer",
            "args": {"portHandle": HANDLE, "send": send.hex(), "receiveCount": len(received), "timeoutMs": 1000},
            "result": len(received), "out": {"received": received.hex()}}


def serial_open():
    return {"t": 0.0, "thread": 1, "lib": "serial", "call": "SerialOpen", "args": {"port": 0}, "result": 1,
            "out": {"portHandle": HANDLE}}


def write_trace(path, calls, header=HEADER):
    with open(path, "w") as file:
        for line in [header, *calls]:
            file.write((line if isinstance(line, str) else json.dumps(line)) + "\n")


class Simulator:
    """vrdx4-sim with its arguments, and the path of port 0."""

    def __init__(self, *arguments, environment):
        self.process = subprocess.Popen([SIM, "--no-pacing", *arguments], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, env=environment, text=True)
        line = ""
        while "export LIBSERIAL_PORT0=" not in line:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("vrdx4-sim printed no port: " + self.process.stderr.read())
        self.path = line.split("=", 1)[1].strip()

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        out, err = self.process.communicate(timeout=10)
        return self.process.returncode, out, err


class ReplayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.environment = clean_environment(cls.folder)
        cls.recorded_info, cls.serial_calls = cls.record_serial_info()

    @classmethod
    def record_serial_info(cls):
        """vrdx4ctl info through a relay that writes down every exchange."""
        simulator = Simulator("--warm-up-ms", "0", environment=cls.environment)
        unit = os.open(simulator.path, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(unit)
        host, host_side = pty.openpty()
        tty.setraw(host)
        os.set_inheritable(host_side, False)
        calls = [serial_open()]
        started = time.monotonic()
        stop = threading.Event()

        def relay():
            while not stop.is_set():
                request = read_packet(host, 0.05)
                if not request:
                    continue
                os.write(unit, request)
                reply = read_packet(unit, 0.5)
                if reply:
                    os.write(host, reply)
                calls.append(transfer(round(time.monotonic() - started, 6), request, reply))

        thread = threading.Thread(target=relay)
        thread.start()
        try:
            run = subprocess.run([TOOL, *serial_options(os.ttyname(host_side)), "info"], capture_output=True,
                                 text=True, env=cls.environment, timeout=60)
        finally:
            stop.set()
            thread.join()
            os.close(unit)
            os.close(host)
            os.close(host_side)
            simulator.stop()
        assert run.returncode == 0, run.stderr
        return run.stdout, calls

    def replay_serial(self, calls, *options):
        """vrdx4ctl info against vrdx4-sim --replay of the calls: the run and the simulator's ending."""
        path = os.path.join(self.folder, "serial.trace")
        write_trace(path, calls)
        simulator = Simulator("--replay", path, *options, environment=self.environment)
        try:
            run = subprocess.run([TOOL, *serial_options(simulator.path), "info"], capture_output=True, text=True,
                                 env=self.environment, timeout=120)
        finally:
            ending = simulator.stop()
        return run, ending

    def test_a_serial_replay_gives_the_recorded_results(self):
        run, (status, _, err) = self.replay_serial(self.serial_calls)
        self.assertEqual((run.returncode, run.stdout), (0, self.recorded_info), run.stderr)
        self.assertEqual(status, 0, err)
        self.assertIn(f"{len(self.serial_calls) - 1} of {len(self.serial_calls) - 1} recorded exchanges replayed, 0 unused", err)

    def test_a_changed_request_gets_no_reply_and_fails_the_replay(self):
        path = os.path.join(self.folder, "serial.trace")
        write_trace(path, self.serial_calls)
        first, second = (bytes.fromhex(call["args"]["send"]) for call in self.serial_calls[1:3])
        changed = bytearray(second)
        changed[5] ^= 0x01  # the PIN's low byte
        simulator = Simulator("--replay", path, "--trace", environment=self.environment)
        line = os.open(simulator.path, os.O_RDWR | os.O_NOCTTY)
        try:
            tty.setraw(line)
            os.write(line, first)
            self.assertEqual(read_packet(line, 2).hex(), self.serial_calls[1]["out"]["received"])
            os.write(line, bytes(changed))
            self.assertEqual(read_packet(line, 0.3), b"")
            os.write(line, second)  # the recorded request is still answered
            self.assertEqual(read_packet(line, 2).hex(), self.serial_calls[2]["out"]["received"])
        finally:
            os.close(line)
            status, out, err = simulator.stop()
        self.assertEqual(status, 1, err)
        divergence = (f"port 0 request 2: asked {describe(changed)}; the recording expected "
                      f"next (line 4) {describe(second)}")
        self.assertIn("vrdx4-sim: replay diverged: " + divergence + "\n", err)
        self.assertIn("replay diverged: " + divergence + "\n", out)
        total = len(self.serial_calls) - 1
        self.assertIn(f"port 0: 2 of {total} recorded exchanges replayed, {total - 2} unused", err)
        self.assertIn(f"vrdx4-sim: replay diverged at {divergence} (1 divergences)\n", err)

    def test_a_reordering_diverges_and_is_taken_with_replay_lenient(self):
        calls = list(self.serial_calls)
        swap = next(index for index in range(1, len(calls) - 1)
                    if calls[index]["args"]["send"] != calls[index + 1]["args"]["send"])
        calls[swap], calls[swap + 1] = calls[swap + 1], calls[swap]
        strict, (status, _, err) = self.replay_serial(calls)
        self.assertEqual(status, 1, err)
        self.assertIn(f"vrdx4-sim: replay diverged: port 0 request {swap}: asked", err)
        lenient, (status, _, err) = self.replay_serial(calls, "--replay-lenient")
        self.assertEqual((lenient.returncode, lenient.stdout), (0, self.recorded_info), lenient.stderr)
        self.assertEqual(status, 0, err)

    def test_replay_timing_delays_a_reply_to_its_recorded_time(self):
        calls = json.loads(json.dumps(self.serial_calls))
        # 0.4 s between the first two exchanges
        for call in calls[2:]:
            call["t"] += 0.4
        started = time.monotonic()
        run, (status, _, err) = self.replay_serial(calls, "--replay-timing")
        self.assertEqual((run.returncode, run.stdout), (0, self.recorded_info), run.stderr)
        self.assertEqual(status, 0, err)
        self.assertGreater(time.monotonic() - started, 0.4)

    def monitor_calls(self, trace_lines):
        """The calls of libmctrl's call trace (LIBMCTRL_TRACE) in the trace format."""
        calls = []
        for t, line in enumerate(trace_lines):
            words, result = line.split(" -> ")
            name, *values = words.split()
            entry = {"t": t / 1000, "thread": 1, "lib": "mctrl", "call": name, "result": int(result), "out": {}}
            if name in ("DvFindEx", "DvReleaseEx"):
                entry["args"] = {"selector": int(values[0])}
            elif name == "DvRetrieveEx":
                entry["args"] = {"selector": int(values[0]), "index": int(values[1])}
                entry["out"] = {"deviceHandle": int(values[2])}
            elif name == "DvGetNumDevices":
                entry["args"], entry["out"] = {}, {"count": int(values[0])}
            else:
                handle, page, code = (int(value) for value in values[:3])
                data = bytes(int(byte, 16) for byte in values[3:]).hex()
                entry["args"] = {"deviceHandle": handle, "page": page, "code": code, "length": len(data) // 2}
                entry["out"] = {"page": page, "code": code, "length": len(data) // 2}
                if name == "DvSetFeatureArray":
                    entry["args"]["data"] = data
                else:
                    entry["out"]["data"] = data
            calls.append(entry)
        return calls

    def record_monitor_info(self):
        trace = os.path.join(self.folder, "mctrl.calls")
        if os.path.exists(trace):
            os.remove(trace)
        environment = dict(self.environment, LIBMCTRL_TRACE=trace, LIBMCTRL_WARM_UP_MS="0")
        run = subprocess.run([TOOL, "--simulate", "--transport", "monitor", "info"], capture_output=True, text=True,
                             env=environment, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(trace) as file:
            lines = [line.strip() for line in file if " -> " in line]
        return run.stdout, self.monitor_calls(lines)

    def replay_monitor(self, calls, **variables):
        path = os.path.join(self.folder, "monitor.trace")
        report = os.path.join(self.folder, "replay.report")
        write_trace(path, calls)
        environment = dict(self.environment, LIBMCTRL_REPLAY=path, LIBMCTRL_REPLAY_REPORT=report, **variables)
        run = subprocess.run([TOOL, "--transport", "monitor", "info"], capture_output=True, text=True,
                             env=environment, timeout=120)
        with open(report) as file:
            return run, json.load(file)

    def test_a_monitor_replay_gives_the_recorded_results_and_reports_a_divergence(self):
        recorded, calls = self.record_monitor_info()
        gets = [index for index, call in enumerate(calls) if call["call"] == "DvGetFeatureArray"]
        run, report = self.replay_monitor([*calls, "{not json"])
        self.assertEqual((run.returncode, run.stdout), (0, recorded), run.stderr)
        self.assertIn(f"monitor.trace: line {len(calls) + 2}: not JSON, skipped\n", run.stderr)
        self.assertEqual(report, {"diverged": False, "divergences": 0, "first": None,
                                  "replayed": len(gets) + sum(c["call"] == "DvSetFeatureArray" for c in calls),
                                  "unused": 0})
        # The last read asks for one byte more than recorded.
        changed = json.loads(json.dumps(calls))
        changed[gets[-1]]["args"]["length"] -= 1
        run, report = self.replay_monitor(changed)
        self.assertNotEqual(run.returncode, 0)
        self.assertTrue(report["diverged"])
        self.assertRegex(report["first"], r"^device 256 call \d+: asked page [0-9A-F]{4} code "
                                          r"[0-9A-F]{2} get length \d+; the recording expected next \(line \d+\) page ")
        self.assertIn(f"libmctrl: replay diverged: {report['first']}\n", run.stderr)
        self.assertIn(f"libmctrl: replay diverged at {report['first']} ({report['divergences']} divergences; "
                      f"{report['replayed']} calls replayed, {report['unused']} recorded unused)\n", run.stderr)

    def test_decode_prints_the_header_and_each_call(self):
        path = os.path.join(self.folder, "decode.trace")
        request = bytes.fromhex("10ff0300000001000014")
        reply = bytes.fromhex("10ff03000000020007aa")
        write_trace(path, [
            serial_open(),
            transfer(0.25, request, reply),
            transfer(0.5, request, b""),
            {"t": 0.75, "thread": 2, "lib": "mctrl", "call": "DvSetFeatureArray",
             "args": {"deviceHandle": 256, "page": 65296, "code": 8, "length": 4, "data": "12340a0b"},
             "result": 0, "out": {"page": 65296, "code": 8, "length": 4}},
            {"t": 1.0, "thread": 2, "lib": "mctrl", "call": "DvGetFeatureArray",
             "args": {"deviceHandle": 256, "page": 65297, "code": 1, "length": 3},
             "result": -6, "out": {"page": 65297, "code": 1, "length": 3, "data": "000001"}},
        ])
        run = subprocess.run([SIM, "--decode", path], capture_output=True, text=True, timeout=10)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines(), [
            "trace vrdx4-trace 1 recorder test os Linux started 2026-12-31T04:50:00Z not redacted port 0=/dev/ttyS0",
            "  0.000000 serial SerialOpen(port 0) -> 1 handle 64",
            "  0.250000 serial port 0: page FF10 code 03 read  pin 0000 data 00 -> status 00 data 07 (10)",
            "  0.500000 serial port 0: page FF10 code 03 read  pin 0000 data 00 -> - (0)",
            "  0.750000 mctrl device 256: page FF10 code 08 set pin 1234 data 0A 0B -> 0",
            "  1.000000 mctrl device 256: page FF11 code 01 get length 3 -> -6 pin 0000 data 01",
        ])

    def test_bad_lines_are_reported_and_skipped_and_a_bad_header_is_refused(self):
        path = os.path.join(self.folder, "bad.trace")
        write_trace(path, [
            serial_open(),
            '{"t": 0.1, "lib": "serial", "call": "SerialTransfer", "args": {"portHandle": 64, "send": "1',
            {"t": 0.2, "lib": "serial", "call": "SerialTransfer", "args": {"portHandle": 64, "send": "zz"}},
            {"t": 0.3, "lib": "serial", "call": "SerialTransfer", "args": {"portHandle": 7, "send": "00"}},
            {"t": 0.4, "lib": "mctrl", "call": "DvGetFeatureArray", "args": {"deviceHandle": 256, "page": 2 ** 40}},
            '[1, 2]',
            {"t": 0.5, "lib": "serial", "call": "SerialClose", "args": {"portHandle": 64}, "result": 0},
        ])
        run = subprocess.run([SIM, "--decode", path], capture_output=True, text=True, timeout=10)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(len(run.stdout.splitlines()), 3)
        self.assertEqual(run.stderr.splitlines(), [
            f"vrdx4-sim: {path}: line 3: not JSON, skipped",
            f"vrdx4-sim: {path}: line 4: \"send\" is not hex, skipped",
            f"vrdx4-sim: {path}: line 5: a transfer on handle 7 that no SerialOpen gave, skipped",
            f"vrdx4-sim: {path}: line 6: \"page\" is out of range, skipped",
            f"vrdx4-sim: {path}: line 7: no \"t\", skipped",
        ])
        for header, message in ((dict(HEADER, version=2), "line 1: a vrdx4-trace of a version other than 1"),
                                (dict(HEADER, format="other"), "line 1: not a vrdx4-trace"),
                                ("\x00garbage", "line 1: not JSON")):
            write_trace(path, [serial_open()], header=header)
            for arguments in (["--decode", path], ["--replay", path]):
                run = subprocess.run([SIM, *arguments], capture_output=True, text=True, timeout=10)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(f"vrdx4-sim: {path}: {message}", run.stderr)


if __name__ == "__main__":
    TOOL, SIM = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
