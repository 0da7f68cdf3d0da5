"""Backup files of a unit's two colour data sets: the JSON file "vrdx4-dataset", version 1, that
`vrdx4ctl dataset export` writes and `vrdx4ctl dataset import` reads.

    with unit.control():
        vrdx4.backup.save(unit, "unit.json")
        vrdx4.backup.restore(unit, "unit.json")

load()/dump() read and write the file alone; read_data_set()/write_data_set() move one data set
between a unit and a DataSetBackup item by item, as the tool does.
"""
from __future__ import annotations

import ctypes
import datetime
import json
import math
import os
import secrets
from dataclasses import dataclass, field
from typing import Any, Callable, Dict, List, Optional, Tuple, Union

from . import _checks, _native
from .records import CalibType, CorrectionDay
from .unit import Unit, _new

FORMAT = "vrdx4-dataset"
VERSION = 1
LARGEST_FILE = 1024 * 1024  # far above any data-set file; a larger one is refused unread
SET_NAMES = ("factory", "user")

_GAMMA_MAX = 6553.5
_LARGEST_YEAR, _LARGEST_MONTH, _LARGEST_DAY = 3000, 12, 31

PathLike = Union[str, "os.PathLike[str]"]


class BackupFileError(ValueError):
    """A text that is no valid data-set file; problems lists each one with the path of its item."""

    def __init__(self, message: str, problems: Optional[List[str]] = None) -> None:
        super().__init__(message)
        self.problems: List[str] = list(problems or [])


@dataclass
class UnitInfo:
    """The unit a file was taken from: model name, serial number, firmware ("0001.0009")."""

    model: str
    serial: str
    firmware: str


@dataclass
class DataSetBackup:
    """Every item of one data set as the unit stores it.

    description: the 16 stored bytes; target_brightness in cd/m², target_temperature in K;
    gamma kept in tenths, threshold in hundredths. The point values are stored twice, beside the
    reference XYZ and beside the RGB values. data_index is None for the user set.
    """

    data_index: Optional[int] = None
    correction_data_index: int = 0
    description: bytes = bytes(16)
    correction_day: CorrectionDay = CorrectionDay(0, 0, 0)
    target_brightness: float = 0.0
    target_temperature: float = 0.0
    calib_type: int = 0
    calib_values: List[float] = field(default_factory=lambda: [0.0] * 24)
    ref_xyz_for_calib: List[float] = field(default_factory=lambda: [0.0] * 15)
    xyz_counts_for_calib: List[float] = field(default_factory=lambda: [0.0] * 15)
    correction_values: List[float] = field(default_factory=lambda: [0.0] * 54)
    point_values_with_xyz: List[float] = field(default_factory=lambda: [0.0] * 9)
    point_values_with_rgb: List[float] = field(default_factory=lambda: [0.0] * 9)
    ref_xyz_for_correction: List[float] = field(default_factory=lambda: [0.0] * 27)
    rgb_for_correction: List[float] = field(default_factory=lambda: [0.0] * 27)
    gamma: float = 0.0
    threshold: float = 0.0

    @property
    def description_text(self) -> Optional[str]:
        """The description as text when it is printable ASCII (trailing NUL bytes dropped), else None."""
        trimmed = self.description.rstrip(b"\0")
        if all(0x20 <= byte <= 0x7E for byte in trimmed):
            return trimmed.decode("ascii")
        return None


@dataclass
class Backup:
    """A whole file: the unit it was taken from, when (UTC, ISO 8601), and both data sets."""

    unit: UnitInfo
    taken_at: str
    factory: DataSetBackup
    user: DataSetBackup


# ---- the file's text ------------------------------------------------------------------------------

# What a number's record holds: a predicate and its text for messages.
_DECIMAL_TEXT = (lambda v: _checks.DECIMAL_TEXT_ABOVE < v < _checks.DECIMAL_TEXT_BELOW,
                 "11 characters of decimal text: greater than -10000000000 and less than 100000000000")
_HUNDREDTHS = (lambda v: 0.0 <= v <= _checks.HUNDREDTHS_MAX, "0 to 65535.99")
_TENTHS = (lambda v: 0.0 <= v <= _GAMMA_MAX, "0 to 6553.5")
_Holds = Tuple[Callable[[float], bool], str]


