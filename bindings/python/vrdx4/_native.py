"""ctypes declarations of every libVRDX4 export, with the result codes and the two records.

Generated from include/VRDX4.h and bindings/result_codes.json by generate_native.py; do not edit.
After a change of either run
`/usr/bin/python3 bindings/python/generate_native.py`.

EXPORTS lists each export with its ordinal and arguments. An argument's direction is VALUE
(passed by value), IN (a const pointer: the library reads it) or OUT (the library writes it).
Arrays carry their size in their type, e.g. POINTER(c_char * 9).
"""
from __future__ import annotations

from ctypes import POINTER, Structure, c_char, c_char_p, c_double, c_int32, c_uint16, c_uint32
from typing import Any, NamedTuple, Optional

__all__ = [
    "Arg", "Export", "EXPORTS", "RESULT_CODES", "TEXT_FIELDS", "CalibReference", "CorrectionReference",
    "VALUE", "IN", "OUT", "ResultCode", "RESULT_TABLE", "OTHER_NEGATIVE",
]

# Result codes, as signed 32-bit values.
OK = 0  # 0x00000000
ERR_FAIL = -2147483648  # 0x80000000
ERR_PARAM = -2147483647  # 0x80000001
ERR_ALREADY = -2147483644  # 0x80000004
ERR_NOT_AVAILABLE = -2147483641  # 0x80000007
ERR_HANDLE = -2147483638  # 0x8000000A
ERR_BUSY = -2147483636  # 0x8000000C
ERR_NO_CONTROL = -2147483634  # 0x8000000E
RESULT_CODES: dict[str, int] = {
    "VRDX4_OK": 0,
    "VRDX4_ERR_FAIL": -2147483648,
    "VRDX4_ERR_PARAM": -2147483647,
    "VRDX4_ERR_ALREADY": -2147483644,
    "VRDX4_ERR_NOT_AVAILABLE": -2147483641,
    "VRDX4_ERR_HANDLE": -2147483638,
    "VRDX4_ERR_BUSY": -2147483636,
    "VRDX4_ERR_NO_CONTROL": -2147483634,
}


class ResultCode(NamedTuple):
    """The exception of a failing result, from bindings/result_codes.json."""

    name: str  # the header's name; "" for any other negative code
    value: Optional[int]
    python: str
    meaning: str
    advice: str


RESULT_TABLE: tuple[ResultCode, ...] = (
    ResultCode('VRDX4_ERR_FAIL', -2147483648, 'FailError',
               'the command failed: no reply, a refused or unconfirmed write, or an unknown device',
               'Check that the unit is connected and answering; a write also fails this way when control is not held.'),
    ResultCode('VRDX4_ERR_PARAM', -2147483647, 'ParamError',
               'the library refused an argument as out of range',
               "Check the argument against the range that the call's documentation gives."),
    ResultCode('VRDX4_ERR_ALREADY', -2147483644, 'AlreadyError',
               "already so: this process holds the unit's control, or the monitor device is registered already",
               'Use the control or the registration that is held already.'),
    ResultCode('VRDX4_ERR_NOT_AVAILABLE', -2147483641, 'NotAvailableError',
               'not available for this device, its transport or its sensor mode',
               'Switch the sensor mode or use a device and transport that offer the call.'),
    ResultCode('VRDX4_ERR_HANDLE', -2147483638, 'HandleError',
               'the device handle names no device',
               'Search again and use the units of the last search.'),
    ResultCode('VRDX4_ERR_BUSY', -2147483636, 'BusyError',
               'another call kept the unit busy for the whole wait (about 60 s)',
               'Let the other call on this unit end, then try again.'),
    ResultCode('VRDX4_ERR_NO_CONTROL', -2147483634, 'NoControlError',
               'control of the unit is not held, or the unit did not grant it',
               'Take control first (Python: with unit.control():, .NET: using (unit.TakeControl())); if another program holds it, force_release() / ForceRelease() frees the unit.'),
)
# Any other negative result: the monitor-control library's own transfer failure.
OTHER_NEGATIVE = ResultCode('', None, 'MonitorTransferError',
                            "the monitor channel's transfer failed; the code is the monitor-control library's own value",
                            "Check the monitor's connection; the code is the monitor-control library's own.")

