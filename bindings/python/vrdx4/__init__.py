"""Python binding of libVRDX4, the control library of the "Vardo Orbit Probe Mk-II" sensor unit.

    import vrdx4

    unit = vrdx4.find(vrdx4.Search.MONITOR)[0]
    with unit.control():
        print(unit.identity(), unit.measure_xyz())

High level: find() and register() give Unit objects; every failing result raises a VRDX4Error
subclass named after its code. Low level: native() gives the library itself, loaded with ctypes,
with argtypes and restype set on all of its exports (see vrdx4._native for the declarations).
"""
from __future__ import annotations

import ctypes
from typing import Optional

from . import _library, _native
from ._library import ENVIRONMENT_VARIABLE, LibraryNotFoundError
from ._native import CalibReference, CorrectionReference
from .errors import (
    AlreadyError, BusyError, ControlHeldError, FailError, HandleError, MonitorTransferError, NoControlError,
    NotAvailableError, ParamError, StaleUnitError, VRDX4Error, check, error_for,
)
from .records import (
    ArmStatus, CalibrationData, CalibrationReference, CalibrationUpdate, CalibType, CorrectionData, CorrectionDay,
    CorrectionUpdate,
    CurrentCalibration, DataSet, DataSetIndex, DataSetInfo, DeviceKind, FirmwareVersion, FrontRange,
    Gain, Identity, IlluminanceCorrection, LastCommand, Level, PresenceCorrection,
    PresenceCorrectionKind, RGB, Search, Sensor, TargetBrightnessAndTemperature, Transport, Version,
    XYZ,
)
from .unit import Unit, Units, find, library_version, monitor_device_kind, register, registered_unit
from . import backup  # noqa: E402  (needs unit)

from ._version import __version__

EXPORTS = _native.EXPORTS
RESULT_CODES = _native.RESULT_CODES


def native(path: Optional[str] = None) -> ctypes.CDLL:
    """libVRDX4 with every export declared (a WinDLL on Windows); see _library.load()."""
    return _library.load(path)


__all__ = [
    "ENVIRONMENT_VARIABLE", "EXPORTS", "RESULT_CODES", "LibraryNotFoundError", "native",
    "CalibReference", "CorrectionReference",
    "VRDX4Error", "FailError", "ParamError", "AlreadyError", "NotAvailableError", "HandleError", "BusyError",
    "NoControlError", "MonitorTransferError", "StaleUnitError", "ControlHeldError", "check", "error_for",
    "backup", "Unit", "Units", "find", "register", "registered_unit", "monitor_device_kind", "library_version",
    "ArmStatus", "CalibrationData", "CalibrationReference", "CalibrationUpdate", "CalibType", "CorrectionData",
    "CorrectionDay", "CorrectionUpdate",
    "CurrentCalibration", "DataSet", "DataSetIndex", "DataSetInfo", "DeviceKind", "FirmwareVersion", "FrontRange",
    "Gain", "Identity", "IlluminanceCorrection", "LastCommand", "Level", "PresenceCorrection",
    "PresenceCorrectionKind", "RGB", "Search", "Sensor", "TargetBrightnessAndTemperature", "Transport", "Version",
    "XYZ",
]
