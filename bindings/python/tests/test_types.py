"""What a read returns has every field set, of the type its annotation says; what a write takes
may leave items out."""
from __future__ import annotations

import dataclasses
import typing

import pytest

import vrdx4

READ_RECORDS = [vrdx4.CalibrationData, vrdx4.CalibrationReference, vrdx4.CorrectionData, vrdx4.CurrentCalibration,
                vrdx4.backup.DataSetBackup]


@pytest.mark.parametrize("record", READ_RECORDS)
def test_read_records_declare_no_field_that_may_be_missing(record):
    hints = typing.get_type_hints(record)
    optional = [name for name, hint in hints.items()
                if type(None) in typing.get_args(hint) and name != "data_index"]  # None: the user set has none
    assert optional == []


@pytest.mark.parametrize("record", [vrdx4.CalibrationUpdate, vrdx4.CorrectionUpdate])
def test_update_records_leave_out_with_none(record):
    assert any(f.default is None for f in dataclasses.fields(record))
    assert "None leaves the item as the unit has it" in " ".join(record.__doc__.split())


def _check(value, hint):
    origin = typing.get_origin(hint)
    if origin is list:
        assert isinstance(value, list) and all(isinstance(item, typing.get_args(hint)[0]) for item in value)
    elif dataclasses.is_dataclass(hint):
        for name, inner in typing.get_type_hints(hint).items():
            _check(getattr(value, name), inner)
    else:
        assert isinstance(value, hint), (value, hint)


def test_reads_return_what_their_records_declare(unit):
    with unit.control():
        unit.select_data_set(vrdx4.DataSet.USER)
        records = [unit.calibration(), unit.correction(), unit.current_calibration()]
    for record in records:
        _check(record, type(record))
    assert [len(records[1].values), len(records[1].point_values), len(records[1].ref_xyz)] == [54, 9, 27]