class _Reader:
    """Reads one JSON document into the model, noting every problem with the path of its item."""

    def __init__(self) -> None:
        self.problems: List[str] = []

    def problem(self, path: str, what: str) -> None:
        self.problems.append(f"{path} {what}")

    @staticmethod
    def join(path: str, key: str) -> str:
        return f"{path}.{key}" if path else key

    def member(self, obj: Dict[str, Any], path: str, key: str) -> Any:
        if key not in obj:
            self.problem(self.join(path, key), "is missing")
            return None
        return obj[key]

    def object(self, obj: Dict[str, Any], path: str, key: str) -> Optional[Dict[str, Any]]:
        value = self.member(obj, path, key)
        if value is not None and not isinstance(value, dict):
            self.problem(self.join(path, key), "must be an object")
            return None
        return value

    def text(self, obj: Dict[str, Any], path: str, key: str) -> str:
        value = self.member(obj, path, key)
        if value is None:
            return ""
        if not isinstance(value, str):
            self.problem(self.join(path, key), "must be a text")
            return ""
        return value

    def integer(self, obj: Dict[str, Any], path: str, key: str, low: int, high: int) -> int:
        value = self.member(obj, path, key)
        if value is None:
            return 0
        if isinstance(value, bool) or not isinstance(value, int):
            self.problem(self.join(path, key), "must be a whole number")
            return 0
        if not low <= value <= high:
            self.problem(self.join(path, key), f"is {value}, outside {low} to {high}")
            return 0
        return int(value)

    def number_value(self, value: Any, path: str, holds: _Holds) -> float:
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            self.problem(path, "must be a number")
            return 0.0
        number = float(value)
        if not (math.isfinite(number) and holds[0](number)):
            shown = repr(number).removesuffix(".0")  # as the tool writes numbers in messages
            self.problem(path, f"is {shown}, outside what its record holds ({holds[1]})")
            return 0.0
        return number

    def number(self, obj: Dict[str, Any], path: str, key: str, holds: _Holds) -> float:
        value = self.member(obj, path, key)
        return 0.0 if value is None else self.number_value(value, self.join(path, key), holds)

    def numbers(self, obj: Dict[str, Any], path: str, key: str, count: int) -> List[float]:
        value = self.member(obj, path, key)
        at = self.join(path, key)
        if value is None:
            return [0.0] * count
        if not isinstance(value, list) or len(value) != count:
            self.problem(at, f"must be a list of {count} numbers")
            return [0.0] * count
        return [self.number_value(item, f"{at}[{index}]", _DECIMAL_TEXT) for index, item in enumerate(value)]

    def only_known(self, obj: Dict[str, Any], path: str, known: Tuple[str, ...]) -> None:
        for key in obj:
            if key not in known:
                self.problem(self.join(path, key), "is not an item of this format")


