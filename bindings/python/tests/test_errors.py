"""Every failing result raises the exception class named after its code, carrying the code."""
from __future__ import annotations

import json
import os
import subprocess
import sys
import textwrap

import pytest

import vrdx4
from conftest import PACKAGE_DIR, checkpoint, settle

TABLE = json.loads((PACKAGE_DIR.parent / "result_codes.json").read_text())
CODES = [pytest.param(entry, id=entry["name"]) for entry in TABLE["codes"]]


def test_every_failing_code_of_the_header_is_in_the_table():
    # RESULT_CODES comes from the header (test_declarations checks that it still does).
    assert {entry["name"] for entry in TABLE["codes"]} == set(vrdx4.RESULT_CODES) - {"VRDX4_OK"}


@pytest.mark.parametrize("entry", CODES)
def test_code_raises_the_class_the_table_gives(entry):
    name, code = entry["name"], vrdx4.RESULT_CODES[entry["name"]]
    with pytest.raises(vrdx4.VRDX4Error) as raised:
        vrdx4.check(code, "VRDX4_Something", "unit 7")
    error = raised.value
    assert type(error) is getattr(vrdx4, entry["python"]) and type(error).CODE == code
    assert (error.code, error.name, error.function) == (code, name, "VRDX4_Something")
    assert str(error) == (f"VRDX4_Something failed: {name} (0x{code & 0xFFFFFFFF:08X}): "
                          f"{entry['meaning']}. {entry['advice']} (unit 7)")


@pytest.mark.parametrize("code", [-1, -5, -0x70000000])
def test_other_negative_results_are_monitor_transfer_failures(code):
    error = vrdx4.error_for(code, "VRDX4_Something")
    assert type(error) is getattr(vrdx4, TABLE["other_negative"]["python"]) and error.code == code
    assert str(error).startswith(f"VRDX4_Something failed: monitor transfer failure (0x{code & 0xFFFFFFFF:08X}): "
                                 f"{TABLE['other_negative']['meaning']}.")


@pytest.mark.parametrize("result", [0, 1, 3])
def test_results_of_zero_or_more_pass_and_are_returned(result):
    assert vrdx4.check(result) == result  # 3: registered, sensor mode unread


def test_the_generated_table_follows_result_codes_json():
    import generate_native

    header = generate_native.parse_header((PACKAGE_DIR.parent.parent / "include" / "VRDX4.h").read_text())
    text = (PACKAGE_DIR.parent / "result_codes.json").read_text()
    module = (PACKAGE_DIR / "vrdx4" / "_native.py").read_text()
    assert generate_native.render(header, generate_native.parse_result_table(text)) == module
    changed = text.replace("Let the other call on this unit end", "Wait")
    assert generate_native.render(header, generate_native.parse_result_table(changed)) != module
    without_busy = json.loads(text)
    without_busy["codes"] = [entry for entry in without_busy["codes"] if entry["name"] != "VRDX4_ERR_BUSY"]
    with pytest.raises(generate_native.HeaderError, match="VRDX4_ERR_BUSY"):
        generate_native.render(header, generate_native.parse_result_table(json.dumps(without_busy)))


def _two_acquisitions(unit):
    unit.take_control()
    unit.take_control()


def _presence_distance_in_sensor_mode_0(unit):
    with unit.control():
        unit.measure_presence_distance()


def _zero_calibration_with_the_arm_open(unit):
    with unit.control():
        unit.open_arm()
        unit.zero_calibrate()


PROVOKED = [
    pytest.param(vrdx4.NoControlError, lambda unit: unit.measure_xyz(), id="write without control"),
    pytest.param(vrdx4.AlreadyError, _two_acquisitions, id="control taken twice"),
    pytest.param(vrdx4.NotAvailableError, _presence_distance_in_sensor_mode_0, id="refused in sensor mode 0"),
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


WRITES_WITHOUT_CONTROL = [
    pytest.param(lambda unit: unit.write_correction(vrdx4.CorrectionUpdate(gamma=2.2)),
                 "VRDX4_SetColorSensorCorrectionData", id="correction data"),
    pytest.param(lambda unit: unit.select_data_set(vrdx4.DataSet.USER), "VRDX4_SetColorSensorDataIndex",
                 id="data set"),
    pytest.param(lambda unit: unit.measure_xyz(), "VRDX4_MeasureXYZ", id="measurement"),
]


@pytest.mark.parametrize("write, function", WRITES_WITHOUT_CONTROL)
def test_a_write_without_control_sends_nothing_and_says_what_to_do(unit, wire, write, function):
    mark = checkpoint(unit, wire)
    with pytest.raises(vrdx4.NoControlError) as raised:
        write(unit)
    message = str(raised.value)
    assert message.startswith(f"{function} failed: VRDX4_ERR_NO_CONTROL (0x8000000E): ")
    for part in ("Take control first", "with unit.control():", "force_release()", "this process holds no control",
                 "nothing was sent", "'VRD00001'"):
        assert part in message
    assert settle(unit, wire, mark) == []


def test_registering_an_unlisted_handle_names_the_handle_not_the_unit():
    with pytest.raises(vrdx4.FailError) as raised:
        vrdx4.register(12345)
    message = str(raised.value)
    assert "no monitor device with handle 12345 is listed" in message
    assert "unit is connected" not in message


def test_control_held_by_another_party_points_at_force_release(registered):
    other = registered[0]  # the same monitor device, held under its registered handle
    unit = vrdx4.find(vrdx4.Search.MONITOR)[0]
    other.take_control()
    try:
        with pytest.raises(vrdx4.NoControlError, match=r"another program or host holds .*force_release\(\)"):
            unit.take_control()
    finally:
        other.release_control()


WRONG_TYPES = [
    (lambda: vrdx4.Unit("0"), r"handle must be an integer, not str \('0'\)"),
    (lambda: vrdx4.Unit(0, tq580=1), r"tq580 must be a bool, not int \(1\)"),
    (lambda: vrdx4.register(256.0), r"monitor_handle must be an integer, not float \(256.0\)"),
    (lambda: vrdx4.find(vrdx4.Search.MONITOR)[0].readings("2"), r"count must be an integer, not str \('2'\)"),
    # What reaches ctypes unchecked is named too, not left as a bare ctypes.ArgumentError.
    (lambda: vrdx4.unit._invoke(vrdx4.native(), "VRDX4_Reset", 0, "1"),
     r"VRDX4_Reset: argument target must be c_int(32)?, not str \('1'\)"),
]


@pytest.mark.parametrize("call, message", WRONG_TYPES)
def test_a_wrongly_typed_argument_names_itself_its_type_and_its_value(call, message):
    with pytest.raises(TypeError, match=message):
        call()
