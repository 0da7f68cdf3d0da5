"""What the unit reports and stores: measurements as named tuples, data set records as dataclasses."""
from __future__ import annotations

import enum
from dataclasses import dataclass, field
from typing import List, NamedTuple, Optional


class Search(enum.IntEnum):
    """Where find() looks."""

    ALL = 0  # the monitor channel, then serial ports 0 to 4
    MONITOR = 1
    SERIAL = 2


class Transport(enum.IntEnum):
    MONITOR = 1
    SERIAL = 2
    NONE = 3  # the handle names no unit


class DeviceKind(enum.Enum):
    UNIT = "unit"  # a "Vardo Orbit Probe Mk-II"
    TQ580 = "tq580"


class Sensor(enum.Enum):
    """The two illuminance sensors."""

    FRONT = "front"
    UPPER = "upper"


class FrontRange(enum.IntEnum):
    LOW = 0
    FULL = 1


class Level(enum.IntEnum):
    """Level of an illuminance correction point."""

    LOW = 0
    MIDDLE = 1
    HIGH = 2


class PresenceCorrectionKind(enum.IntEnum):
    SHORT = 0
    LONG = 1


class ArmStatus(enum.IntEnum):
    CLOSED = 0
    OPEN = 1
    UNKNOWN = 0xFFFF  # any other reply of the unit


class DataSet(enum.IntEnum):
    """The data set that select_data_set() chooses; the data set calls work on it."""

    FACTORY = 0
    USER = 3


class CalibType(enum.IntEnum):
    TYPE_0 = 0
    TYPE_1 = 1
    OTHER = 2  # read only: a stored type other than the two known ones


class Version(NamedTuple):
    """The library's version, one byte per component."""

    major: int
    minor: int
    patch: int
    build: int

    def __str__(self) -> str:
        return ".".join(str(part) for part in self)


class FirmwareVersion(NamedTuple):
    """The unit's two firmware version numbers, as it reports them."""

    first: int
    second: int

    def __str__(self) -> str:
        return f"{self.first:04X}.{self.second:04X}"


class Identity(NamedTuple):
    serial_number: str
    model_name: str
    firmware: FirmwareVersion


class LastCommand(NamedTuple):
    """The unit's status of the last command it received."""

    code: int
    completed: bool
    succeeded: bool


class XYZ(NamedTuple):
    x: float
    y: float
    z: float


class RGB(NamedTuple):
    r: float
    g: float
    b: float


class Gain(NamedTuple):
    """Gain mode and the three gain flags, each 0 or 1."""

    mode: int
    flag1: int
    flag2: int
    flag3: int


class IlluminanceCorrection(NamedTuple):
    """One correction point of an illuminance sensor."""

    lux: float
    volt: int


class PresenceCorrection(NamedTuple):
    first: int
    second: int


class DataSetIndex(NamedTuple):
    """data_index: 0, 1 or 2 for the factory set with that factory data index, 3 for the user set."""

    data_index: int
    correction_data_index: int


class CorrectionDay(NamedTuple):
    year: int
    month: int
    day: int


class TargetBrightnessAndTemperature(NamedTuple):
    brightness: float
    temperature: float
    calib_type: CalibType


@dataclass
class DataSetInfo:
    """Description (up to 16 characters) and correction day of the selected data set."""

    description: str
    correction_day: CorrectionDay


@dataclass
class CalibrationReference:
    """The 15 reference XYZ values and the 15 XYZ counts that belong to the calibration."""

    ref_xyz: List[float] = field(default_factory=lambda: [0.0] * 15)
    xyz_counts: List[float] = field(default_factory=lambda: [0.0] * 15)


@dataclass
class CalibrationData:
    """The calibration record of a data set: targets, type, 24 values and the reference data.

    reference None, when writing, leaves the stored reference as it is.
    """

    target_brightness: float
    target_temperature: float
    calib_type: CalibType
    values: List[float]
    reference: Optional[CalibrationReference] = None


@dataclass
class CorrectionData:
    """The five correction items of a data set.

    values: 54 numbers, two blocks of nine triples; point_values: 9, one per correction point;
    ref_xyz and rgb: nine triples each (27 numbers). When writing, an item that is None is left
    as stored, and so is a gamma or threshold of 0.0: the library skips those.
    """

    values: Optional[List[float]] = None
    point_values: Optional[List[float]] = None
    ref_xyz: Optional[List[float]] = None
    rgb: Optional[List[float]] = None
    gamma: Optional[float] = None
    threshold: Optional[float] = None


@dataclass
class CurrentCalibration:
    """The calibration that the unit currently uses."""

    calib_type: CalibType
    values: List[float]