def _read_set(reader: _Reader, obj: Dict[str, Any], name: str) -> DataSetBackup:
    path = name
    data = DataSetBackup()
    known: Tuple[str, ...] = ("correctionDataIndex", "description", "descriptionHex", "correctionDay", "calibration",
                              "calibrationReference", "correctionValues", "correctionPoints", "gamma", "threshold")
    if name == "factory":
        known += ("dataIndex",)
        data.data_index = reader.integer(obj, path, "dataIndex", 0, 2)
    reader.only_known(obj, path, known)
    data.correction_data_index = reader.integer(obj, path, "correctionDataIndex", 0, 3)

    if ("description" in obj) == ("descriptionHex" in obj):
        reader.problem(f"{path}.description", 'must be given once, as "description" or as "descriptionHex"')
    elif "description" in obj:
        encoded = reader.text(obj, path, "description").encode("utf-8")
        if len(encoded) > 16:
            reader.problem(f"{path}.description", f"has {len(encoded)} bytes, more than the 16 it holds")
        data.description = encoded[:16].ljust(16, b"\0")
    else:
        hex_text = reader.text(obj, path, "descriptionHex")
        try:
            if len(hex_text) != 32:
                raise ValueError(hex_text)
            data.description = bytes.fromhex(hex_text)
        except ValueError:
            reader.problem(f"{path}.descriptionHex", "must be 32 hexadecimal digits (16 bytes)")

    day = reader.object(obj, path, "correctionDay")
    if day is not None:
        at = f"{path}.correctionDay"
        reader.only_known(day, at, ("year", "month", "day"))
        data.correction_day = CorrectionDay(reader.integer(day, at, "year", 0, _LARGEST_YEAR),
                                            reader.integer(day, at, "month", 0, _LARGEST_MONTH),
                                            reader.integer(day, at, "day", 0, _LARGEST_DAY))
    calibration = reader.object(obj, path, "calibration")
    if calibration is not None:
        at = f"{path}.calibration"
        reader.only_known(calibration, at, ("targetBrightness", "targetTemperature", "type", "values"))
        data.target_brightness = reader.number(calibration, at, "targetBrightness", _HUNDREDTHS)
        data.target_temperature = reader.number(calibration, at, "targetTemperature", _HUNDREDTHS)
        data.calib_type = reader.integer(calibration, at, "type", 0, CalibType.OTHER)
        data.calib_values = reader.numbers(calibration, at, "values", 24)
    reference = reader.object(obj, path, "calibrationReference")
    if reference is not None:
        at = f"{path}.calibrationReference"
        reader.only_known(reference, at, ("referenceXyz", "xyzCounts"))
        data.ref_xyz_for_calib = reader.numbers(reference, at, "referenceXyz", 15)
        data.xyz_counts_for_calib = reader.numbers(reference, at, "xyzCounts", 15)
    data.correction_values = reader.numbers(obj, path, "correctionValues", 54)
    points = reader.object(obj, path, "correctionPoints")
    if points is not None:
        at = f"{path}.correctionPoints"
        reader.only_known(points, at, ("values", "valuesWithXyz", "referenceXyz", "rgb"))
        data.point_values_with_rgb = reader.numbers(points, at, "values", 9)
        data.point_values_with_xyz = list(data.point_values_with_rgb)
        if "valuesWithXyz" in points:
            data.point_values_with_xyz = reader.numbers(points, at, "valuesWithXyz", 9)
        data.ref_xyz_for_correction = reader.numbers(points, at, "referenceXyz", 27)
        data.rgb_for_correction = reader.numbers(points, at, "rgb", 27)
    data.gamma = reader.number(obj, path, "gamma", _TENTHS)
    data.threshold = reader.number(obj, path, "threshold", _HUNDREDTHS)
    return data


def parse(text: str, source: str = "the text") -> Backup:
    """The Backup in a file's text, validated in full as the tool does (source names it in messages).

    Raises BackupFileError listing every problem: not JSON, another format or version, an item
    missing, of the wrong type, unknown, or outside what its record holds.
    """
    try:
        document = json.loads(text)
    except ValueError as error:
        raise BackupFileError(f"{source} is not valid JSON (truncated or damaged?): {error}") from None
    if not isinstance(document, dict) or document.get("format") != FORMAT:
        raise BackupFileError(f'{source} is not a data-set file ("format" must be "{FORMAT}")')
    version = document.get("version")
    if type(version) is not int or version != VERSION:
        raise BackupFileError(f"{source} has format version {json.dumps(version)}; "
                              f"this binding reads version {VERSION} only")
    reader = _Reader()
    reader.only_known(document, "", ("format", "version", "unit", "takenAt", "factory", "user"))
    unit = reader.object(document, "", "unit")
    info = UnitInfo("", "", "")
    if unit is not None:
        info = UnitInfo(reader.text(unit, "unit", "model"), reader.text(unit, "unit", "serial"),
                        reader.text(unit, "unit", "firmware"))
    taken_at = reader.text(document, "", "takenAt")
    sets = {}
    for name in SET_NAMES:
        found = reader.object(document, "", name)
        sets[name] = _read_set(reader, found, name) if found is not None else DataSetBackup()
    if reader.problems:
        raise BackupFileError(f"{source} is not a valid data-set file; nothing was written:\n  "
                              + "\n  ".join(reader.problems), reader.problems)
    return Backup(info, taken_at, sets["factory"], sets["user"])


