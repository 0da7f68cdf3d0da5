"""Whole sessions against the simulated units: what the application sees and what reaches the unit."""
from __future__ import annotations

import dataclasses
import datetime
import logging
import time

import pytest

import vrdx4
from conftest import MONITOR_TQ580, MONITOR_UNIT, Exchange, checkpoint, settle

D65_PATCH = (114.05, 120.0, 130.67)  # what the simulated colour sensor looks at


def test_whole_session(unit, wire, transport):
    assert unit.transport is vrdx4.Transport[transport.upper()]
    assert unit.identity() == vrdx4.Identity("VRD00001", "Vardo Orbit Probe Mk-II", vrdx4.FirmwareVersion(1, 9))

    calibration = vrdx4.CalibrationData(
        target_brightness=120.5, target_temperature=6500.0, calib_type=vrdx4.CalibType.TYPE_1,
        values=[1.25 * k - 7 for k in range(24)],
        reference=vrdx4.CalibrationReference([100.0 + k for k in range(15)], [0.5 * k for k in range(15)]))
    mark = checkpoint(unit, wire)
    with unit.control() as pin:
        assert pin != 0
        xyz = unit.measure_xyz()
        assert isinstance(xyz, vrdx4.XYZ)
        assert xyz == pytest.approx(D65_PATCH, rel=0.01)
        assert unit.measure_illuminance(vrdx4.Sensor.FRONT) > 0

        unit.select_data_set(vrdx4.DataSet.USER, 2)
        unit.write_data_set_info("line B / rig 7", datetime.date(2024, 5, 17))
        unit.write_calibration(calibration)

        assert unit.data_set_index() == vrdx4.DataSetIndex(3, 2)
        assert unit.data_set_info() == vrdx4.DataSetInfo("line B / rig 7", vrdx4.CorrectionDay(2024, 5, 17))
        assert unit.calibration() == calibration
        assert unit.target_brightness_and_temperature() == (120.5, 6500.0, vrdx4.CalibType.TYPE_1)

    # Control is given back: a measurement is refused by the library, and nothing more is written.
    with pytest.raises(vrdx4.NoControlError):
        unit.measure_xyz()
    writes = [e for e in settle(unit, wire, mark) if e.direction == "write"]
    assert Exchange("write", 0xFF14, 0x92, b"line B / rig 7\0\0") in writes  # the 16-byte description field
    assert Exchange("write", 0xFF14, 0x93, b"20240517") in writes
    give_back = writes[-1]
    assert (give_back.page, give_back.code) == (0xFF10, 8)
    # The PIN travels in the monitor channel's prefix, and as the payload on the serial line.
    assert give_back.data == (b"" if transport == "monitor" else pin.to_bytes(2, "big"))


def test_correction_record_round_trip(unit):
    # Distinct numbers in every slot: an item moved to another slot would show.
    written = vrdx4.CorrectionUpdate(
        values=[k + 0.5 for k in range(54)], point_values=[1000.0 + k for k in range(9)],
        ref_xyz=[200.0 + k for k in range(27)], rgb=[300.0 + k for k in range(27)], gamma=2.2, threshold=12.34)
    with unit.control():
        unit.select_data_set(vrdx4.DataSet.USER)
        unit.write_correction(written)
        # Gamma is kept in tenths and the threshold in hundredths: they come back as near as that.
        assert unit.correction() == vrdx4.CorrectionData(**dict(dataclasses.asdict(written), gamma=pytest.approx(2.2), threshold=pytest.approx(12.34)))


def test_control_is_given_back_when_the_block_raises(unit, wire):
    mark = checkpoint(unit, wire)
    with pytest.raises(KeyError):
        with unit.control():
            raise KeyError("from the block")
    assert [(e.page, e.code) for e in settle(unit, wire, mark) if e.direction == "write"][-1] == (0xFF10, 8)
    with pytest.raises(vrdx4.NoControlError):
        unit.measure_xyz()


def test_registered_devices(registered):
    unit, tq580 = registered
    assert vrdx4.monitor_device_kind(MONITOR_UNIT) is vrdx4.DeviceKind.UNIT
    assert vrdx4.monitor_device_kind(MONITOR_TQ580) is vrdx4.DeviceKind.TQ580
    assert vrdx4.monitor_device_kind(999) is None

    assert unit.handle >= 1000 and unit.transport is vrdx4.Transport.MONITOR and not unit.tq580
    with unit.control():
        assert unit.measure_xyz() == pytest.approx(D65_PATCH, rel=0.01)
    with pytest.raises(vrdx4.AlreadyError):
        vrdx4.register(MONITOR_UNIT)
    again = vrdx4.registered_unit(MONITOR_UNIT)
    assert again is not None and again.handle == unit.handle

    assert tq580.tq580 and tq580.handle == unit.handle + 1
    assert tq580.identity().model_name  # read through the device's own identity record

    with pytest.raises(vrdx4.FailError):
        vrdx4.register(999)
    assert vrdx4.registered_unit(999) is None


