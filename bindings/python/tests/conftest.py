"""Test setup: the library against the simulated units, on both transports, in this process.

VRDX4_LIBRARY names the library, VRDX4_SIM the serial simulator (run-tests sets both). The monitor
channel's units are simulated by libmctrl itself, which reads its environment once, at the first
call into it: so everything it reads is set here, before any test loads the library. Its call
trace is the record of what reached a monitor unit; the serial simulator's own trace, read from
its output, is that record for the serial unit.
"""
from __future__ import annotations

import os
import re
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path
from typing import Iterator, List, NamedTuple

import pytest

PACKAGE_DIR = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(PACKAGE_DIR))

_scratch = Path(tempfile.mkdtemp(prefix="vrdx4-python-tests-"))
MONITOR_TRACE = _scratch / "libmctrl.trace"
SERIAL_PORT = 3

# The simulated monitor devices: a unit (monitor handle 256) and a TQ580 device (257).
MONITOR_UNIT, MONITOR_TQ580 = 256, 257
os.environ.update({
    "LIBMCTRL_SIMULATE": "unit,tq580",
    "LIBMCTRL_WARM_UP_MS": "0",
    "LIBMCTRL_WRITE_MS": "0",
    "LIBMCTRL_TRACE": str(MONITOR_TRACE),
})
os.environ.pop("LIBMCTRL_FAULTS", None)
os.environ.pop("LIBMCTRL_STATE", None)
# Only port 3 leads anywhere: the simulator's pseudo-terminal, set when it has started.
for _port in range(5):
    os.environ[f"LIBSERIAL_PORT{_port}"] = str(_scratch / f"no-port-{_port}")


def pytest_configure(config: pytest.Config) -> None:
    missing = [name for name in ("VRDX4_LIBRARY", "VRDX4_SIM") if not os.environ.get(name)]
    if missing:
        raise pytest.UsageError(
            f"{' and '.join(missing)} not set: run bindings/python/run-tests, or set VRDX4_LIBRARY to "
            "libVRDX4.so and VRDX4_SIM to the vrdx4-sim program")


class Exchange(NamedTuple):
    """One command exchange as it reached the unit: payload without PIN or framing."""

    direction: str  # "read" or "write"
    page: int
    code: int
    data: bytes


class MonitorWire:
    """Exchanges on the monitor channel, from libmctrl's call trace."""

    transport = "monitor"
    _line = re.compile(r"Dv(Get|Set)FeatureArray (\d+) (\d+) (\d+)((?: [0-9A-F]{2})*) -> (-?\d+)")

    def __init__(self, trace: Path = MONITOR_TRACE) -> None:
        self.trace = trace

    def exchanges(self) -> List[Exchange]:
        lines = self.trace.read_text().splitlines() if self.trace.exists() else []
        found = []
        for line in lines:
            match = self._line.fullmatch(line)
            if match and int(match.group(2)) == MONITOR_UNIT:
                data = bytes.fromhex(match.group(5))[2:]  # after the PIN prefix
                found.append(Exchange("read" if match.group(1) == "Get" else "write",
                                      int(match.group(3)), int(match.group(4)), data))
        return found


class SerialWire:
    """Exchanges on the serial line, from the simulator's trace on its standard output."""

    transport = "serial"
    _line = re.compile(r"port \d: page ([0-9A-F]{4}) code ([0-9A-F]{2}) (read|write) +pin \w+ data ([0-9A-F ]+|-) ->.*")

    def __init__(self, process: subprocess.Popen) -> None:
        self.process = process
        self.lines: List[str] = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self) -> None:
        assert self.process.stdout is not None
        for line in self.process.stdout:
            with self._lock:
                self.lines.append(line.rstrip("\n"))

    def _snapshot(self) -> List[str]:
        with self._lock:
            return list(self.lines)

    def wait_for(self, pattern: str, timeout: float = 5.0) -> str:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self._snapshot():
                if re.search(pattern, line):
                    return line
            time.sleep(0.01)
        raise AssertionError(f"the simulator printed no line matching {pattern!r}")

    def exchanges(self) -> List[Exchange]:
        found = []
        for line in self._snapshot():
            match = self._line.fullmatch(line)
            if match:
                data = b"" if match.group(4) == "-" else bytes.fromhex(match.group(4))
                found.append(Exchange(match.group(3), int(match.group(1), 16), int(match.group(2), 16), data))
        return found


@pytest.fixture(scope="session")
def serial_wire() -> Iterator[SerialWire]:
    process = subprocess.Popen(
        [os.environ["VRDX4_SIM"], "--first-port", str(SERIAL_PORT), "--warm-up-ms", "0", "--trace"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
    wire = SerialWire(process)
    try:
        line = wire.wait_for(rf"export LIBSERIAL_PORT{SERIAL_PORT}=")
        os.environ[f"LIBSERIAL_PORT{SERIAL_PORT}"] = line.split("=", 1)[1].strip()
        yield wire
    finally:
        process.terminate()
        process.wait(timeout=10)


@pytest.fixture(params=["monitor", "serial"])
def transport(request: pytest.FixtureRequest) -> str:
    return str(request.param)


@pytest.fixture
def wire(transport: str, request: pytest.FixtureRequest):
    if transport == "serial":
        return request.getfixturevalue("serial_wire")
    return MonitorWire()


@pytest.fixture
def unit(transport: str, wire):
    """The one simulated unit on the transport, freshly found."""
    import vrdx4

    units = vrdx4.find(vrdx4.Search.MONITOR if transport == "monitor" else vrdx4.Search.SERIAL)
    assert len(units) == 1, units
    return units[0]


@pytest.fixture(scope="session")
def registered():
    """The two simulated monitor devices, registered by their monitor handles (for the whole run:
    the library keeps registrations for the life of the process)."""
    import vrdx4

    return vrdx4.register(MONITOR_UNIT), vrdx4.register(MONITOR_TQ580)


def _sentinel(unit, wire, since: int) -> int:
    """Reads the sensor mode, a harmless read, and returns where it shows in the exchanges.

    The serial simulator prints each exchange just after its reply, so the wire is known to be
    complete up to a call only once a later exchange has shown up.
    """
    unit.sensor_mode()
    deadline = time.monotonic() + 5
    while True:
        exchanges = wire.exchanges()
        found = [i for i in range(since, len(exchanges)) if (exchanges[i].page, exchanges[i].code) == (0xFF12, 1)]
        if found:
            return found[-1]
        if time.monotonic() > deadline:
            raise AssertionError("the sensor mode read did not show on the wire")
        time.sleep(0.01)


def checkpoint(unit, wire) -> int:
    """A mark in the unit's exchanges after everything that came before."""
    return _sentinel(unit, wire, len(wire.exchanges())) + 1


def settle(unit, wire, mark: int) -> List[Exchange]:
    """The exchanges that reached the unit since mark."""
    end = _sentinel(unit, wire, mark)
    return wire.exchanges()[mark:end]


@pytest.fixture
def fresh(transport: str, tmp_path: Path):
    """A new unit of the test's own on the transport, reached from separate processes (fresh_unit.py)."""
    from fresh_unit import FreshUnit

    unit = FreshUnit(transport, tmp_path)
    yield unit
    unit.close()