def _set_json(data: DataSetBackup) -> Dict[str, Any]:
    out: Dict[str, Any] = {}
    if data.data_index is not None:
        out["dataIndex"] = data.data_index
    out["correctionDataIndex"] = data.correction_data_index
    text = data.description_text
    if text is not None:
        out["description"] = text
    else:
        out["descriptionHex"] = data.description.hex()
    year, month, day = data.correction_day
    out["correctionDay"] = {"day": day, "month": month, "year": year}
    out["calibration"] = {"targetBrightness": float(data.target_brightness),
                          "targetTemperature": float(data.target_temperature),
                          "type": int(data.calib_type), "values": [float(v) for v in data.calib_values]}
    out["calibrationReference"] = {"referenceXyz": [float(v) for v in data.ref_xyz_for_calib],
                                   "xyzCounts": [float(v) for v in data.xyz_counts_for_calib]}
    out["correctionValues"] = [float(v) for v in data.correction_values]
    points: Dict[str, Any] = {"referenceXyz": [float(v) for v in data.ref_xyz_for_correction],
                              "rgb": [float(v) for v in data.rgb_for_correction],
                              "values": [float(v) for v in data.point_values_with_rgb]}
    if list(data.point_values_with_xyz) != list(data.point_values_with_rgb):
        points["valuesWithXyz"] = [float(v) for v in data.point_values_with_xyz]
    out["correctionPoints"] = dict(sorted(points.items()))
    out["gamma"] = float(data.gamma)
    out["threshold"] = float(data.threshold)
    return dict(sorted(out.items()))  # the tool writes a set's items in the order of their names


def to_text(backup: Backup) -> str:
    """The file's text: its JSON with the header first, indented by two, ending in a newline."""
    document = {
        "format": FORMAT, "version": VERSION,
        "unit": {"firmware": backup.unit.firmware, "model": backup.unit.model, "serial": backup.unit.serial},
        "takenAt": backup.taken_at, "factory": _set_json(backup.factory), "user": _set_json(backup.user),
    }
    return json.dumps(document, indent=2, ensure_ascii=False) + "\n"


def load(path: PathLike) -> Backup:
    """Reads and validates the file at path. OSError when it cannot be read; BackupFileError when
    it is larger than 1 MiB or no valid data-set file."""
    with open(path, "rb") as file:
        raw = file.read(LARGEST_FILE + 1)
    if len(raw) > LARGEST_FILE:
        raise BackupFileError(f"{os.fspath(path)} is larger than {LARGEST_FILE} bytes, far above any data-set file")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        raise BackupFileError(f"{os.fspath(path)} is not valid JSON (truncated or damaged?): not UTF-8") from None
    return parse(text, os.fspath(path))


def dump(backup: Backup, path: PathLike) -> None:
    """Writes the file at path at once or not at all (a temporary file beside it, then renamed),
    replacing one that is there. OSError when it cannot be written."""
    target = os.fspath(path)
    folder = os.path.dirname(os.path.abspath(target))
    temporary = os.path.join(folder, f".vrdx4-dataset-{os.getpid()}-{secrets.token_hex(6)}.tmp")
    # Made as an ordinary new file (the umask applies), written whole, then renamed over path.
    handle = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666)
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as file:
            file.write(to_text(backup))
        os.replace(temporary, target)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


# ---- the unit ------------------------------------------------------------------------------------

def _set_word(name: str) -> str:
    if name not in SET_NAMES:
        raise ValueError(f"data set must be 'factory' or 'user', not {name!r}")
    return name.capitalize()


def _command(set_name: str, get: bool, item: str) -> str:
    return f"VRDX4C_{'Get' if get else 'Set'}ColorSensor{_set_word(set_name)}{item}"


def _calibration_of(unit: Unit, set_name: str) -> Tuple[float, float, int, List[float]]:
    """Target brightness, temperature, type and values of a set as the unit holds them now."""
    function = _command(set_name, True, "CalibData")
    outputs = [_new(function, name) for name in ("targetBright", "targetTemp", "calibType")]
    values = _new(function, "calibValues")
    unit._call(function, *outputs, values)
    return outputs[0].value, outputs[1].value, outputs[2].value, list(values)


