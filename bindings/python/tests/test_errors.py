"""Every failing result raises the exception class named after its code, carrying the code."""
from __future__ import annotations

import os
import subprocess
import sys
import textwrap

import pytest

import vrdx4
from conftest import PACKAGE_DIR

CLASSES = [
    ("VRDX4_ERR_FAIL", vrdx4.FailError),
    ("VRDX4_ERR_PARAM", vrdx4.ParamError),
    ("VRDX4_ERR_ALREADY", vrdx4.AlreadyError),
    ("VRDX4_ERR_NOT_AVAILABLE", vrdx4.NotAvailableError),
    ("VRDX4_ERR_HANDLE", vrdx4.HandleError),
    ("VRDX4_ERR_BUSY", vrdx4.BusyError),
    ("VRDX4_ERR_NO_CONTROL", vrdx4.NoControlError),
]


def test_every_failing_code_of_the_header_has_its_class():
    # RESULT_CODES comes from the header (test_declarations checks that it still does).
    assert {name for name, _ in CLASSES} == set(vrdx4.RESULT_CODES) - {"VRDX4_OK"}


@pytest.mark.parametrize("name, cls", CLASSES)
def test_code_raises_its_class(name, cls):
    code = vrdx4.RESULT_CODES[name]
    with pytest.raises(cls) as raised:
        vrdx4.check(code, "VRDX4_Something")
    error = raised.value
    assert isinstance(error, vrdx4.VRDX4Error)
    assert (error.code, error.name, error.function) == (code, name, "VRDX4_Something")
    assert f"VRDX4_Something failed: {name} (0x{code & 0xFFFFFFFF:08X})" in str(error)


@pytest.mark.parametrize("code", [-1, -2, -5, -6, -0x70000000])
def test_other_negative_results_are_monitor_transfer_failures(code):
    error = vrdx4.error_for(code)
    assert type(error) is vrdx4.MonitorTransferError and error.code == code


@pytest.mark.parametrize("result", [0, 1, 3])
def test_results_without_the_top_bit_pass(result):
    assert vrdx4.check(result) == result  # 3: registered, sensor mode unread


def _two_acquisitions(unit):
    unit.take_control()
    unit.take_control()


def _zero_calibration_with_the_arm_open(unit):
    with unit.control():
        unit.open_arm()
        unit.zero_calibrate()


PROVOKED = [
    pytest.param(vrdx4.NoControlError, lambda unit: unit.measure_xyz(), id="write without control"),
    pytest.param(vrdx4.AlreadyError, _two_acquisitions, id="control taken twice"),
    pytest.param(vrdx4.NotAvailableError, lambda unit: unit.measure_presence_distance(), id="refused in sensor mode 0"),
    pytest.param(vrdx4.FailError, _zero_calibration_with_the_arm_open, id="zero calibration with the arm open"),
    pytest.param(vrdx4.HandleError, lambda unit: vrdx4.Unit(999).sensor_mode(), id="handle naming nothing"),
    # Every argument the library refuses is refused in Python first: only the raw call reaches it.
    pytest.param(vrdx4.ParamError, lambda unit: vrdx4.check(vrdx4.native().VRDX4_Reset(unit.handle, 5)),
                 id="reset target 5 through the raw call"),
]


@pytest.mark.parametrize("cls, provoke", PROVOKED)
def test_library_results_raise_their_class(unit, cls, provoke):
    with pytest.raises(cls) as raised:
        provoke(unit)
    assert raised.value.code == cls.CODE


def test_last_command_status_is_not_available_on_the_serial_line(serial_wire):
    serial = vrdx4.find(vrdx4.Search.SERIAL)[0]
    with pytest.raises(vrdx4.NotAvailableError):
        serial.last_command()
    monitor = vrdx4.find(vrdx4.Search.MONITOR)[0]
    assert monitor.last_command().completed


def test_monitor_transfer_failure_carries_the_monitor_library_code(tmp_path):
    # libmctrl reads its faults once, at its first call: this needs a process of its own.
    script = textwrap.dedent("""
        import vrdx4
        unit = vrdx4.find(vrdx4.Search.MONITOR)[0]
        try:
            unit.firmware_version()
        except vrdx4.MonitorTransferError as error:
            print(error.code, error.function)
    """)
    env = dict(os.environ, LIBMCTRL_FAULTS="transfer-error@ff10:03:read*1", LIBMCTRL_TRACE=str(tmp_path / "trace"),
               PYTHONPATH=str(PACKAGE_DIR))
    done = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, timeout=60)
    assert done.stdout.split() == ["-5", "VRDX4_GetFirmVersion"], done.stderr
