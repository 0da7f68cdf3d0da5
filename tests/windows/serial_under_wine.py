#!/usr/bin/env python3
"""Tests libSerial.dll on a real COM port: Wine's COM7 is the slave side of a pseudo-terminal,
this script plays the unit on the master side, and serial_probe.exe runs the exchanges."""
import argparse
import os
import subprocess
import sys
import threading
import time

from wine_pty import com7_on_a_pty, wine_environment

parser = argparse.ArgumentParser()
parser.add_argument("--probe", required=True)
parser.add_argument("--wine", required=True)
parser.add_argument("--prefix", required=True)
parser.add_argument("--arch", default="win32", choices=["win32", "win64"], help="the prefix's WINEARCH")
args = parser.parse_args()

environment = wine_environment(args.prefix, args.arch, LIBSERIAL_PORT0="COM7")
failures = []


def read_exactly(master, count):
    data = b""
    while len(data) < count:
        data += os.read(master, count - len(data))
    return data


def scenario(name, exchanges, unit, expected, max_seconds=None):
    """unit(master) plays the unit; expected is the probe's output, one line per exchange."""
    master, slave = com7_on_a_pty(args.wine, environment)
    player = threading.Thread(target=unit, args=(master,), daemon=True)
    player.start()
    started = time.monotonic()
    run = subprocess.run([args.wine, args.probe, *exchanges], env=environment, capture_output=True, text=True,
                         timeout=120)
    elapsed = time.monotonic() - started
    got = run.stdout.strip().splitlines()
    if got != expected:
        failures.append(f"{name}: expected {expected}, got {got} {run.stderr[-300:]}")
    elif max_seconds is not None and elapsed > max_seconds:
        failures.append(f"{name}: took {elapsed:.1f} s")
    print(f"{name}: {'ok' if got == expected else 'FAILED'} ({elapsed:.1f} s)")
    os.close(master)
    os.close(slave)


def reply_in_pieces(master):
    assert read_exactly(master, 4) == b"\x01\x02\x03\x01"
    os.write(master, b"\xaa\xbb\xcc")
    time.sleep(0.3)
    os.write(master, b"\xdd\xee\xff")


def never_reply(master):
    read_exactly(master, 4)


def partial_reply(master):
    read_exactly(master, 4)
    os.write(master, b"\xaa\xbb\xcc")


def late_reply_then_answer(master):
    read_exactly(master, 4)
    time.sleep(1.0)  # after the first exchange's time-out
    os.write(master, b"\x11\x22")
    request = read_exactly(master, 4)
    os.write(master, b"\x33\x44" if request == b"\x01\x02\x03\x02" else b"\xee\xee")


# Wine takes a few seconds to start; the 20 s time-out shows the reply is taken as soon as it is complete.
scenario("reply in pieces", ["20000:6"], reply_in_pieces, ["6: AA BB CC DD EE FF"], max_seconds=15)
scenario("reply never comes", ["300:4"], never_reply, ["0: 00 00 00 00"])
scenario("reply cut short", ["500:6"], partial_reply, ["3: AA BB CC 00 00 00"])
scenario("late reply is not taken for the next", ["300:2", "wait:1500", "3000:2"], late_reply_then_answer,
         ["0: 00 00", "2: 33 44"])

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