def read_data_set(unit: Unit, set_name: str) -> DataSetBackup:
    """Every item of the data set set_name ("factory" or "user"), read by its device command.
    Raises the VRDX4Error of a failed read."""
    data = DataSetBackup()
    if set_name == "factory":
        index = _new("VRDX4C_GetColorSensorFactoryDataIndex", "index")
        unit._call("VRDX4C_GetColorSensorFactoryDataIndex", index)
        data.data_index = int(index.value)
    function = _command(set_name, True, "CorrectionDataIndex")
    index16 = _new(function, "index")
    unit._call(function, index16)
    data.correction_data_index = int(index16.value)
    function = _command(set_name, True, "DataDesc")
    description = _new(function, "description")
    unit._call(function, description)
    data.description = bytes(description.raw)[:16]
    function = _command(set_name, True, "DataCorrectDay")
    day = [_new(function, name) for name in ("year", "month", "day")]
    unit._call(function, *day)
    data.correction_day = CorrectionDay(*(part.value for part in day))
    (data.target_brightness, data.target_temperature, data.calib_type,
     data.calib_values) = _calibration_of(unit, set_name)
    calib_reference = _native.CalibReference()
    unit._call(_command(set_name, True, "RefXYZForCalib"), calib_reference)
    data.ref_xyz_for_calib = list(calib_reference.refXyzForCalib)
    calib_reference = _native.CalibReference()
    unit._call(_command(set_name, True, "XYZCountForCalib"), calib_reference)
    data.xyz_counts_for_calib = list(calib_reference.xyzCountForCalib)
    function = _command(set_name, True, "CorrecttionData")
    values = _new(function, "correctionValues")
    unit._call(function, values)
    data.correction_values = list(values)
    for item, points_field, reference_field in (
            ("RefXYZForCorrectionData", "point_values_with_xyz", "refXyzForCorrection"),
            ("RGBForCorrectionData", "point_values_with_rgb", "rgbForCorrection")):
        function = _command(set_name, True, item)
        points = _new(function, "pointValues")
        reference = _native.CorrectionReference()
        unit._call(function, points, reference)
        setattr(data, points_field, list(points))
        if reference_field == "refXyzForCorrection":
            data.ref_xyz_for_correction = list(reference.refXyzForCorrection)
        else:
            data.rgb_for_correction = list(reference.rgbForCorrection)
    for item, name, attribute in (("GammaForCorrectionData", "gammaForCorrection", "gamma"),
                                  ("ThresholdForCorrection", "thresholdForCorrection", "threshold")):
        function = _command(set_name, True, item)
        value = _new(function, name)
        unit._call(function, value)
        setattr(data, attribute, float(value.value))
    return data


def _check_day(set_name: str, day: CorrectionDay) -> None:
    if tuple(day) == (0, 0, 0):
        return  # a set never corrected
    try:
        datetime.date(*day)
    except ValueError:
        raise ValueError(f"the {set_name} correction day {day.year:04d}-{day.month:02d}-{day.day:02d} is not a "
                         "calendar date; nothing was written") from None


def _calibration_is_held(unit: Unit, set_name: str, data: DataSetBackup) -> bool:
    """For calibration type 2, which cannot be written: whether the unit holds it already (else ValueError)."""
    if data.calib_type != CalibType.OTHER:
        return False
    held = _calibration_of(unit, set_name)
    if held != (data.target_brightness, data.target_temperature, data.calib_type, list(data.calib_values)):
        raise ValueError(f"the {set_name} calibration data has calibration type 2 (an unknown stored type): "
                         "type-2 calibration data cannot be written to the unit, and the unit holds other "
                         "calibration data; nothing was written")
    return True


