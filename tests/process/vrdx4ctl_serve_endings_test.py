#!/usr/bin/env python3
"""vrdx4ctl --simulate serve ended by signals while a restore posted over HTTP runs, and the
console's control after the unit is lost during a reading: a second signal lets the item finish,
the written items are read back and reported on standard error and in the restore's answer; a third
within 3 s ends at once with the "mixed" message; a status read answers at once during the write.

Usage: vrdx4ctl_serve_endings_test.py VRDX4CTL [unittest arguments]
"""
import http.client
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vrdx4ctl_endings_test as endings  # noqa: E402

TOOL = ""


class Console:
    """A serve process on the simulated unit of a folder of its own, and requests to it."""

    def __init__(self, environment):
        self.process = subprocess.Popen([TOOL, "--simulate", "serve", "--listen", "127.0.0.1:0"], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=environment)
        line = ""
        while "?token=" not in line:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("serve printed no address: " + self.process.stderr.read())
        found = re.search(r"http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64})", line)
        self.port, self.token = int(found.group(1)), found.group(2)

    def request(self, method, path, body=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        headers = {"Authorization": "Bearer " + self.token}
        if body is not None:
            headers.update({"Content-Type": "application/json", "Origin": f"http://127.0.0.1:{self.port}"})
        connection.request(method, path, json.dumps(body) if body is not None else None, headers)
        response = connection.getresponse()
        answer = json.loads(response.read() or b"null")
        connection.close()
        return response.status, answer

    def end(self, *signals):
        for sent in signals:
            self.process.send_signal(sent)
            time.sleep(0.05)
        out, err = self.process.communicate(timeout=60)
        return self.process.returncode, err


class ServeEndings(unittest.TestCase):
    assert_items_as_reported = endings.Endings.assert_items_as_reported
    at_record_precision = staticmethod(endings.Endings.at_record_precision)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.environment = {k: v for k, v in os.environ.items() if not k.startswith(("LIBMCTRL_", "LIBSERIAL_"))}
        self.environment.update({"XDG_STATE_HOME": self.folder.name, "LIBMCTRL_WRITE_MS": "400"})

    def tearDown(self):
        self.folder.cleanup()

    def run_tool(self, *arguments):
        run = subprocess.run([TOOL, "--simulate", *arguments], capture_output=True, text=True,
                             env=self.environment, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout

    def changed_file(self):
        """The unit's sets now, and a backup of this unit with every item changed."""
        before = json.loads(self.run_tool("--json", "dataset", "show"))
        path = os.path.join(self.folder.name, "original.json")
        self.run_tool("dataset", "export", path)
        with open(path) as file:
            header = json.load(file)
        return before, {**header, **endings.changed_backup(before, 1)}

    def restore_then_signal(self, signals):
        """Posts the restore, reads the status during it, then sends the signals."""
        before, file = self.changed_file()
        console = Console(self.environment)
        answer = {}
        poster = threading.Thread(target=lambda: answer.update(
            zip(("status", "body"), console.request("POST", "/api/restore",
                                                    {"backup": json.dumps(file), "fileName": "changed.json"}))))
        poster.start()
        # The signals land early in the third item (each takes about 0.5 s).
        while True:
            started = time.monotonic()
            status_code, status = console.request("GET", "/api/status")
            status_seconds = time.monotonic() - started
            if status_code != 200 or any("(3/11)" in line for line in status["write"]["items"]):
                break
            time.sleep(0.02)
        time.sleep(0.1)
        code, err = console.end(*signals)
        poster.join(60)
        after = json.loads(self.run_tool("--json", "dataset", "show"))
        return before, file, after, status_code, status, status_seconds, answer, code, err

    def test_a_second_signal_finishes_the_item_then_reads_back_what_was_written(self):
        before, file, after, status_code, status, seconds, answer, code, err = self.restore_then_signal(
            [signal.SIGTERM, signal.SIGTERM])
        # A status read during the write answers at once and says that the write runs.
        self.assertEqual(status_code, 200, status)
        self.assertLess(seconds, 0.05)
        self.assertTrue(status["write"]["running"], status)
        self.assertEqual(status["write"]["kind"], "restore")
        self.assertGreater(status["write"]["done"], 0, status)

        self.assertEqual(code, 128 + signal.SIGTERM, err)
        self.assertIn("writing the user correction day (item 3 of 11), which takes less than a second; the run "
                      "stops after it", err)
        self.assertIn("vrdx4ctl: interrupted: SIGTERM", err)
        self.assertIn("Written from the file: user ", err)
        self.assertIn("Left as the unit had them: ", err)
        self.assertIn("Read back: every item written equals the file.", err)
        self.assertNotIn("stopped at once", err)
        # Every item is whole: the file's as reported, or the unit's old value.
        self.assert_items_as_reported(err, before, file, after)

        self.assertEqual(answer.get("status"), 200, answer)
        body = answer["body"]
        self.assertTrue(body["stopped"], body)
        self.assertFalse(body["equal"])
        self.assertEqual(body["differences"], [])
        self.assertIn("Read back: every item written equals the file.", body["text"])
        written = [item for item in body["items"] if item["written"]]
        left = [item for item in body["items"] if not item["written"]]
        self.assertTrue(written and left, body["items"])
        self.assertTrue(all(item["equal"] is True for item in written), written)
        self.assertTrue(all(item["equal"] is None for item in left), left)
        self.assertIn("Written from the file: " + ", ".join(item["item"] for item in written) + ".", err)
        # The console gave back the control it took for the write.
        self.run_tool("control", "take")
        self.run_tool("control", "force")

    def test_a_third_signal_within_3_s_ends_at_once_leaving_the_set_mixed(self):
        _, _, _, _, _, _, _, code, err = self.restore_then_signal([signal.SIGINT] * 3)
        self.assertEqual(code, 128 + signal.SIGINT, err)
        self.assertIn("vrdx4ctl: stopped at once, during the write of the user correction day (item 3 of 11): the "
                      "user data set now mixes the file and the unit", err)
        self.assertNotIn("Read back: every item written", err)
        self.run_tool("control", "take")
        self.run_tool("control", "force")

    def test_a_unit_lost_during_a_reading_leaves_no_control_with_the_console(self):
        # The unit vanishes for 1.5 s at the start of the colour measurement.
        self.environment["LIBMCTRL_FAULTS"] = "vanish=1500@ff10:65:write*1"
        console = Console(self.environment)
        code, reading = console.request("POST", "/api/reading", {})
        self.assertEqual(code, 200, reading)
        self.assertTrue(reading["errors"], reading)
        code, status = console.request("GET", "/api/status")
        self.assertNotEqual(status["control"]["holder"], "console", status)
        time.sleep(1.6)
        code, reading = console.request("POST", "/api/reading", {})
        self.assertEqual(reading["errors"], [], reading)
        code, status = console.request("GET", "/api/status")
        self.assertEqual(status["control"]["holder"], "free", status)
        self.assertFalse(status["control"]["forWork"])
        code, err = console.end(signal.SIGTERM)
        self.assertEqual(code, 0, err)


if __name__ == "__main__":
    TOOL = sys.argv[1]
    del sys.argv[1]
    unittest.main()
