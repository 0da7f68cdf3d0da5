"""Whole sessions against the simulated units: what the application sees and what reaches the unit."""
from __future__ import annotations

import dataclasses
import datetime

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


def test_control_block_gives_back_only_what_it_took(unit):
    with unit.control() as outer:
        with unit.control() as inner:
            assert inner == outer
        unit.measure_xyz()  # still held after the inner block
    with pytest.raises(vrdx4.NoControlError):
        unit.measure_xyz()


def test_control_is_given_back_when_the_block_raises(unit):
    with pytest.raises(KeyError):
        with unit.control():
            raise KeyError("from the block")
    with pytest.raises(vrdx4.NoControlError):
        unit.measure_xyz()


def test_units_of_an_earlier_search_stop_working():
    earlier = vrdx4.find(vrdx4.Search.MONITOR)[0]
    vrdx4.find(vrdx4.Search.MONITOR)
    with pytest.raises(vrdx4.HandleError, match="earlier find"):
        earlier.identity()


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