def _write_items(unit: Unit, set_name: str, data: DataSetBackup, calibration_held: bool) -> None:
    if set_name == "factory":
        unit._call("VRDX4C_SetColorSensorFactoryDataIndex", data.data_index or 0)
    unit._call(_command(set_name, False, "CorrectionDataIndex"), data.correction_data_index)
    unit._call(_command(set_name, False, "DataDesc"), bytes(data.description).ljust(16, b"\0")[:16])
    unit._call(_command(set_name, False, "DataCorrectDay"), *data.correction_day)
    if not calibration_held:
        function = _command(set_name, False, "CalibData")
        unit._call(function, data.target_brightness, data.target_temperature, int(data.calib_type),
                   _new(function, "calibValues", *data.calib_values))
    calib_reference = _native.CalibReference((ctypes.c_double * 15)(*data.ref_xyz_for_calib),
                                             (ctypes.c_double * 15)(*data.xyz_counts_for_calib))
    unit._call(_command(set_name, False, "RefXYZForCalib"), calib_reference)
    unit._call(_command(set_name, False, "XYZCountForCalib"), calib_reference)
    function = _command(set_name, False, "CorrecttionData")
    unit._call(function, _new(function, "correctionValues", *data.correction_values))
    reference = _native.CorrectionReference((ctypes.c_double * 27)(*data.ref_xyz_for_correction),
                                            (ctypes.c_double * 27)(*data.rgb_for_correction))
    for item, points in (("RefXYZForCorrectionData", data.point_values_with_xyz),
                         ("RGBForCorrectionData", data.point_values_with_rgb)):
        function = _command(set_name, False, item)
        unit._call(function, _new(function, "pointValues", *points), reference)
    unit._call(_command(set_name, False, "GammaForCorrectionData"), data.gamma)
    unit._call(_command(set_name, False, "ThresholdForCorrection"), data.threshold)


def _validated(set_name: str, data: DataSetBackup) -> DataSetBackup:
    """The set as parse() would give it from its own text: ValueError/BackupFileError for items the
    records cannot hold, before anything is sent."""
    document = json.loads(json.dumps(_set_json(data)))
    reader = _Reader()
    checked = _read_set(reader, document, set_name)
    if reader.problems:
        raise BackupFileError(f"the {set_name} data set is not valid; nothing was written:\n  "
                              + "\n  ".join(reader.problems), reader.problems)
    _check_day(set_name, checked.correction_day)
    return checked


def write_data_set(unit: Unit, set_name: str, data: DataSetBackup) -> None:
    """Writes every item of data to the data set set_name ("factory" or "user") by device commands.

    Calibration type 2 is compared with the unit first: equal, it is skipped; different,
    ValueError with nothing written. Needs control (NoControlError, nothing written); the factory
    set needs sensor mode 1 (NotAvailableError). BackupFileError/ValueError for items out of range.
    """
    checked = _validated(set_name, data)
    _write_items(unit, set_name, checked, _calibration_is_held(unit, set_name, checked))


def take(unit: Unit) -> Backup:
    """Both data sets of the unit, with its identity and the time now (UTC), as a Backup."""
    identity = unit.identity()
    taken_at = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    return Backup(UnitInfo(identity.model_name, identity.serial_number, str(identity.firmware)), taken_at,
                  read_data_set(unit, "factory"), read_data_set(unit, "user"))


def save(unit: Unit, path: PathLike) -> Backup:
    """Reads both data sets of the unit and writes them to the file at path (as
    `vrdx4ctl dataset export` does); returns what was written. Needs no control."""
    backup = take(unit)
    dump(backup, path)
    return backup


def restore(unit: Unit, path: PathLike, *, factory: bool = False) -> Backup:
    """Writes the user data set of the file at path to the unit, and its factory set too with
    factory=True (as `vrdx4ctl dataset import [--factory]`); returns the file's Backup.

    Everything is checked before anything is written: the file (BackupFileError), the correction
    days, and calibration type 2 against the unit (ValueError). Needs control held by this
    process (NoControlError); the factory set needs sensor mode 1 (NotAvailableError). A file of
    another unit is written all the same. A write that fails part-way leaves the items written so
    far; restoring again finishes it.
    """
    backup = load(path)
    names = (["factory"] if factory else []) + ["user"]
    sets = {name: _validated(name, getattr(backup, name)) for name in names}
    held = {name: _calibration_is_held(unit, name, sets[name]) for name in names}
    for name in names:
        _write_items(unit, name, sets[name], held[name])
    return backup


__all__ = [
    "FORMAT", "VERSION", "LARGEST_FILE", "SET_NAMES", "BackupFileError", "UnitInfo", "DataSetBackup", "Backup",
    "parse", "to_text", "load", "dump", "read_data_set", "write_data_set", "take", "save", "restore",
]