# Results of VRDX4_GetCommunicationPath.
PATH_MONITOR = 1
PATH_SERIAL = 2
PATH_NONE = 3

# Longest text that each text input takes (the library sends at most this many characters).
TEXT_FIELDS: dict[str, int] = {
    "serialNumber": 8,
    "modelName": 32,
    "description": 16,
}


class CalibReference(Structure):
    """The record CalibReference: refXyzForCalib (15 doubles) and xyzCountForCalib (15 doubles)."""

    _fields_ = [
        ("refXyzForCalib", c_double * 15),
        ("xyzCountForCalib", c_double * 15),
    ]


class CorrectionReference(Structure):
    """The record CorrectionReference: refXyzForCorrection (27 doubles) and rgbForCorrection (27 doubles)."""

    _fields_ = [
        ("refXyzForCorrection", c_double * 27),
        ("rgbForCorrection", c_double * 27),
    ]


VALUE, IN, OUT = "value", "in", "out"


class Arg(NamedTuple):
    name: str
    ctype: Any
    direction: str


class Export(NamedTuple):
    name: str
    ordinal: int
    args: tuple[Arg, ...]


EXPORTS: tuple[Export, ...] = (
    Export("VRDX4_LibVersion", 100, ()),
    Export("VRDX4_GetCommunicationPath", 102, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetResultLastCommand", 1010, (
        Arg("handle", c_int32, VALUE),
        Arg("lastCommand", POINTER(c_uint16), OUT),
        Arg("completed", POINTER(c_int32), OUT),
        Arg("succeeded", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_Find", 101, (
        Arg("searchType", c_int32, VALUE),
    )),
    Export("VRDX4_GetControl", 103, (
        Arg("handle", c_int32, VALUE),
        Arg("pin", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_ReleaseControl", 104, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4_ForceRelease", 105, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4_GetSerialModel", 200, (
        Arg("handle", c_int32, VALUE),
        Arg("serialNumber", POINTER(c_char * 9), OUT),
        Arg("modelName", POINTER(c_char * 33), OUT),
    )),
    Export("VRDX4_GetFirmVersion", 201, (
        Arg("handle", c_int32, VALUE),
        Arg("first", POINTER(c_int32), OUT),
        Arg("second", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetSensorMode", 203, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", c_int32, VALUE),
    )),
    Export("VRDX4_GetSensorMode", 204, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetSerialModel", 205, (
        Arg("handle", c_int32, VALUE),
        Arg("serialNumber", c_char_p, IN),
        Arg("modelName", c_char_p, IN),
    )),
    Export("VRDX4C_GetModelName", 1000, (
        Arg("handle", c_int32, VALUE),
        Arg("modelName", POINTER(c_char * 33), OUT),
    )),
    Export("VRDX4C_SetModelName", 1001, (
        Arg("handle", c_int32, VALUE),
        Arg("modelName", c_char_p, IN),
    )),
    Export("VRDX4C_GetSerialNumber", 1002, (
        Arg("handle", c_int32, VALUE),
        Arg("serialNumber", POINTER(c_char * 9), OUT),
    )),
    Export("VRDX4C_SetSerialNumber", 1003, (
        Arg("handle", c_int32, VALUE),
        Arg("serialNumber", c_char_p, IN),
    )),
    Export("VRDX4C_GetFirmVersion", 1004, (
        Arg("handle", c_int32, VALUE),
        Arg("first", POINTER(c_int32), OUT),
        Arg("second", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_AquireControlPIN", 1011, (
        Arg("handle", c_int32, VALUE),
        Arg("pin", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_ReturnControlPIN", 1012, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_ForceResetControlPIN", 1013, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetSensorMode", 1200, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetSensorMode", 1201, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", c_int32, VALUE),
    )),
    Export("VRDX4_GetHandleIndex", 2000, (
        Arg("monitorDeviceHandle", c_int32, VALUE),
    )),
    Export("VRDX4_ValidHandle", 2001, (
        Arg("monitorDeviceHandle", c_int32, VALUE),
    )),
    Export("VRDX4_ValidVRDX4Handle", 2002, (
        Arg("monitorDeviceHandle", c_int32, VALUE),
    )),
    Export("VRDX4_ValidTQ580Handle", 2003, (
        Arg("monitorDeviceHandle", c_int32, VALUE),
    )),
    Export("VRDX4_RegisterHandle", 2004, (
        Arg("monitorDeviceHandle", c_int32, VALUE),
    )),
    Export("VRDX4_Reset", 202, (
        Arg("handle", c_int32, VALUE),
        Arg("target", c_int32, VALUE),
    )),
    Export("VRDX4_MeasureFrontIlluminanceByLux", 300, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
    )),
    Export("VRDX4_MeasureUpperIlluminanceByLux", 301, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
    )),
    Export("VRDX4_MeasureFrontIlluminanceByVolt", 302, (
        Arg("handle", c_int32, VALUE),
        Arg("volt", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4_MeasureUpperIlluminanceByVolt", 303, (
        Arg("handle", c_int32, VALUE),
        Arg("volt", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4_SetFrontIlluminanceSensorCorrection", 304, (
        Arg("handle", c_int32, VALUE),
        Arg("range", c_int32, VALUE),
        Arg("level", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4_GetFrontIlluminanceSensorCorrection", 305, (
        Arg("handle", c_int32, VALUE),
        Arg("range", c_int32, VALUE),
        Arg("level", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4_SetUpperIlluminanceSensorCorrection", 306, (
        Arg("handle", c_int32, VALUE),
        Arg("level", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4_GetUpperIlluminanceSensorCorrection", 307, (
        Arg("handle", c_int32, VALUE),
        Arg("level", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4_SetFrontIlluminanceSensorRange", 308, (
        Arg("handle", c_int32, VALUE),
        Arg("range", c_int32, VALUE),
    )),
    Export("VRDX4_GetFrontIlluminanceSensorRange", 309, (
        Arg("handle", c_int32, VALUE),
        Arg("range", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetHumanDetectOnOff", 400, (
        Arg("handle", c_int32, VALUE),
        Arg("flag", c_int32, VALUE),
    )),
    Export("VRDX4_GetHumanDetectOnOff", 401, (
        Arg("handle", c_int32, VALUE),
        Arg("flag", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetHumanDetectMode", 402, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", c_int32, VALUE),
    )),
    Export("VRDX4_GetHumanDetectMode", 403, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_GetHumanDetectStatus", 404, (
        Arg("handle", c_int32, VALUE),
        Arg("status", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_MeasureHumanDetectVolt", 405, (
        Arg("handle", c_int32, VALUE),
        Arg("volt", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4_MeasureHumanDetectDistance", 406, (
        Arg("handle", c_int32, VALUE),
        Arg("distance", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4_SetHumanDetectCorrectionData", 407, (
        Arg("handle", c_int32, VALUE),
        Arg("kind", c_int32, VALUE),
        Arg("first", c_uint32, VALUE),
        Arg("second", c_uint32, VALUE),
    )),
    Export("VRDX4_GetHumanDetectCorrectionData", 408, (
        Arg("handle", c_int32, VALUE),
        Arg("kind", c_int32, VALUE),
        Arg("first", POINTER(c_uint32), OUT),
        Arg("second", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4C_EachReset", 1005, (
        Arg("handle", c_int32, VALUE),
        Arg("target", c_int32, VALUE),
    )),
    Export("VRDX4C_GetEEPROMAddress", 1006, (
        Arg("handle", c_int32, VALUE),
        Arg("address", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetEEPROMAddress", 1007, (
        Arg("handle", c_int32, VALUE),
        Arg("address", c_uint16, VALUE),
    )),
    Export("VRDX4C_GetEEPROMData", 1008, (
        Arg("handle", c_int32, VALUE),
        Arg("data", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetEEPROMData", 1009, (
        Arg("handle", c_int32, VALUE),
        Arg("data", c_uint16, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceSensorRange", 1014, (
        Arg("handle", c_int32, VALUE),
        Arg("range", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetFrontIlluminanceSensorRange", 1015, (
        Arg("handle", c_int32, VALUE),
        Arg("range", c_int32, VALUE),
    )),
    Export("VRDX4C_StartFrontIlluminanceMeasureLux", 1016, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceResultLux", 1017, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_StartUpperIlluminanceMeasureLux", 1018, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetUpperIlluminanceResultLux", 1019, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_StartFrontIlluminanceMeasureVolt", 1020, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceResultVolt", 1021, (
        Arg("handle", c_int32, VALUE),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_StartUpperIlluminanceMeasureVolt", 1022, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetUpperIlluminanceResultVolt", 1023, (
        Arg("handle", c_int32, VALUE),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_GetHumanDetectOnOff", 1024, (
        Arg("handle", c_int32, VALUE),
        Arg("flag", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetHumanDetectOnOff", 1025, (
        Arg("handle", c_int32, VALUE),
        Arg("flag", c_int32, VALUE),
    )),
    Export("VRDX4C_GetHumanDetectStatus", 1026, (
        Arg("handle", c_int32, VALUE),
        Arg("status", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_GetHumanDetectMode", 1027, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetHumanDetectMode", 1028, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", c_int32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceSensorCorrectionLowLow", 1202, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow", 1203, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceSensorCorrectionLowMiddle", 1204, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetFrontIlluminanceSensorCorrectionLowMiddle", 1205, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceSensorCorrectionLowHigh", 1206, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetFrontIlluminanceSensorCorrectionLowHigh", 1207, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceSensorCorrectionFullLow", 1208, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetFrontIlluminanceSensorCorrectionFullLow", 1209, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceSensorCorrectionFullMiddle", 1210, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetFrontIlluminanceSensorCorrectionFullMiddle", 1211, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh", 1212, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetFrontIlluminanceSensorCorrectionFullHigh", 1213, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetUpperIlluminanceSensorCorrectionLow", 1214, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetUpperIlluminanceSensorCorrectionLow", 1215, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle", 1216, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle", 1217, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetUpperIlluminanceSensorCorrectionHigh", 1218, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", POINTER(c_double), OUT),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetUpperIlluminanceSensorCorrectionHigh", 1219, (
        Arg("handle", c_int32, VALUE),
        Arg("lux", c_double, VALUE),
        Arg("volt", c_uint32, VALUE),
    )),
    Export("VRDX4C_GetHumanDetectCorrectionShort", 1220, (
        Arg("handle", c_int32, VALUE),
        Arg("first", POINTER(c_uint16), OUT),
        Arg("second", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetHumanDetectCorrectionShort", 1221, (
        Arg("handle", c_int32, VALUE),
        Arg("first", c_uint16, VALUE),
        Arg("second", c_uint16, VALUE),
    )),
    Export("VRDX4C_GetHumanDetectCorrectionLong", 1222, (
        Arg("handle", c_int32, VALUE),
        Arg("first", POINTER(c_uint16), OUT),
        Arg("second", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetHumanDetectCorrectionLong", 1223, (
        Arg("handle", c_int32, VALUE),
        Arg("first", c_uint16, VALUE),
        Arg("second", c_uint16, VALUE),
    )),
    Export("VRDX4C_StartHumanDetectMeasureVolt", 1224, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetHumanDetectResultVolt", 1225, (
        Arg("handle", c_int32, VALUE),
        Arg("volt", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_StartHumanDetectMeasureDistance", 1226, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetHumanDetectResultDistance", 1227, (
        Arg("handle", c_int32, VALUE),
        Arg("distance", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4_GetColorSensorSerial", 500, (
        Arg("handle", c_int32, VALUE),
        Arg("serial", POINTER(c_char * 8), OUT),
    )),
    Export("VRDX4_GetColorSensorFirmVersion", 501, (
        Arg("handle", c_int32, VALUE),
        Arg("version", POINTER(c_char * 10), OUT),
    )),
    Export("VRDX4_ColorSensorOpen", 502, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4_ColorSensorClose", 503, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4_ColorSensorStatus", 504, (
        Arg("handle", c_int32, VALUE),
        Arg("status", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_GetColorSensorNumMove", 505, (
        Arg("handle", c_int32, VALUE),
        Arg("count", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4_SetColorSensorNumMove", 506, (
        Arg("handle", c_int32, VALUE),
        Arg("count", c_uint32, VALUE),
    )),
    Export("VRDX4_DoColorSensorZeroCalib", 507, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4_GetColorSensorZeroCalibStatus", 508, (
        Arg("handle", c_int32, VALUE),
        Arg("calibResult", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_MeasureXYZ", 509, (
        Arg("handle", c_int32, VALUE),
        Arg("x", POINTER(c_double), OUT),
        Arg("y", POINTER(c_double), OUT),
        Arg("z", POINTER(c_double), OUT),
    )),
    Export("VRDX4_MeasureJiguXYZCount", 510, (
        Arg("handle", c_int32, VALUE),
        Arg("x", POINTER(c_double), OUT),
        Arg("y", POINTER(c_double), OUT),
        Arg("z", POINTER(c_double), OUT),
    )),
    Export("VRDX4_MeasureRGB", 511, (
        Arg("handle", c_int32, VALUE),
        Arg("r", POINTER(c_double), OUT),
        Arg("g", POINTER(c_double), OUT),
        Arg("b", POINTER(c_double), OUT),
    )),
    Export("VRDX4_MeasureXYZCount", 531, (
        Arg("handle", c_int32, VALUE),
        Arg("x", POINTER(c_double), OUT),
        Arg("y", POINTER(c_double), OUT),
        Arg("z", POINTER(c_double), OUT),
    )),
    Export("VRDX4_SetColorSensorJiguMode", 512, (
        Arg("handle", c_int32, VALUE),
        Arg("jigMode", c_int32, VALUE),
    )),
    Export("VRDX4_GetColorSensorJiguMode", 513, (
        Arg("handle", c_int32, VALUE),
        Arg("jigMode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetColorSensorGainSetting", 514, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", c_int32, VALUE),
        Arg("flag1", c_int32, VALUE),
        Arg("flag2", c_int32, VALUE),
        Arg("flag3", c_int32, VALUE),
    )),
    Export("VRDX4_GetColorSensorGainSetting", 515, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", POINTER(c_int32), OUT),
        Arg("flag1", POINTER(c_int32), OUT),
        Arg("flag2", POINTER(c_int32), OUT),
        Arg("flag3", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_GetColorSensorWarmingUp", 528, (
        Arg("handle", c_int32, VALUE),
        Arg("warmingUp", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetColorSensorWarmingUp", 529, (
        Arg("handle", c_int32, VALUE),
        Arg("warmingUp", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorSerialNumber", 1029, (
        Arg("handle", c_int32, VALUE),
        Arg("serial", POINTER(c_char * 8), OUT),
    )),
    Export("VRDX4C_GetColorSensorFirmVersion", 1030, (
        Arg("handle", c_int32, VALUE),
        Arg("version", POINTER(c_char * 10), OUT),
    )),
    Export("VRDX4C_GetColorSensorStatus", 1031, (
        Arg("handle", c_int32, VALUE),
        Arg("status", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetColorSensorStatus", 1032, (
        Arg("handle", c_int32, VALUE),
        Arg("status", c_int32, VALUE),
    )),
    Export("VRDX4C_GetArmMoveCounter", 1033, (
        Arg("handle", c_int32, VALUE),
        Arg("count", POINTER(c_uint32), OUT),
    )),
    Export("VRDX4C_SetArmMoveCounter", 1034, (
        Arg("handle", c_int32, VALUE),
        Arg("count", c_uint32, VALUE),
    )),
    Export("VRDX4C_StartColorMeasure", 1035, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorMeasureMode", 1036, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_GetColorMeasureResult", 1037, (
        Arg("handle", c_int32, VALUE),
        Arg("first", POINTER(c_double), OUT),
        Arg("second", POINTER(c_double), OUT),
        Arg("third", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_StartColorSensorZeroCalib", 1038, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorZeroCalibResult", 1039, (
        Arg("handle", c_int32, VALUE),
        Arg("calibResult", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_GetOrbitWarmingUp", 1040, (
        Arg("handle", c_int32, VALUE),
        Arg("warmingUp", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetOrbitWarmingUp", 1041, (
        Arg("handle", c_int32, VALUE),
        Arg("warmingUp", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorJiguMode", 1400, (
        Arg("handle", c_int32, VALUE),
        Arg("jigMode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetColorSensorJiguMode", 1401, (
        Arg("handle", c_int32, VALUE),
        Arg("jigMode", c_int32, VALUE),
    )),
    Export("VRDX4C_StartColorMeasureXYZCount", 1402, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_ExistColorXYZCountResult", 1403, (
        Arg("handle", c_int32, VALUE),
        Arg("exists", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_GetColorXYZCountResult", 1404, (
        Arg("handle", c_int32, VALUE),
        Arg("x", POINTER(c_double), OUT),
        Arg("y", POINTER(c_double), OUT),
        Arg("z", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_GetColorSensorGainMode", 1405, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetColorSensorGainMode", 1406, (
        Arg("handle", c_int32, VALUE),
        Arg("mode", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorGainSetting", 1407, (
        Arg("handle", c_int32, VALUE),
        Arg("flag1", POINTER(c_int32), OUT),
        Arg("flag2", POINTER(c_int32), OUT),
        Arg("flag3", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetColorSensorGainSetting", 1408, (
        Arg("handle", c_int32, VALUE),
        Arg("flag1", c_int32, VALUE),
        Arg("flag2", c_int32, VALUE),
        Arg("flag3", c_int32, VALUE),
    )),
    Export("VRDX4_SetColorSensorDataIndex", 516, (
        Arg("handle", c_int32, VALUE),
        Arg("dataIndex", c_int32, VALUE),
        Arg("correctionDataIndex", c_int32, VALUE),
    )),
    Export("VRDX4_GetColorSensorDataIndex", 517, (
        Arg("handle", c_int32, VALUE),
        Arg("dataIndex", POINTER(c_int32), OUT),
        Arg("correctionDataIndex", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetColorSensorDateDesc", 518, (
        Arg("handle", c_int32, VALUE),
        Arg("description", c_char_p, IN),
        Arg("year", c_int32, VALUE),
        Arg("month", c_int32, VALUE),
        Arg("day", c_int32, VALUE),
    )),
    Export("VRDX4_GetColorSensorDateDesc", 519, (
        Arg("handle", c_int32, VALUE),
        Arg("description", POINTER(c_char * 17), OUT),
        Arg("year", POINTER(c_int32), OUT),
        Arg("month", POINTER(c_int32), OUT),
        Arg("day", POINTER(c_int32), OUT),
    )),
    Export("VRDX4_SetColorSensorCalibData", 520, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", c_double, VALUE),
        Arg("targetTemp", c_double, VALUE),
        Arg("calibType", c_int32, VALUE),
        Arg("calibValues", POINTER(c_double * 24), IN),
        Arg("reference", POINTER(CalibReference), IN),
    )),
    Export("VRDX4_GetColorSensorCalibData", 521, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", POINTER(c_double), OUT),
        Arg("targetTemp", POINTER(c_double), OUT),
        Arg("calibType", POINTER(c_int32), OUT),
        Arg("calibValues", POINTER(c_double * 24), OUT),
        Arg("reference", POINTER(CalibReference), OUT),
    )),
    Export("VRDX4_SendColorSensorCalibData", 524, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorFactoryDataIndex", 1409, (
        Arg("handle", c_int32, VALUE),
        Arg("index", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryDataIndex", 1410, (
        Arg("handle", c_int32, VALUE),
        Arg("index", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorFactoryCorrectionDataIndex", 1411, (
        Arg("handle", c_int32, VALUE),
        Arg("index", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryCorrectionDataIndex", 1412, (
        Arg("handle", c_int32, VALUE),
        Arg("index", c_uint16, VALUE),
    )),
    Export("VRDX4C_GetColorSensorFactoryDataDesc", 1413, (
        Arg("handle", c_int32, VALUE),
        Arg("description", POINTER(c_char * 17), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryDataDesc", 1414, (
        Arg("handle", c_int32, VALUE),
        Arg("description", c_char_p, IN),
    )),
    Export("VRDX4C_GetColorSensorFactoryDataCorrectDay", 1415, (
        Arg("handle", c_int32, VALUE),
        Arg("year", POINTER(c_int32), OUT),
        Arg("month", POINTER(c_int32), OUT),
        Arg("day", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryDataCorrectDay", 1416, (
        Arg("handle", c_int32, VALUE),
        Arg("year", c_int32, VALUE),
        Arg("month", c_int32, VALUE),
        Arg("day", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorFactoryCalibData", 1417, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", POINTER(c_double), OUT),
        Arg("targetTemp", POINTER(c_double), OUT),
        Arg("calibType", POINTER(c_int32), OUT),
        Arg("calibValues", POINTER(c_double * 24), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryCalibData", 1418, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", c_double, VALUE),
        Arg("targetTemp", c_double, VALUE),
        Arg("calibType", c_int32, VALUE),
        Arg("calibValues", POINTER(c_double * 24), IN),
    )),
    Export("VRDX4C_GetColorSensorFactoryRefXYZForCalib", 1419, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryRefXYZForCalib", 1420, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), IN),
    )),
    Export("VRDX4C_GetColorSensorFactoryXYZCountForCalib", 1421, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryXYZCountForCalib", 1422, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), IN),
    )),
    Export("VRDX4C_GetColorSensorUserCorrectionDataIndex", 1433, (
        Arg("handle", c_int32, VALUE),
        Arg("index", POINTER(c_uint16), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserCorrectionDataIndex", 1434, (
        Arg("handle", c_int32, VALUE),
        Arg("index", c_uint16, VALUE),
    )),
    Export("VRDX4C_GetColorSensorUserDataDesc", 1435, (
        Arg("handle", c_int32, VALUE),
        Arg("description", POINTER(c_char * 17), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserDataDesc", 1436, (
        Arg("handle", c_int32, VALUE),
        Arg("description", c_char_p, IN),
    )),
    Export("VRDX4C_GetColorSensorUserDataCorrectDay", 1437, (
        Arg("handle", c_int32, VALUE),
        Arg("year", POINTER(c_int32), OUT),
        Arg("month", POINTER(c_int32), OUT),
        Arg("day", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserDataCorrectDay", 1438, (
        Arg("handle", c_int32, VALUE),
        Arg("year", c_int32, VALUE),
        Arg("month", c_int32, VALUE),
        Arg("day", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorUserCalibData", 1439, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", POINTER(c_double), OUT),
        Arg("targetTemp", POINTER(c_double), OUT),
        Arg("calibType", POINTER(c_int32), OUT),
        Arg("calibValues", POINTER(c_double * 24), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserCalibData", 1440, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", c_double, VALUE),
        Arg("targetTemp", c_double, VALUE),
        Arg("calibType", c_int32, VALUE),
        Arg("calibValues", POINTER(c_double * 24), IN),
    )),
    Export("VRDX4C_GetColorSensorUserRefXYZForCalib", 1441, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserRefXYZForCalib", 1442, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), IN),
    )),
    Export("VRDX4C_GetColorSensorUserXYZCountForCalib", 1443, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserXYZCountForCalib", 1444, (
        Arg("handle", c_int32, VALUE),
        Arg("reference", POINTER(CalibReference), IN),
    )),
    Export("VRDX4C_SendColorSensorCalibData", 1455, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorFactoryTargetBrightAndTemp", 1460, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", POINTER(c_double), OUT),
        Arg("targetTemp", POINTER(c_double), OUT),
        Arg("calibType", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_GetColorSensorUserTargetBrightAndTemp", 1461, (
        Arg("handle", c_int32, VALUE),
        Arg("targetBright", POINTER(c_double), OUT),
        Arg("targetTemp", POINTER(c_double), OUT),
        Arg("calibType", POINTER(c_int32), OUT),
    )),
    Export("VRDX4C_GetColorSensorFactoryCorrecttionData", 1423, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryCorrecttionData", 1424, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), IN),
    )),
    Export("VRDX4C_GetColorSensorUserCorrecttionData", 1445, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserCorrecttionData", 1446, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), IN),
    )),
    Export("VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData", 1425, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), OUT),
        Arg("reference", POINTER(CorrectionReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData", 1426, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), IN),
        Arg("reference", POINTER(CorrectionReference), IN),
    )),
    Export("VRDX4C_GetColorSensorFactoryRGBForCorrectionData", 1427, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), OUT),
        Arg("reference", POINTER(CorrectionReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryRGBForCorrectionData", 1428, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), IN),
        Arg("reference", POINTER(CorrectionReference), IN),
    )),
    Export("VRDX4C_GetColorSensorUserRefXYZForCorrectionData", 1447, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), OUT),
        Arg("reference", POINTER(CorrectionReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserRefXYZForCorrectionData", 1448, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), IN),
        Arg("reference", POINTER(CorrectionReference), IN),
    )),
    Export("VRDX4C_GetColorSensorUserRGBForCorrectionData", 1449, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), OUT),
        Arg("reference", POINTER(CorrectionReference), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserRGBForCorrectionData", 1450, (
        Arg("handle", c_int32, VALUE),
        Arg("pointValues", POINTER(c_double * 9), IN),
        Arg("reference", POINTER(CorrectionReference), IN),
    )),
    Export("VRDX4C_GetColorSensorFactoryGammaForCorrectionData", 1429, (
        Arg("handle", c_int32, VALUE),
        Arg("gammaForCorrection", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryGammaForCorrectionData", 1430, (
        Arg("handle", c_int32, VALUE),
        Arg("gammaForCorrection", c_double, VALUE),
    )),
    Export("VRDX4C_GetColorSensorFactoryThresholdForCorrection", 1431, (
        Arg("handle", c_int32, VALUE),
        Arg("thresholdForCorrection", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_SetColorSensorFactoryThresholdForCorrection", 1432, (
        Arg("handle", c_int32, VALUE),
        Arg("thresholdForCorrection", c_double, VALUE),
    )),
    Export("VRDX4C_GetColorSensorUserGammaForCorrectionData", 1451, (
        Arg("handle", c_int32, VALUE),
        Arg("gammaForCorrection", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserGammaForCorrectionData", 1452, (
        Arg("handle", c_int32, VALUE),
        Arg("gammaForCorrection", c_double, VALUE),
    )),
    Export("VRDX4C_GetColorSensorUserThresholdForCorrection", 1453, (
        Arg("handle", c_int32, VALUE),
        Arg("thresholdForCorrection", POINTER(c_double), OUT),
    )),
    Export("VRDX4C_SetColorSensorUserThresholdForCorrection", 1454, (
        Arg("handle", c_int32, VALUE),
        Arg("thresholdForCorrection", c_double, VALUE),
    )),
    Export("VRDX4C_SendColorSensorCorrectionData", 1456, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColorSensorCurrentCalibData", 1457, (
        Arg("handle", c_int32, VALUE),
        Arg("calibType", POINTER(c_int32), OUT),
        Arg("calibValues", POINTER(c_double * 24), OUT),
    )),
    Export("VRDX4C_GetColorSensorCurrentCorrecttionData", 1458, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), OUT),
    )),
    Export("VRDX4C_DeleteCorrectionData", 1459, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4C_GetColrSensorMakerCalibData", 1462, (
        Arg("handle", c_int32, VALUE),
        Arg("calibValues", POINTER(c_double * 24), OUT),
    )),
    Export("VRDX4_SetColorSensorCorrectionData", 522, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), IN),
        Arg("pointValues", POINTER(c_double * 9), IN),
        Arg("reference", POINTER(CorrectionReference), IN),
        Arg("gammaForCorrection", c_double, VALUE),
        Arg("thresholdForCorrection", c_double, VALUE),
    )),
    Export("VRDX4_GetColorSensorCorrectionData", 523, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), OUT),
        Arg("pointValues", POINTER(c_double * 9), OUT),
        Arg("reference", POINTER(CorrectionReference), OUT),
        Arg("gammaForCorrection", POINTER(c_double), OUT),
        Arg("thresholdForCorrection", POINTER(c_double), OUT),
    )),
    Export("VRDX4_SendColorSensorCorrectionData", 525, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4_GetColorSensorCurrentCalibData", 526, (
        Arg("handle", c_int32, VALUE),
        Arg("calibType", POINTER(c_int32), OUT),
        Arg("calibValues", POINTER(c_double * 24), OUT),
    )),
    Export("VRDX4_GetColorSensorCurrentCorrectionData", 527, (
        Arg("handle", c_int32, VALUE),
        Arg("correctionValues", POINTER(c_double * 54), OUT),
    )),
    Export("VRDX4_DeleteColorSensorCorrectionData", 530, (
        Arg("handle", c_int32, VALUE),
    )),
    Export("VRDX4_GetColorSensorMakerCalibData", 532, (
        Arg("handle", c_int32, VALUE),
        Arg("calibValues", POINTER(c_double * 24), OUT),
    )),
)
