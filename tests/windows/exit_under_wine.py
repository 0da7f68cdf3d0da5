#!/usr/bin/env python3
"""Windows hosts that end in each way a host ends, under Wine: exit_host.exe loads libVRDX4.dll,
finds the unit that this script plays on a pseudo-terminal behind Wine's COM7 (port 0), takes
control and then ends. The unit must have received the PIN give-back before the host ended."""
import argparse
import os
import subprocess
import sys
import threading
import time

from wine_pty import com7_on_a_pty, wine_environment

parser = argparse.ArgumentParser()
parser.add_argument("--host", required=True)
parser.add_argument("--wine", required=True)
parser.add_argument("--prefix", required=True)
parser.add_argument("--arch", default="win32", choices=["win32", "win64"], help="the prefix's WINEARCH")
args = parser.parse_args()

environment = wine_environment(args.prefix, args.arch, LIBSERIAL_PORT0="COM7", LIBSERIAL_PORT1="COM41",
                               LIBSERIAL_PORT2="COM42", LIBSERIAL_PORT3="COM43", LIBSERIAL_PORT4="COM44")

MODEL_NAME = b"Vardo Orbit Probe Mk-II".ljust(32, b" ")
PIN = b"\x12\x34"
# The serial give-back of PIN 12 34: the PIN in the header and as the payload.
GIVE_BACK = bytes.fromhex("10 FF 08 80 12 34 03 00 12 34 26")


class Unit:
    """Answers request packets on the master side: model name, sensor mode, control PIN; every
    write is accepted."""

    READS = {(0xFF10, 0x01): MODEL_NAME, (0xFF12, 0x01): b"\x00\x00", (0xFF10, 0x08): PIN}

    def __init__(self, master):
        self.master = master
        self.requests = []
        self.stop = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        pending = b""
        while not self.stop:
            try:
                chunk = os.read(self.master, 256)
            except OSError:
                time.sleep(0.01)
                continue
            pending += chunk
            while len(pending) >= 8:
                total = 8 + (pending[6] | pending[7] << 8)
                if len(pending) < total:
                    break
                request, pending = pending[:total], pending[total:]
                self.requests.append(request)
                os.write(self.master, self.reply(request))

    @classmethod
    def reply(cls, request):
        page = request[0] | request[1] << 8
        payload = b"" if request[3] == 0x80 else cls.READS.get((page, request[2]), b"")
        count = len(payload) + 1
        packet = request[:4] + PIN + bytes([count & 0xFF, count >> 8]) + payload
        return packet + bytes([sum(packet) & 0xFF])


def scenario(name, ending):
    master, slave = com7_on_a_pty(args.wine, environment)
    unit = Unit(master)
    run = subprocess.run([args.wine, args.host, "find:2", "control:0", *ending], env=environment,
                         capture_output=True, text=True, timeout=120)
    unit.stop = True
    problems = []
    if run.returncode != 0:
        problems.append(f"exit status {run.returncode}")
    if "control 0 pin 1234" not in run.stdout:
        problems.append(f"control not taken: {run.stdout!r}")
    if unit.requests.count(GIVE_BACK) != 1:
        problems.append(f"give-backs on the line: {unit.requests.count(GIVE_BACK)}")
    print(f"{name}: {'ok' if not problems else 'FAILED ' + '; '.join(problems)}")
    os.close(master)
    os.close(slave)
    return not problems


results = [
    scenario("FreeLibrary, then return", ["unload", "return"]),
    scenario("return without FreeLibrary", ["return"]),
    scenario("ExitProcess while holding control", ["exit-process"]),
]
sys.exit(0 if all(results) else 1)
