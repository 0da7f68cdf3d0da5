#!/usr/bin/env python3
"""vrdx4ctl ended in every way a run ends, on the simulated unit in both forms (--simulate on the
monitor channel, vrdx4-sim on a pseudo-terminal): a signal of each kind at random points of a
series, an export, an import and a factory import; a second and a third signal; a closed pipe, a
full disk and a closed terminal. Afterwards another run takes control at once, the sensor mode is
the one before, every data-set item is the file's or the unit's old value as the report says, and
the exit status is 128 + the signal.

Usage: vrdx4ctl_endings_test.py VRDX4CTL VRDX4_SIM [unittest arguments]
"""
import json
import os
import pty
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

TOOL = SIM = ""
SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)

# The items that the report names, and where a backup file keeps each of them.
ITEMS = {
    "data index": lambda s: s.get("dataIndex"),
    "correction data index": lambda s: s["correctionDataIndex"],
    "description": lambda s: s.get("description", s.get("descriptionHex")),
    "correction day": lambda s: s["correctionDay"],
    "calibration data": lambda s: s["calibration"],
    "calibration reference XYZ": lambda s: s["calibrationReference"]["referenceXyz"],
    "calibration XYZ counts": lambda s: s["calibrationReference"]["xyzCounts"],
    "correction values": lambda s: s["correctionValues"],
    "correction points with reference XYZ": lambda s: (
        s["correctionPoints"].get("valuesWithXyz", s["correctionPoints"]["values"]),
        s["correctionPoints"]["referenceXyz"],
    ),
    "correction points with RGB": lambda s: (s["correctionPoints"]["values"], s["correctionPoints"]["rgb"]),
    "gamma": lambda s: s["gamma"],
    "threshold": lambda s: s["threshold"],
}


def changed_backup(backup, shift):
    """The backup with every item of both sets changed, differently for each shift."""
    changed = json.loads(json.dumps(backup))
    for name in ("factory", "user"):
        data_set = changed[name]
        if "dataIndex" in data_set:
            data_set["dataIndex"] = (data_set["dataIndex"] + shift) % 3
        data_set["correctionDataIndex"] = (data_set["correctionDataIndex"] + shift) % 4
        data_set.pop("descriptionHex", None)
        data_set["description"] = f"Changed {shift}"
        data_set["correctionDay"] = {"year": 2030 + shift, "month": shift, "day": 10 + shift}
        data_set["calibration"] = {
            "targetBrightness": 100.25 + shift,
            "targetTemperature": 6500.5 + shift,
            "type": shift % 2,
            "values": [shift + k / 8 for k in range(24)],
        }
        reference = data_set["calibrationReference"]
        reference["referenceXyz"] = [shift * 10 + k / 4 for k in range(15)]
        reference["xyzCounts"] = [shift * 100 + k for k in range(15)]
        data_set["correctionValues"] = [shift + k / 16 for k in range(54)]
        data_set["correctionPoints"] = {
            "values": [shift + k for k in range(9)],
            "referenceXyz": [shift + k / 2 for k in range(27)],
            "rgb": [shift * 3 + k for k in range(27)],
        }
        data_set["gamma"] = 1.5 + shift / 10
        data_set["threshold"] = 0.25 + shift
    return changed