def test_library_version():
    assert vrdx4.library_version() == (1, 0, 0, 9)
    assert str(vrdx4.library_version()) == "1.0.0.9"


def test_units_show_what_they_are_and_compare_by_device_and_search(unit, wire, transport, registered):
    where = "on the monitor channel" if transport == "monitor" else "on the serial line"
    mark = checkpoint(unit, wire)
    assert repr(unit) == f"<vrdx4.Unit serial 'VRD00001' 'Vardo Orbit Probe Mk-II' {where}, handle 0>"
    assert settle(unit, wire, mark) == []  # read once, at find()
    assert repr(registered[0]).endswith("on the monitor channel, monitor handle 256>")

    same = vrdx4.Unit(0)
    assert same == unit and hash(same) == hash(unit) and len({same, unit}) == 1
    assert vrdx4.registered_unit(MONITOR_UNIT) == registered[0] != unit
    search = vrdx4.Search.MONITOR if transport == "monitor" else vrdx4.Search.SERIAL
    units = vrdx4.find(search)
    assert units[0] != unit and repr(unit).endswith("handle 0, of an earlier search>")
    assert units.by_serial("VRD00001") is units[0]
    with pytest.raises(KeyError, match="no unit with serial number 'VRD00002'"):
        units.by_serial("VRD00002")


def _measurement_starts(unit, wire, measure):
    """The exchange that starts a measurement, and how many of them reached the unit during measure()."""
    mark = checkpoint(unit, wire)
    unit.measure_xyz()
    start = next(e for e in settle(unit, wire, mark) if e.direction == "write")
    mark = checkpoint(unit, wire)
    measure()
    signature = ("write", start.page, start.code)
    return sum(1 for e in settle(unit, wire, mark) if (e.direction, e.page, e.code) == signature)


def test_readings_are_measured_as_they_are_asked_for(unit, wire):
    with unit.control():
        started = time.monotonic()
        series = list(unit.readings(3, interval=0.05))
        assert time.monotonic() - started >= 0.1  # two pauses: none after the last reading
        assert len(series) == 3 and all(isinstance(xyz, vrdx4.XYZ) for xyz in series)
        assert series[0] == pytest.approx(D65_PATCH, rel=0.01)
        assert isinstance(next(unit.readings(1, kind="rgb")), vrdx4.RGB)

        def stop_after_two():
            readings = unit.readings(10)
            next(readings), next(readings)
            readings.close()

        assert _measurement_starts(unit, wire, stop_after_two) == 2
    with pytest.raises(ValueError, match="kind must be 'xyz' or 'rgb'"):
        unit.readings(1, kind="lab")
    with pytest.raises(ValueError, match="interval must be 0 to"):
        unit.readings(1, interval=-1)


def test_every_library_call_is_logged_at_debug(unit, caplog, monkeypatch):
    logger = logging.getLogger("vrdx4")
    assert any(isinstance(handler, logging.NullHandler) for handler in logger.handlers)
    caplog.set_level(logging.DEBUG, logger="vrdx4")
    unit.sensor_mode()
    with unit.control() as pin:
        with pytest.raises(vrdx4.NotAvailableError):
            unit.measure_presence_distance()
    messages = [record.getMessage() for record in caplog.records if record.name == "vrdx4"]
    # The PIN is a credential: the log names it, never shows it.
    assert "c_int=<PIN hidden>" in messages[1] and not any(f"={pin}" in m for m in messages)
    assert all(record.levelno == logging.DEBUG for record in caplog.records)
    assert messages[0].startswith("VRDX4_GetSensorMode(0, &c_") and " -> 0 (0x00000000)" in messages[0]
    assert [m.split("(", 1)[0] for m in messages[1:]] == [
        "VRDX4_GetControl", "VRDX4_MeasureHumanDetectDistance", "VRDX4_ReleaseControl"]
    assert "-> -2147483641 (0x80000007)" in messages[2]

    # Nothing is formatted while DEBUG is off.
    caplog.clear()
    caplog.set_level(logging.INFO, logger="vrdx4")
    monkeypatch.setattr("vrdx4._log._argument", lambda value: pytest.fail("formatted while DEBUG is off"))
    unit.sensor_mode()
    assert caplog.records == []
