"""Records read from a unit and written back as they are read back the same, on both transports;
what the library's combined calls cannot write (gamma and threshold 0, a new unit's calibration
type 2) goes its own way, and a day that is no calendar date is refused with nothing sent."""
from __future__ import annotations

import vrdx4
from conftest import Exchange, checkpoint, settle

USER_GAMMA, USER_THRESHOLD, USER_CALIB, USER_CALIB_REF, USER_CALIB_COUNTS = 0x9A, 0x9B, 0x94, 0x95, 0x96
CALIBRATION = (USER_CALIB, USER_CALIB_REF, USER_CALIB_COUNTS)
COLOUR_DATA = 0xFF14


def test_every_record_of_both_sets_written_back_reads_the_same(unit):
    with unit.control():
        mode = unit.sensor_mode()
        unit.set_sensor_mode(1)  # the factory set is written in sensor mode 1 only
        try:
            for data_set in (vrdx4.DataSet.FACTORY, vrdx4.DataSet.USER):
                unit.select_data_set(data_set, unit.data_set_index().correction_data_index)
                read = unit.data_set_info(), unit.calibration(), unit.correction()
                info, calibration, correction = read
                unit.write_data_set_info(info.description, info.correction_day)
                unit.write_calibration(calibration)
                unit.write_correction(correction)
                assert (unit.data_set_info(), unit.calibration(), unit.correction()) == read, data_set
        finally:
            unit.set_sensor_mode(mode)


def test_gamma_and_threshold_zero_are_written(unit, wire):
    with unit.control():
        unit.select_data_set(vrdx4.DataSet.USER)
        unit.write_correction(vrdx4.CorrectionUpdate(gamma=2.2, threshold=1.5))
        mark = checkpoint(unit, wire)
        unit.write_correction(vrdx4.CorrectionUpdate(gamma=0.0, threshold=0.0))
        writes = [e for e in settle(unit, wire, mark) if e.direction == "write"]
        assert writes == [Exchange("write", COLOUR_DATA, USER_GAMMA, b"\0\0"),
                          Exchange("write", COLOUR_DATA, USER_THRESHOLD, b"\0\0\0\0")]
        correction = unit.correction()
        assert (correction.gamma, correction.threshold) == (0.0, 0.0)
        # None leaves an item: only the threshold goes, by the combined call.
        mark = checkpoint(unit, wire)
        unit.write_correction(vrdx4.CorrectionUpdate(threshold=3.0))
        assert [e.code for e in settle(unit, wire, mark) if e.direction == "write"] == [USER_THRESHOLD]
        assert unit.correction().gamma == 0.0


def test_a_day_that_is_no_calendar_date_is_refused_with_nothing_sent(unit, wire):
    with unit.control():
        mark = checkpoint(unit, wire)
        for day in (vrdx4.CorrectionDay(2024, 2, 30), vrdx4.CorrectionDay(2023, 2, 29), vrdx4.CorrectionDay(2024, 4, 31)):
            try:
                unit.write_data_set_info("x", day)
            except ValueError as error:
                assert "is not a calendar date" in str(error)
            else:
                raise AssertionError(f"{day} was taken")
        assert settle(unit, wire, mark) == []


# A new unit's user calibration has type 2. Each program runs in a process of its own on the unit.
OWN_TYPE_2_WRITTEN_BACK = """
with unit.control():
    unit.select_data_set(vrdx4.DataSet.USER)
    calibration = unit.calibration()
    assert calibration.calib_type is vrdx4.CalibType.OTHER, calibration
    unit.write_calibration(calibration)
    assert unit.calibration() == calibration
"""
OTHER_TYPE_2_REFUSED = """
import dataclasses
with unit.control():
    unit.select_data_set(vrdx4.DataSet.USER)
    calibration = unit.calibration()
    changed = dataclasses.replace(calibration, values=[v + 1.0 for v in calibration.values])
    try:
        unit.write_calibration(changed)
    except ValueError as error:
        print(error)
    else:
        raise SystemExit("written")
"""


def test_a_new_units_own_calibration_type_2_is_skipped_and_another_refused(fresh):
    run = fresh.python(OWN_TYPE_2_WRITTEN_BACK)
    assert run.returncode == 0, run.stderr
    calibration_writes = [e.code for e in fresh.exchanges() if e.direction == "write" and e.code in CALIBRATION]
    assert calibration_writes == [USER_CALIB_REF, USER_CALIB_COUNTS]  # the reference, not the type-2 record

    before = len(fresh.exchanges())
    run = fresh.python(OTHER_TYPE_2_REFUSED)
    assert run.returncode == 0, run.stdout + run.stderr
    assert "type-2 calibration data cannot be written to the unit" in run.stdout
    assert [e for e in fresh.exchanges()[before:] if e.direction == "write" and e.code in CALIBRATION] == []
