"""Backup files: what vrdx4ctl exports the binding restores, what the binding saves vrdx4ctl reads
and imports, each program in a process of its own on a new unit; and files the tool would refuse
are refused here, before anything reaches the unit."""
from __future__ import annotations

import json
import os
import re
import subprocess

import pytest

import vrdx4
from vrdx4 import backup
from conftest import checkpoint, settle
from fresh_unit import VRDX4CTL

# Another state of the unit than the export's: each item changed, the calibration type 2 left.
CHANGE_UNIT = """
with unit.control():
    unit.set_sensor_mode(1)
    for data_set in (vrdx4.DataSet.FACTORY, vrdx4.DataSet.USER):
        unit.select_data_set(data_set, 2)
        unit.write_data_set_info("changed", vrdx4.CorrectionDay(2025, 1, 2))
        unit.write_correction(vrdx4.CorrectionUpdate(values=[k * 0.25 for k in range(54)], gamma=1.8, threshold=2.5))
    unit.set_sensor_mode(0)
"""
RESTORE = """
with unit.control():
    unit.set_sensor_mode(1)
    vrdx4.backup.restore(unit, "exported.json", factory=True)
    unit.set_sensor_mode(0)
"""
# A calibrated user set: type 1, values beside their decimal texts, the point values that differ
# beside XYZ and RGB, a description of bytes that are no text; then saved.
CALIBRATE_AND_SAVE = """
import dataclasses
user = vrdx4.backup.read_data_set(unit, "factory")
user = dataclasses.replace(
    user, data_index=None, description=b"cal\\x01" + bytes(12), calib_type=1, target_brightness=120.29,
    calib_values=[5.8, 0.29] + user.calib_values[2:], point_values_with_xyz=[0.5 + k for k in range(9)],
    gamma=0.0, threshold=1.999, correction_day=vrdx4.CorrectionDay(2024, 2, 29))
with unit.control():
    vrdx4.backup.write_data_set(unit, "user", user)
vrdx4.backup.save(unit, "saved.json")
"""


def without_time(text: str) -> str:
    return re.sub(r'"takenAt": "[^"]*"', '"takenAt": ""', text)


def checked(run):
    assert run.returncode == 0, run.stdout + run.stderr
    return run


def test_a_tool_export_restores_over_another_state(fresh):
    checked(fresh.tool("dataset", "export", "exported.json"))
    checked(fresh.python(CHANGE_UNIT))
    assert fresh.tool("dataset", "diff", "exported.json").returncode != 0  # the state differs now
    checked(fresh.python(RESTORE))
    diff = checked(fresh.tool("dataset", "diff", "exported.json"))
    assert "data sets equal" in diff.stdout


def test_a_saved_file_is_the_tools_and_imports(fresh):
    checked(fresh.python(CALIBRATE_AND_SAVE))
    saved = (fresh.folder / "saved.json").read_text()
    assert '"valuesWithXyz"' in saved and '"descriptionHex": "63616c01' in saved
    checked(fresh.tool("dataset", "export", "exported.json"))
    assert without_time(saved) == without_time((fresh.folder / "exported.json").read_text())
    assert "data sets equal" in checked(fresh.tool("dataset", "diff", "saved.json")).stdout
    imported = checked(fresh.tool("dataset", "import", "--factory", "--switch-mode", "saved.json"))
    assert "Read back: every item equals the file." in imported.stdout


def test_restore_of_another_calibration_type_2_writes_nothing(fresh):
    checked(fresh.tool("dataset", "export", "fresh.json"))
    checked(fresh.python(CALIBRATE_AND_SAVE))
    before = len(fresh.exchanges())
    run = fresh.python("with unit.control():\n    vrdx4.backup.restore(unit, 'fresh.json')\n")
    assert "type-2 calibration data cannot be written to the unit" in run.stderr
    assert [e for e in fresh.exchanges()[before:] if e.direction == "write" and e.page == 0xFF14] == []
    assert "data sets equal" in checked(fresh.tool("dataset", "diff", "saved.json")).stdout


def test_restore_needs_control_and_a_calendar_day(unit, wire, tmp_path):
    path = tmp_path / "unit.json"
    backup.save(unit, path)
    mark = checkpoint(unit, wire)
    with pytest.raises(vrdx4.NoControlError):
        backup.restore(unit, path)
    text = json.loads(path.read_text())
    text["user"]["correctionDay"] = {"year": 2024, "month": 2, "day": 30}
    path.write_text(json.dumps(text))
    with unit.control():
        inner = checkpoint(unit, wire)
        with pytest.raises(ValueError, match="user correction day 2024-02-30 is not a calendar date"):
            backup.restore(unit, path)
        assert settle(unit, wire, inner) == []
    assert [e for e in settle(unit, wire, mark) if e.direction == "write" and e.page == 0xFF14] == []


def _file(change):
    document = json.loads(backup.to_text(backup.Backup(backup.UnitInfo("m", "s", "f"), "t",
                                                       backup.DataSetBackup(data_index=0), backup.DataSetBackup())))
    change(document)
    return json.dumps(document)


@pytest.mark.parametrize("change, problem", [
    (lambda d: d.update(version=2), "has format version 2; this binding reads version 1 only"),
    (lambda d: d.update(format="other"), 'is not a data-set file ("format" must be "vrdx4-dataset")'),
    (lambda d: d["user"].update(gamma=6553.6), "user.gamma is 6553.6, outside what its record holds (0 to 6553.5)"),
    (lambda d: d["user"].update(description="x" * 17), "user.description has 17 bytes, more than the 16 it holds"),
    (lambda d: d["user"].update(descriptionHex="00"), 'user.description must be given once'),
    (lambda d: d["factory"].pop("dataIndex"), "factory.dataIndex is missing"),
    (lambda d: d["user"].update(dataIndex=0), "user.dataIndex is not an item of this format"),
    (lambda d: d["user"]["correctionDay"].update(month=13), "user.correctionDay.month is 13, outside 0 to 12"),
    (lambda d: d["user"]["calibration"].update(type=1.0), "user.calibration.type must be a whole number"),
    (lambda d: d["user"]["correctionPoints"]["rgb"].pop(), "user.correctionPoints.rgb must be a list of 27 numbers"),
    (lambda d: d["user"]["correctionValues"].__setitem__(3, 1e11),
     "user.correctionValues[3] is 100000000000, outside what its record holds"),
])
def test_invalid_files_are_refused_as_the_tool_refuses_them(change, problem, tmp_path):
    text = _file(change)
    with pytest.raises(backup.BackupFileError) as refused:
        backup.parse(text)
    assert problem in str(refused.value)
    (tmp_path / "bad.json").write_text(text)
    tool = subprocess.run([str(VRDX4CTL), "--simulate", "dataset", "diff", "bad.json"], cwd=tmp_path, text=True,
                          capture_output=True, env=dict(os.environ, XDG_STATE_HOME=str(tmp_path)), timeout=60)
    assert tool.returncode == 2 and problem.replace("this binding", "this vrdx4ctl") in tool.stderr, tool.stderr


def test_the_files_text_reads_back_the_same():
    original = backup.Backup(backup.UnitInfo("m", "s", "f"), "t", backup.DataSetBackup(data_index=1),
                             backup.DataSetBackup(description=b"\xff" * 16, gamma=2.2))
    assert backup.parse(backup.to_text(original)) == original
