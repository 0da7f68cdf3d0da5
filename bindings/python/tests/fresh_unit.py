"""A new simulated unit of a test's own, reached from separate processes: Python programs that use
the binding, and vrdx4ctl. On the monitor channel the unit lives in a state file that both keep
(the tool's --simulate keeps it under XDG_STATE_HOME); on the serial line a vrdx4-sim of its own
serves it on port 3.
"""
from __future__ import annotations

import os
import subprocess
import sys
from pathlib import Path
from typing import Dict, List, Optional

from conftest import PACKAGE_DIR, SERIAL_PORT, Exchange, MonitorWire, SerialWire

VRDX4CTL = Path(os.environ.get("VRDX4CTL", PACKAGE_DIR.parent.parent / "build/linux/tools/vrdx4ctl/vrdx4ctl"))


class FreshUnit:
    """One new unit on transport ("monitor" or "serial"), its files in folder."""

    def __init__(self, transport: str, folder: Path) -> None:
        self.transport = transport
        self.folder = folder
        self._simulator: Optional[subprocess.Popen] = None
        self._port = ""
        if transport == "serial":
            self._simulator = subprocess.Popen(
                [os.environ["VRDX4_SIM"], "--first-port", str(SERIAL_PORT), "--warm-up-ms", "0", "--no-pacing",
                 "--trace"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
            self._serial = SerialWire(self._simulator)
            line = self._serial.wait_for(rf"export LIBSERIAL_PORT{SERIAL_PORT}=")
            self._port = line.split("=", 1)[1].strip()

    def close(self) -> None:
        if self._simulator:
            self._simulator.terminate()
            self._simulator.wait(timeout=10)

    def exchanges(self) -> List[Exchange]:
        """What reached the unit so far, from the monitor library's trace or the simulator's."""
        if self._simulator:
            return self._serial.exchanges()
        return MonitorWire(self.folder / "libmctrl.trace").exchanges()

    def _environment(self) -> Dict[str, str]:
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith(("LIBMCTRL_", "LIBSERIAL_PORT"))}
        environment["XDG_STATE_HOME"] = str(self.folder)
        if self.transport == "monitor":
            environment.update({
                "LIBMCTRL_SIMULATE": "unit", "LIBMCTRL_WARM_UP_MS": "0", "LIBMCTRL_WRITE_MS": "0",
                "LIBMCTRL_STATE": str(self.folder / "vrdx4ctl" / "simulated-unit.state"),
                "LIBMCTRL_TRACE": str(self.folder / "libmctrl.trace")})
            (self.folder / "vrdx4ctl").mkdir(exist_ok=True)
        else:
            environment.update({f"LIBSERIAL_PORT{port}": str(self.folder / f"no-port-{port}") for port in range(5)})
            environment[f"LIBSERIAL_PORT{SERIAL_PORT}"] = self._port
        return environment

    def python(self, program: str) -> subprocess.CompletedProcess:
        """Runs program in a Python process of its own with `unit` (the new unit, found) defined."""
        search = "MONITOR" if self.transport == "monitor" else "SERIAL"
        prologue = f"import vrdx4\n(unit,) = vrdx4.find(vrdx4.Search.{search})\n"
        environment = self._environment()
        environment["PYTHONPATH"] = str(PACKAGE_DIR)
        return subprocess.run([sys.executable, "-c", prologue + program], env=environment, capture_output=True,
                              text=True, timeout=120, cwd=self.folder)

    def tool(self, *arguments: str) -> subprocess.CompletedProcess:
        """Runs vrdx4ctl with arguments, reaching this unit."""
        if self.transport == "monitor":
            reach = ["--simulate"]
        else:
            reach = ["--transport", "serial", "--port", f"{SERIAL_PORT}={self._port}"]
            reach += [arg for port in range(5) if port != SERIAL_PORT
                      for arg in ("--port", f"{port}=/nonexistent/{port}")]
        return subprocess.run([str(VRDX4CTL), *reach, *arguments], env=self._environment(), capture_output=True,
                              text=True, timeout=120, cwd=self.folder)
