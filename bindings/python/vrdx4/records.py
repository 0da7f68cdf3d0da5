"""What the unit reports and stores: measurements as named tuples, data set records as dataclasses.

The records a read returns (CalibrationData, CorrectionData) have every field set; the records a
write takes (CalibrationUpdate, CorrectionUpdate) may leave items out.
"""
from __future__ import annotations

import enum
from dataclasses import dataclass, field
from typing import List, NamedTuple, Optional, Sequence


class Search(enum.IntEnum):
    """Where find() looks."""

    ALL = 0  # the monitor channel, then serial ports 0 to 4
    MONITOR = 1
    SERIAL = 2


class Transport(enum.IntEnum):
    """How the library reaches a unit."""

    MONITOR = 1
    SERIAL = 2
    NONE = 3  # the handle names no unit


class DeviceKind(enum.Enum):
    """What a monitor-attached device is."""

    UNIT = "unit"  # a "Vardo Orbit Probe Mk-II"
    TQ580 = "tq580"


class Sensor(enum.Enum):
    """The two illuminance sensors."""

    FRONT = "front"
    UPPER = "upper"


class FrontRange(enum.IntEnum):
    """Measuring range of the front illuminance sensor."""

    LOW = 0
    FULL = 1


class Level(enum.IntEnum):
    """Level of an illuminance correction point."""

    LOW = 0
    MIDDLE = 1
    HIGH = 2


class PresenceCorrectionKind(enum.IntEnum):
    """Which of the presence sensor's two correction records."""

    SHORT = 0
    LONG = 1


class ArmStatus(enum.IntEnum):
    """Position of the colour sensor's arm."""

    CLOSED = 0
    OPEN = 1
    UNKNOWN = 0xFFFF  # any other reply of the unit


class DataSet(enum.IntEnum):
    """The data set that select_data_set() chooses; the data set calls work on it."""

    FACTORY = 0
    USER = 3


class CalibType(enum.IntEnum):
    """Calibration type of a data set; OTHER (2) is what a new unit's user set reports."""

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
        """The version as text, e.g. "1.0.0.9"."""
        return ".".join(str(part) for part in self)


class FirmwareVersion(NamedTuple):
    """The unit's two firmware version numbers, as it reports them."""

    first: int
    second: int

    def __str__(self) -> str:
        """The version as the tool shows it, e.g. "0001.0009"."""
        return f"{self.first:04X}.{self.second:04X}"


class Identity(NamedTuple):
    """Serial number, model name and firmware version of a unit."""

    serial_number: str
    model_name: str
    firmware: FirmwareVersion


class LastCommand(NamedTuple):
    """The unit's status of the last command it received."""

    code: int
    completed: bool
    succeeded: bool


class XYZ(NamedTuple):
    """Tristimulus values X, Y, Z (cd/m² for a measurement; counts for the count reads)."""

    x: float
    y: float
    z: float


class RGB(NamedTuple):
    """The colour sensor's red, green and blue readings."""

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
    """One correction point of an illuminance sensor: lux (lx) and the voltage reading (0 to 1023)."""

    lux: float
    volt: int


class PresenceCorrection(NamedTuple):
    """A presence sensor correction record: first 0 to 65535, second 0 to 1023."""

    first: int
    second: int


class DataSetIndex(NamedTuple):
    """data_index: 0, 1 or 2 for the factory set with that factory data index, 3 for the user set."""

    data_index: int
    correction_data_index: int


class CorrectionDay(NamedTuple):
    """The day a data set was corrected; a write needs a real calendar day of year 1 to 3000."""

    year: int
    month: int
    day: int


class TargetBrightnessAndTemperature(NamedTuple):
    """Target brightness (cd/m²), colour temperature (K) and calibration type of a data set."""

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
    """The 15 reference XYZ values (cd/m²) and the 15 XYZ counts that belong to the calibration."""

    ref_xyz: List[float] = field(default_factory=lambda: [0.0] * 15)
    xyz_counts: List[float] = field(default_factory=lambda: [0.0] * 15)


@dataclass
class CalibrationData:
    """The calibration record of a data set as read: targets, type, 24 values and the reference.

    target_brightness in cd/m², target_temperature in K (each kept in hundredths). A record read
    from the unit can be written back as it is, also one of CalibType.OTHER (see write_calibration).
    """

    target_brightness: float
    target_temperature: float
    calib_type: CalibType
    values: List[float]
    reference: CalibrationReference = field(default_factory=CalibrationReference)


@dataclass
class CalibrationUpdate:
    """A calibration record to write: as CalibrationData, but calib_type 0 or 1 (or an int of
    those) and a reference that may be left out: None leaves the item as the unit has it."""

    target_brightness: float
    target_temperature: float
    calib_type: int
    values: Sequence[float]
    reference: Optional[CalibrationReference] = None


@dataclass
class CorrectionData:
    """The five correction items of a data set as read, every one of them set.

    values: 54 numbers, two blocks of nine triples; point_values: 9, one per correction point;
    ref_xyz (cd/m²) and rgb: nine triples each (27 numbers); gamma kept in tenths, threshold in
    hundredths.
    """

    values: List[float]
    point_values: List[float]
    ref_xyz: List[float]
    rgb: List[float]
    gamma: float
    threshold: float


@dataclass
class CorrectionUpdate:
    """Correction items to write, each as in CorrectionData; None leaves the item as the unit has it.

    point_values, ref_xyz and rgb travel together: give all three or none. A gamma or threshold of
    0.0 is written.
    """

    values: Optional[Sequence[float]] = None
    point_values: Optional[Sequence[float]] = None
    ref_xyz: Optional[Sequence[float]] = None
    rgb: Optional[Sequence[float]] = None
    gamma: Optional[float] = None
    threshold: Optional[float] = None


@dataclass
class CurrentCalibration:
    """The calibration that the unit currently uses: its type and 24 values."""

    calib_type: CalibType
    values: List[float]