class Unit:
    """A simulated unit of its own, and the tool's options that reach it."""

    def __init__(self, serial, folder):
        self.serial = serial
        self.folder = folder
        self.environment = {k: v for k, v in os.environ.items() if not k.startswith(("LIBMCTRL_", "LIBSERIAL_"))}
        self.environment["XDG_STATE_HOME"] = folder
        self.simulator = None
        if serial:
            # Writes that take a while, so that signals land inside them.
            self.simulator = subprocess.Popen(
                [SIM, "--warm-up-ms", "0", "--write-ms", "60"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.environment, text=True,
            )
            line = ""
            while "export LIBSERIAL_PORT0=" not in line:
                line = self.simulator.stdout.readline()
                if not line:
                    raise RuntimeError("vrdx4-sim printed no port")
            path = line.split("=", 1)[1].strip()
            self.options = ["--transport", "serial", "--port", f"0={path}"]
            self.options += [item for port in (1, 2, 3, 4) for item in ("--port", f"{port}=/nonexistent/{port}")]
        else:
            self.environment["LIBMCTRL_WRITE_MS"] = "60"
            self.options = ["--simulate"]

    def close(self):
        if self.simulator:
            self.simulator.terminate()
            self.simulator.wait(10)

    def command(self, *arguments):
        return [TOOL, *self.options, *arguments]

    def run(self, *arguments, **kwargs):
        return subprocess.run(self.command(*arguments), capture_output=True, text=True, env=self.environment,
                              cwd=self.folder, timeout=120, **kwargs)

    def start(self, *arguments, **kwargs):
        return subprocess.Popen(self.command(*arguments), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=self.environment, cwd=self.folder, **kwargs)

    def backup(self):
        run = self.run("--json", "dataset", "show")
        assert run.returncode == 0, run.stderr
        return json.loads(run.stdout)

    def sensor_mode(self):
        run = self.run("--json", "mode")
        assert run.returncode == 0, run.stderr
        return json.loads(run.stdout)["sensorMode"]


class Endings(unittest.TestCase):
    serial = False
    seed = 25

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.unit = Unit(cls.serial, cls.folder.name)
        original = cls.unit.backup()
        export = cls.unit.run("dataset", "export", os.path.join(cls.folder.name, "original.json"))
        assert export.returncode == 0, export.stderr
        with open(os.path.join(cls.folder.name, "original.json")) as file:
            header = json.load(file)
        cls.files = []
        for shift in (1, 2):
            path = os.path.join(cls.folder.name, f"changed{shift}.json")
            with open(path, "w") as file:
                json.dump({**header, **changed_backup(original, shift)}, file)
            cls.files.append(path)

    @classmethod
    def tearDownClass(cls):
        cls.unit.close()
        cls.folder.cleanup()

    def assert_unit_free(self, mode_before):
        """Another run takes control at once, and the sensor mode is the one before."""
        take = self.unit.run("control", "take")
        self.assertEqual(take.returncode, 0, take.stderr)
        self.assertEqual(self.unit.run("control", "force").returncode, 0)
        self.assertEqual(self.unit.sensor_mode(), mode_before)

    @staticmethod
    def at_record_precision(value):
        """Numbers as the records keep them (at most 9 decimals): 17 tenths read back is 1.7."""
        if isinstance(value, float):
            return round(value, 9)
        if isinstance(value, (list, tuple)):
            return [Endings.at_record_precision(v) for v in value]
        if isinstance(value, dict):
            return {k: Endings.at_record_precision(v) for k, v in value.items()}
        return value

    def assert_items_as_reported(self, report, before, file, after):
        """Every item named written holds the file's value, every other one the unit's old value."""
        written = set()
        for line in report.splitlines():
            whole = re.match(r"Written from the file: the whole (\w+) data set", line)
            if whole:
                written |= {f"{whole.group(1)} {item}" for item in ITEMS}
            elif line.startswith("Written from the file: "):
                written |= {name.strip() for name in line[len("Written from the file: "):].rstrip(".").split(",")}
        if "Every item was written" in report:
            written = {f"{kind} {item}" for kind in ("factory", "user") for item in ITEMS}
        for kind in ("factory", "user"):
            for item, value_of in ITEMS.items():
                name = f"{kind} {item}"
                expected = file[kind] if name in written else before[kind]
                if value_of(expected) is None:
                    continue
                self.assertEqual(self.at_record_precision(value_of(after[kind])),
                                 self.at_record_precision(value_of(expected)), f"{name}\n{report}")

    def interrupt(self, arguments, sent, delay):
        process = self.unit.start(*arguments)
        time.sleep(delay)
        process.send_signal(sent)
        out, err = process.communicate(timeout=60)
        return process.returncode, out, err

    def test_a_signal_at_random_points(self):
        chooser = random.Random(self.seed + self.serial)
        target = os.path.join(self.folder.name, "export.json")
        cases = [
            ("series", ["measure", "xyz", "--count", "1000"], 2.0),
            ("export", ["dataset", "export", target], 2.4 if self.serial else 0.02),
            ("import", ["dataset", "import", "--any-unit", "FILE"], 2.0),
            ("factory import", ["dataset", "import", "--factory", "--switch-mode", "--any-unit", "FILE"], 3.0),
        ]
        before = self.unit.backup()
        mode_before = self.unit.sensor_mode()
        for case_number, (name, arguments, longest) in enumerate(cases):
            for sent in SIGNALS:
                file = self.files[(case_number + sent) % 2]
                arguments_now = [file if a == "FILE" else a for a in arguments]
                # Not before the tool is up: a signal ahead of that ends it with the signal's default action.
                delay = chooser.uniform(0.3, max(0.3, longest))
                with self.subTest(case=name, signal=sent.name, delay=round(delay, 2)):
                    if os.path.exists(target):
                        os.remove(target)
                    status, out, err = self.interrupt(arguments_now, sent, delay)
                    if status == 0:  # it ended before the signal came
                        before = self.unit.backup()
                        continue
                    self.assertEqual(status, 128 + sent, err)
                    lines = err.splitlines()
                    stop = [i for i, line in enumerate(lines) if line.startswith("vrdx4ctl: interrupted")]
                    self.assertEqual(len(stop), 1, err)
                    if name == "series":
                        rows = out.splitlines()[1:]
                        self.assertIn(f"{len(rows)} of 1000 readings taken", err)
                    if name == "export":
                        self.assertFalse(os.path.exists(target), err)
                        self.assertEqual([f for f in os.listdir(self.folder.name) if "export.json" in f], [])
                    self.assert_unit_free(mode_before)
                    if "import" in name:
                        after = self.unit.backup()
                        with open(file) as changed:
                            self.assert_items_as_reported(err, before, json.load(changed), after)
                        before = after

    def test_second_and_third_signals(self):
        mode_before = self.unit.sensor_mode()
        arguments = ["dataset", "import", "--factory", "--switch-mode", "--any-unit", self.files[0]]
        # A second signal during an item's write finishes that item, then the run stops as after one.
        process = self.unit.start(*arguments)
        time.sleep(1.0)
        process.send_signal(signal.SIGINT)
        time.sleep(0.02)
        process.send_signal(signal.SIGINT)
        out, err = process.communicate(timeout=60)
        if "the run stops after it" in err:
            self.assertEqual(process.returncode, 130, err)
            self.assertIn("vrdx4ctl: interrupted", err)
            self.assert_unit_free(mode_before)
        # A third within 3 s stops at once; the library still gives back control as the tool ends.
        process = self.unit.start(*arguments)
        time.sleep(1.0)
        for _ in range(3):
            process.send_signal(signal.SIGTERM)
            time.sleep(0.02)
        out, err = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 143, err)
        if "stopped at once, during the write" in err:
            self.assertIn("data set now mixes the file and the unit", err)
            self.assertIn("The unit stays in sensor mode 1", err)
        self.assertEqual(self.unit.run("control", "take").returncode, 0)
        self.assertEqual(self.unit.run("control", "force").returncode, 0)
        self.assertEqual(self.unit.run("mode", str(mode_before)).returncode, 0)
        # Outside a write a second signal stops at once.
        process = self.unit.start("measure", "xyz", "--count", "1000")
        time.sleep(0.5)
        process.send_signal(signal.SIGINT)
        process.send_signal(signal.SIGINT)
        out, err = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 130, err)
        self.assert_unit_free(mode_before)

    def test_a_closed_pipe_and_a_full_disk(self):
        reader = subprocess.Popen(["head", "-n", "3"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        tool = subprocess.Popen(self.unit.command("measure", "xyz", "--count", "1000"), stdout=reader.stdin,
                                stderr=subprocess.PIPE, text=True, env=self.unit.environment)
        reader.stdin.close()
        _, err = tool.communicate(timeout=60)
        self.assertEqual(len(reader.stdout.read().splitlines()), 3)
        reader.wait(10)
        self.assertEqual(tool.returncode, 141, err)
        self.assertIn("the output was closed", err)
        self.assert_unit_free(self.unit.sensor_mode())

        for arguments in (["info"], ["measure", "xyz", "--count", "3"], ["dataset", "export", "-"]):
            with self.subTest(arguments=arguments), open("/dev/full", "w") as full:
                run = subprocess.run(self.unit.command(*arguments), stdout=full, stderr=subprocess.PIPE, text=True,
                                     env=self.unit.environment, cwd=self.folder.name, timeout=60)
                self.assertEqual(run.returncode, 9, run.stderr)
                self.assertIn("No space left on device", run.stderr)

    def test_parallel_runs_keep_their_writes(self):
        """Runs at once on the simulated unit take turns, so that each one's write stays."""
        if self.serial:
            self.skipTest("vrdx4-sim keeps one unit for every run")
        runs = [self.unit.start("eeprom", "write", hex(0x40 + i), hex(0x1000 + i)) for i in range(3)]
        for run in runs:
            run.communicate(timeout=60)
            self.assertEqual(run.returncode, 0)
        words = json.loads(self.unit.run("--json", "eeprom", "read", "0x40", "3").stdout)["eeprom"]
        self.assertEqual([w["word"] for w in words], [0x1000, 0x1001, 0x1002])

    def test_a_closed_terminal(self):
        """The tool on a terminal of its own, whose other side is closed in the middle of a series."""
        master, slave = pty.openpty()

        def controlling_terminal():
            os.setsid()
            import fcntl
            import termios
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        process = subprocess.Popen(self.unit.command("measure", "xyz", "--count", "1000"), stdin=slave,
                                   stdout=slave, stderr=slave, env=self.unit.environment,
                                   preexec_fn=controlling_terminal)
        os.close(slave)
        seen = b""
        deadline = time.monotonic() + 20
        while seen.count(b"\n") < 3 and time.monotonic() < deadline:
            seen += os.read(master, 4096)
        os.close(master)
        self.assertEqual(process.wait(60), 129)
        self.assert_unit_free(self.unit.sensor_mode())


class SerialEndings(Endings):
    serial = True


if __name__ == "__main__":
    TOOL, SIM = sys.argv[1], sys.argv[2]
    del sys.argv[1:3]
    # The two transports' units are independent: their cases run side by side.
    suites = [unittest.defaultTestLoader.loadTestsFromTestCase(case) for case in (Endings, SerialEndings)]
    results = [unittest.TestResult() for _ in suites]
    threads = [threading.Thread(target=suite.run, args=(result,)) for suite, result in zip(suites, results)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    failed = False
    for suite_result in results:
        for test, trace in suite_result.failures + suite_result.errors:
            print(f"FAIL: {test}\n{trace}")
            failed = True
        print(f"{suite_result.testsRun} tests, {len(suite_result.failures)} failures, {len(suite_result.errors)} errors")
    sys.exit(1 if failed else 0)
