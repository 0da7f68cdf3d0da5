#!/usr/bin/env python3
"""vrdx4ctl --json as scripts read it: every command's output and every failure valid against its
schema under docs/schemas/, on both transports (--simulate on the monitor channel, vrdx4-sim on a
pseudo-terminal); a failure is one JSON object on standard error; --keep-going reports a failed
reading, counts it and goes on.

Usage: vrdx4ctl_json_test.py VRDX4CTL VRDX4_SIM SCHEMA_DIR [unittest arguments]
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

import jsonschema

TOOL = SIM = ""
SCHEMAS = pathlib.Path()

# (arguments, schema, exit status); FILE and CHANGED name a backup and a changed copy of it.
COMMANDS = [
    (["find"], "find", 0),
    (["info"], "info", 0),
    (["arm", "status"], "arm", 0),
    (["arm", "close"], "arm", 0),
    (["zero-calib"], "zero-calib", 0),
    (["arm", "open"], "arm", 0),
    (["mode"], "mode", 0),
    (["gain"], "gain", 0),
    (["gain", "0", "1", "1", "1"], "gain", 0),
    (["range"], "range", 0),
    (["range", "low"], "range", 0),
    (["presence"], "presence", 0),
    (["presence", "on", "--mode", "0"], "presence", 0),
    (["control", "take"], "control", 0),
    (["control", "force"], "control", 0),
    (["reset", "1"], "reset", 0),
    (["eeprom", "read", "0x10", "3"], "eeprom-read", 0),
    (["eeprom", "write", "0x10", "5"], "eeprom-write", 0),
    (["measure", "xyz", "--count", "2"], "measure", 0),
    (["measure", "rgb"], "measure", 0),
    (["measure", "xyz-counts"], "measure", 0),
    (["measure", "jig-counts"], "measure", 0),
    (["measure", "lux", "upper", "--count", "2"], "measure", 0),
    (["measure", "volt"], "measure", 0),
    (["measure", "presence"], "measure", 0),
    (["mode", "1"], "mode", 0),
    (["measure", "presence"], "measure", 0),
    (["mode", "0"], "mode", 0),
    (["dataset", "show"], "dataset-show", 0),
    (["dataset", "export", "FILE"], "dataset-export", 0),
    (["dataset", "diff", "FILE"], "dataset-diff", 0),
    (["dataset", "diff", "CHANGED"], "dataset-diff", 8),
    (["dataset", "import", "FILE"], "dataset-import", 0),
]

# Devices known by their monitor-control handle: the monitor channel only.
MONITOR_COMMANDS = [
    (["find", "--monitor"], "find", 0),
    (["register", "256"], "register", 0),
]

# Failures: (arguments, exit status, result).
FAILURES = [
    (["control", "release"], 5, "VRDX4_ERR_NO_CONTROL"),
    (["reset", "9"], 2, "usage"),
    (["--unit", "7", "info"], 3, "noUnit"),
    (["dataset", "diff", "/nonexistent/backup.json"], 2, "file"),
]
NO_PORTS = [item for port in range(5) for item in ("--port", f"{port}=/nonexistent/{port}")]


def validators():
    """A validator for each schema, its references to the others resolved from the folder."""
    schemas = {path.name.removesuffix(".schema.json"): json.loads(path.read_text())
               for path in SCHEMAS.glob("*.schema.json")}
    try:
        import referencing  # jsonschema 4.18 and later
        registry = referencing.Registry().with_resources(
            (schema["$id"], referencing.Resource.from_contents(schema)) for schema in schemas.values())
        return {name: jsonschema.Draft202012Validator(schema, registry=registry) for name, schema in schemas.items()}
    except ImportError:
        store = {schema["$id"]: schema for schema in schemas.values()}
        return {name: jsonschema.Draft202012Validator(schema, resolver=jsonschema.RefResolver(schema["$id"], schema,
                                                                                               store=store))
                for name, schema in schemas.items()}


class Unit:
    """A simulated unit of its own: on the monitor channel, or served by vrdx4-sim."""

    def __init__(self, serial, folder, faults=""):
        self.folder = folder
        self.environment = {k: v for k, v in os.environ.items() if not k.startswith(("LIBMCTRL_", "LIBSERIAL_"))}
        self.environment["XDG_STATE_HOME"] = folder
        self.simulator = None
        if serial:
            self.simulator = subprocess.Popen([SIM, "--warm-up-ms", "0", "--no-pacing"], stdout=subprocess.PIPE,
                                              stderr=subprocess.DEVNULL, env=self.environment, text=True)
            line = ""
            while "export LIBSERIAL_PORT0=" not in line:
                line = self.simulator.stdout.readline()
                if not line:
                    raise RuntimeError("vrdx4-sim printed no port")
            self.options = ["--transport", "serial", "--port", "0=" + line.split("=", 1)[1].strip()]
        else:
            self.options = ["--simulate"]
            if faults:
                self.environment["LIBMCTRL_FAULTS"] = faults

    def close(self):
        if self.simulator:
            self.simulator.terminate()
            self.simulator.wait(10)

    def run(self, *arguments):
        return subprocess.run([TOOL, *self.options, *arguments], capture_output=True, text=True,
                              env=self.environment, cwd=self.folder, timeout=60)


class JsonOutput(unittest.TestCase):
    serial = False

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.unit = Unit(cls.serial, cls.folder.name)
        cls.validators = validators()

    @classmethod
    def tearDownClass(cls):
        cls.unit.close()
        cls.folder.cleanup()

    def validate(self, value, schema):
        errors = [f"{list(e.absolute_path)}: {e.message}" for e in self.validators[schema].iter_errors(value)]
        self.assertEqual(errors, [], json.dumps(value))

    def assert_error_object(self, run):
        """Standard error is one JSON object: the failure."""
        lines = run.stderr.splitlines()
        self.assertEqual(len(lines), 1, run.stderr)
        self.validate(json.loads(lines[0]), "error")
        return json.loads(lines[0])["error"]

    def test_every_command_matches_its_schema(self):
        backup = os.path.join(self.folder.name, "backup.json")
        changed = os.path.join(self.folder.name, "changed.json")
        for arguments, schema, status in COMMANDS + ([] if self.serial else MONITOR_COMMANDS):
            if arguments[:2] == ["dataset", "diff"] and arguments[2] == "CHANGED":
                data = json.loads(pathlib.Path(backup).read_text())
                data["user"]["correctionDay"] = {"year": 2031, "month": 2, "day": 3}
                data["user"]["description"] = "Changed"
                pathlib.Path(changed).write_text(json.dumps(data))
            if arguments[:2] == ["dataset", "export"] and os.path.exists(backup):
                os.remove(backup)
            arguments = [backup if a == "FILE" else changed if a == "CHANGED" else a for a in arguments]
            with self.subTest(command=" ".join(arguments)):
                run = self.unit.run("--json", *arguments)
                self.assertEqual(run.returncode, status, run.stderr)
                if status == 0:
                    self.assertEqual(run.stderr, "")
                else:
                    self.assert_error_object(run)
                lines = run.stdout.splitlines() if schema == "measure" else [run.stdout]
                for line in lines:
                    self.validate(json.loads(line), schema)
                if schema == "measure":
                    self.assertEqual([json.loads(line)["index"] for line in lines], list(range(len(lines))))

    def test_each_failure_is_one_object_naming_its_result(self):
        for arguments, status, result in FAILURES:
            with self.subTest(command=" ".join(arguments)):
                run = self.unit.run("--json", *arguments)
                self.assertEqual((run.returncode, run.stdout), (status, ""), run.stderr)
                error = self.assert_error_object(run)
                self.assertEqual(error["result"], result)
                self.assertEqual(error["code"] is None, not result.startswith("VRDX4_"))
        ports = subprocess.run([TOOL, "--json", "--transport", "serial", *NO_PORTS, "info"], capture_output=True,
                               text=True, env=self.unit.environment, timeout=60)
        self.assertEqual(ports.returncode, 3, ports.stderr)
        self.assertEqual(self.assert_error_object(ports)["result"], "port")

    def test_a_library_failure_names_its_result_and_code(self):
        run = self.unit.run("--json", "control", "release")
        error = self.assert_error_object(run)
        self.assertEqual((run.returncode, error["result"], error["code"]), (5, "VRDX4_ERR_NO_CONTROL", -2147483634))
        self.assertNotIn(error["advice"], error["message"])

    def test_a_changed_backup_differs_in_the_files_own_values(self):
        backup = os.path.join(self.folder.name, "diff-backup.json")
        self.assertEqual(self.unit.run("dataset", "export", backup).returncode, 0)
        data = json.loads(pathlib.Path(backup).read_text())
        data["user"]["correctionDay"] = {"year": 2031, "month": 2, "day": 3}
        data["user"]["description"] = "Lab A 2031"
        pathlib.Path(backup).write_text(json.dumps(data))
        run = self.unit.run("--json", "dataset", "diff", backup)
        self.assertEqual(run.returncode, 8, run.stderr)
        files = {d["item"]: d["file"] for d in json.loads(run.stdout)["differences"]}
        self.assertEqual(files["user correction day"], {"year": 2031, "month": 2, "day": 3})
        self.assertEqual(files["user description"], "Lab A 2031")


class JsonOutputSerial(JsonOutput):
    serial = True


class KeepGoing(unittest.TestCase):
    """Two of five front illuminance readings refused by the unit (monitor channel)."""

    FAULT = "refused@ff10:21:read*2"

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.unit = Unit(False, self.folder.name, self.FAULT)

    def tearDown(self):
        self.folder.cleanup()

    def test_json_lines_report_each_failed_reading_and_the_run_ends_with_its_class(self):
        run = self.unit.run("--json", "measure", "lux", "--count", "5", "--keep-going")
        self.assertEqual(run.returncode, 7, run.stderr)
        lines = [json.loads(line) for line in run.stdout.splitlines()]
        self.assertEqual([line["index"] for line in lines], [0, 1, 2, 3, 4])
        failed = [line["index"] for line in lines if "error" in line]
        self.assertEqual(failed, [0, 1])
        self.assertTrue(all("illuminanceLx" in line for line in lines if "error" not in line))
        error = json.loads(run.stderr)["error"]
        self.assertTrue(error["message"].startswith("2 of 5 readings failed"), error)
        self.assertEqual(error["result"], lines[0]["error"]["result"])

    def test_text_and_csv_say_which_reading_failed(self):
        table = self.unit.run("measure", "lux", "--count", "3", "--keep-going")
        self.assertEqual(table.returncode, 7, table.stderr)
        self.assertEqual(table.stdout.splitlines()[0].split()[:3], ["time", "(s)", "illuminance"])
        self.assertEqual([("failed:" in line) for line in table.stdout.splitlines()[1:]], [True, True, False])
        self.assertIn("2 of 3 readings failed", table.stderr)
        csv = Unit(False, self.folder.name, self.FAULT).run("measure", "lux", "--count", "3", "--keep-going", "--csv")
        rows = csv.stdout.splitlines()
        self.assertEqual(rows[0], "time (s),illuminance (lx),error")
        self.assertRegex(rows[1], r'^0\.000,,"failed: ')
        self.assertRegex(rows[3], r"^\d+\.\d{3},\d+(\.\d+)?,$")

    def test_without_it_the_series_stops_at_the_first_failure(self):
        run = self.unit.run("--json", "measure", "lux", "--count", "5")
        self.assertEqual((run.returncode, run.stdout), (7, ""))
        self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)
        self.assertIn("error", json.loads(run.stderr))


if __name__ == "__main__":
    TOOL, SIM, SCHEMAS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
