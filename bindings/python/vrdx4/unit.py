"""Units as objects: discovery, registration, control, and every high-level call of the library.

Each method checks its arguments first and raises ValueError or TypeError without calling the
library; then it makes the call, sizes every output from the declarations, and raises the
VRDX4Error subclass of a failing result. Methods run the library's VRDX4_* calls, which keep
calls on one unit apart by its busy flag, except those marked as device commands: those run
VRDX4C_* commands, which take no busy flag, so do not run them on a unit while another thread
uses it.
"""
from __future__ import annotations

import contextlib
import ctypes
import datetime
from typing import Any, Iterator, List, Optional, Tuple, Union

from . import _checks, _library, _native
from .errors import HandleError, check
from .records import (
    ArmStatus, CalibrationData, CalibrationReference, CalibrationUpdate, CalibType, CorrectionData, CorrectionDay,
    CorrectionUpdate,
    CurrentCalibration, DataSet, DataSetIndex, DataSetInfo, DeviceKind, FirmwareVersion, FrontRange,
    Gain, Identity, IlluminanceCorrection, LastCommand, PresenceCorrection, RGB, Search, Sensor,
    TargetBrightnessAndTemperature, Transport, Version, XYZ,
)

# find() replaces the library's table of found units; units of an earlier find() are stale.
_find_generation = 0

_FRONT_LUX_MAX = 4000.0
_CORRECTION_VOLT_MAX = 1023
_GAMMA_MAX = 6553.5
_MODEL_NAME_TQ580 = 16


def _native_library() -> Any:
    return _library.load()


# The declared type of each argument, by export and argument name.
_ARGUMENT_TYPES = {(export.name, arg.name): arg.ctype for export in _native.EXPORTS for arg in export.args}


def _new(function: str, argument: str, *initial: Any) -> Any:
    """A value of the type that a pointer argument of function points to, filled with initial."""
    return _ARGUMENT_TYPES[(function, argument)]._type_(*initial)


def _text(buffer: Any) -> str:
    """Text of a NUL-terminated or fixed field, with the unit's space padding removed."""
    raw = bytes(buffer.raw).split(b"\0", 1)[0]
    return raw.decode("ascii", errors="replace").rstrip(" ")


def _calendar_day(given: Union[CorrectionDay, datetime.date, Tuple[int, int, int]]) -> Tuple[int, int, int]:
    """Year, month and day of a correction day, checked as a calendar date of year 1 to 3000."""
    if isinstance(given, datetime.date):
        given = CorrectionDay(given.year, given.month, given.day)
    if not isinstance(given, tuple) or len(given) != 3:
        raise TypeError("correction_day must be a CorrectionDay or a datetime.date")
    year = _checks.in_range("correction day year", given[0], 1, 3000)
    month = _checks.in_range("correction day month", given[1], 1, 12)
    day = _checks.in_range("correction day day", given[2], 1, 31)
    try:
        datetime.date(year, month, day)
    except ValueError:
        raise ValueError(f"correction day {year:04d}-{month:02d}-{day:02d} is not a calendar date") from None
    return year, month, day


def library_version() -> Version:
    """The library's version, e.g. 1.0.0.9."""
    packed = _native_library().VRDX4_LibVersion() & 0xFFFFFFFF
    return Version(packed >> 24, (packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF)


def find(search: int = Search.ALL) -> List["Unit"]:
    """Looks for units (search: a Search) and returns those found, monitor-channel units first.

    Every search replaces the library's table of found units: control held on units found before
    is given back, and their Unit objects stop working (HandleError).
    """
    global _find_generation
    kind = Search(_checks.one_of("search", search, [s.value for s in Search]))
    count = check(_native_library().VRDX4_Find(int(kind)), "VRDX4_Find")
    _find_generation += 1
    return [Unit(handle, _generation=_find_generation) for handle in range(count)]


def monitor_device_kind(monitor_handle: int) -> Optional[DeviceKind]:
    """What the monitor-attached device of this monitor-control handle is, or None."""
    handle = _checks.in_range("monitor_handle", monitor_handle, -2**31, 2**31 - 1)
    library = _native_library()
    if library.VRDX4_ValidVRDX4Handle(handle) == 1:
        return DeviceKind.UNIT
    if library.VRDX4_ValidTQ580Handle(handle) == 1:
        return DeviceKind.TQ580
    return None


def register(monitor_handle: int) -> "Unit":
    """Registers a monitor-attached unit or TQ580 device by its monitor-control handle.

    Raises AlreadyError when it is registered already (registered_unit() gives its Unit), and
    FailError when the handle names no such device. A device whose sensor mode could not be read
    is registered all the same.
    """
    handle = _checks.in_range("monitor_handle", monitor_handle, -2**31, 2**31 - 1)
    kind = monitor_device_kind(handle)
    check(_native_library().VRDX4_RegisterHandle(handle), "VRDX4_RegisterHandle")
    return Unit(None, monitor_handle=handle, tq580=kind is DeviceKind.TQ580)


def registered_unit(monitor_handle: int) -> Optional["Unit"]:
    """The Unit of a registered monitor-control handle, or None when it is not registered."""
    handle = _checks.in_range("monitor_handle", monitor_handle, -2**31, 2**31 - 1)
    if _native_library().VRDX4_GetHandleIndex(handle) < 0:
        return None
    return Unit(None, monitor_handle=handle, tq580=monitor_device_kind(handle) is DeviceKind.TQ580)


class Unit:
    """A unit found by find() or registered by register().

    A found unit keeps its handle until the next find(). A registered device's handle can move
    when other registered devices vanish, so it is looked up by its monitor handle at each call.
    Unit(handle) wraps a device handle obtained by other means, unchecked.

    Every method raises ValueError or TypeError for a bad argument (nothing sent), and the
    VRDX4Error subclass of a failing result: NoControlError for a write without control,
    NotAvailableError for a factory write outside sensor mode 1, HandleError for a stale unit.
    """

    def __init__(self, handle: Optional[int], *, monitor_handle: Optional[int] = None, tq580: bool = False,
                 _generation: Optional[int] = None) -> None:
        self._handle = handle
        self._generation = _generation
        self.monitor_handle = monitor_handle
        self.tq580 = tq580
        self._lib = _native_library()

    def __repr__(self) -> str:
        if self.monitor_handle is not None:
            return f"<vrdx4.Unit registered monitor handle {self.monitor_handle}{' (TQ580)' if self.tq580 else ''}>"
        return f"<vrdx4.Unit handle {self._handle}>"

    # ---- handle and calls ---------------------------------------------------------------------

    @property
    def handle(self) -> int:
        """The device handle the library knows this unit by now."""
        if self.monitor_handle is not None:
            handle = self._lib.VRDX4_GetHandleIndex(self.monitor_handle)
            if handle < 0:
                raise HandleError(_native.ERR_HANDLE, f"monitor handle {self.monitor_handle} (no longer registered)")
            return int(handle)
        if self._generation is not None and self._generation != _find_generation:
            raise HandleError(_native.ERR_HANDLE, f"handle {self._handle} (from an earlier find())")
        assert self._handle is not None
        return self._handle

    def _call(self, function: str, *args: Any) -> int:
        return check(getattr(self._lib, function)(self.handle, *args), function)

    def _read(self, function: str, *outputs: str, inputs: Tuple[Any, ...] = ()) -> List[Any]:
        """Calls function with inputs and a fresh value for each named output; returns their values."""
        made = [_new(function, name) for name in outputs]
        self._call(function, *inputs, *made)
        return [output.value for output in made]

    @property
    def transport(self) -> Transport:
        """How the library reaches the unit (Transport.NONE when the handle names no unit)."""
        return Transport(self._lib.VRDX4_GetCommunicationPath(self.handle))

    # ---- control ------------------------------------------------------------------------------

    def take_control(self) -> int:
        """Takes control of the unit; returns the PIN it issued. AlreadyError if held already."""
        pin = _new("VRDX4_GetControl", "pin")
        self._call("VRDX4_GetControl", pin)
        return int(pin.value)

    def release_control(self) -> None:
        """Gives control back (NoControlError when this library holds none)."""
        self._call("VRDX4_ReleaseControl")

    def force_release(self) -> None:
        """Frees the unit from whoever holds control; needs no control itself."""
        self._call("VRDX4_ForceRelease")

    @contextlib.contextmanager
    def control(self) -> Iterator[int]:
        """Holds control for the with-block and gives it back at its end; yields the PIN.

        Control already held by this library (an outer block) is used and left held.
        """
        pin = _new("VRDX4_GetControl", "pin")
        handle = self.handle
        result = self._lib.VRDX4_GetControl(handle, pin)
        took = result != _native.ERR_ALREADY
        if took:
            check(result, "VRDX4_GetControl")
        try:
            yield int(pin.value)
        except BaseException:
            if took:
                # The block's own exception is the one to see; a failed give-back must not hide it.
                self._lib.VRDX4_ReleaseControl(handle)
            raise
        if took:
            check(self._lib.VRDX4_ReleaseControl(handle), "VRDX4_ReleaseControl")

    # ---- identity, sensor mode, reset, EEPROM -------------------------------------------------

    def identity(self) -> Identity:
        """Serial number, model name and firmware version, read from the unit."""
        serial = _new("VRDX4_GetSerialModel", "serialNumber")
        model = _new("VRDX4_GetSerialModel", "modelName")
        self._call("VRDX4_GetSerialModel", serial, model)
        return Identity(_text(serial), _text(model), self.firmware_version())

    def firmware_version(self) -> FirmwareVersion:
        """The unit's two firmware version numbers."""
        return FirmwareVersion(*self._read("VRDX4_GetFirmVersion", "first", "second"))

    def set_identity(self, serial_number: Optional[str] = None, model_name: Optional[str] = None) -> None:
        """Writes the serial number (up to 8 characters) and/or the model name (up to 32, 16 on a
        TQ580 device). Needs control on a unit."""
        longest_model = _MODEL_NAME_TQ580 if self.tq580 else _native.TEXT_FIELDS["modelName"]
        serial = None if serial_number is None else _checks.text(
            "serial_number", serial_number, _native.TEXT_FIELDS["serialNumber"])
        model = None if model_name is None else _checks.text("model_name", model_name, longest_model)
        if serial is None and model is None:
            return
        self._call("VRDX4_SetSerialModel", serial, model)

    def sensor_mode(self) -> int:
        """The sensor mode, 0 or 1 (1 allows the factory writes)."""
        return int(self._read("VRDX4_GetSensorMode", "mode")[0])

    def set_sensor_mode(self, mode: int) -> None:
        """Mode 0 or 1; a TQ580 device takes 3 s after each mode write."""
        self._call("VRDX4_SetSensorMode", _checks.one_of("sensor mode", mode, (0, 1)))

    def reset(self, target: int) -> None:
        """Resets one of the unit's five targets, 0 to 4."""
        self._call("VRDX4_Reset", _checks.in_range("reset target", target, 0, 4))

    def last_command(self) -> LastCommand:
        """Device command: the unit's status of its last command (monitor channel only)."""
        code, completed, succeeded = self._read("VRDX4C_GetResultLastCommand", "lastCommand", "completed", "succeeded")
        return LastCommand(code, completed == 1, succeeded == 1)

    def read_eeprom(self, address: int) -> int:
        """Device commands: sets the EEPROM address (a write: needs control), reads its word."""
        self._call("VRDX4C_SetEEPROMAddress", _checks.in_range("EEPROM address", address, 0, 0xFFFF))
        return int(self._read("VRDX4C_GetEEPROMData", "data")[0])

    def write_eeprom(self, address: int, word: int) -> None:
        """Device commands: writes a 16-bit word at an EEPROM address. Needs control."""
        address = _checks.in_range("EEPROM address", address, 0, 0xFFFF)
        word = _checks.in_range("EEPROM word", word, 0, 0xFFFF)
        self._call("VRDX4C_SetEEPROMAddress", address)
        self._call("VRDX4C_SetEEPROMData", word)

    # ---- illuminance and presence -------------------------------------------------------------

    def measure_illuminance(self, sensor: Sensor = Sensor.FRONT) -> float:
        """Illuminance in lx. Needs control (the measurement starts with a write)."""
        function = {Sensor.FRONT: "VRDX4_MeasureFrontIlluminanceByLux",
                    Sensor.UPPER: "VRDX4_MeasureUpperIlluminanceByLux"}[Sensor(sensor)]
        return float(self._read(function, "lux")[0])

    def measure_illuminance_voltage(self, sensor: Sensor = Sensor.FRONT) -> int:
        """The illuminance sensor's voltage reading, 0 to 1023. Needs control."""
        function = {Sensor.FRONT: "VRDX4_MeasureFrontIlluminanceByVolt",
                    Sensor.UPPER: "VRDX4_MeasureUpperIlluminanceByVolt"}[Sensor(sensor)]
        return int(self._read(function, "volt")[0])

    def front_range(self) -> FrontRange:
        """The front illuminance sensor's measuring range."""
        return FrontRange(self._read("VRDX4_GetFrontIlluminanceSensorRange", "range")[0])

    def set_front_range(self, front_range: int) -> None:
        """Sets the front sensor's FrontRange, 0 or 1. Needs control."""
        self._call("VRDX4_SetFrontIlluminanceSensorRange", _checks.one_of("front range", front_range, (0, 1)))

    def front_illuminance_correction(self, front_range: int, level: int) -> IlluminanceCorrection:
        """A correction point of the front sensor (a FrontRange and a Level; needs sensor mode 1)."""
        chosen_range = _checks.one_of("front range", front_range, (0, 1))
        chosen_level = _checks.one_of("level", level, (0, 1, 2))
        return IlluminanceCorrection(*self._read("VRDX4_GetFrontIlluminanceSensorCorrection", "lux", "volt",
                                                 inputs=(chosen_range, chosen_level)))

    def set_front_illuminance_correction(self, front_range: int, level: int, lux: float, volt: int) -> None:
        """Writes a correction point: 0 to 4000 lux, a voltage reading of 0 to 1023."""
        chosen_range = _checks.one_of("front range", front_range, (0, 1))
        chosen_level = _checks.one_of("level", level, (0, 1, 2))
        lux = _checks.real("lux", lux, 0.0, _FRONT_LUX_MAX)
        volt = _checks.in_range("volt", volt, 0, _CORRECTION_VOLT_MAX)
        self._call("VRDX4_SetFrontIlluminanceSensorCorrection", chosen_range, chosen_level, lux, volt)

    def upper_illuminance_correction(self, level: int) -> IlluminanceCorrection:
        """A correction point of the upper sensor (a Level); lux in lx."""
        chosen_level = _checks.one_of("level", level, (0, 1, 2))
        return IlluminanceCorrection(*self._read("VRDX4_GetUpperIlluminanceSensorCorrection", "lux", "volt",
                                                 inputs=(chosen_level,)))

    def set_upper_illuminance_correction(self, level: int, lux: float, volt: int) -> None:
        """Writes a correction point of the upper sensor: 0 to 4000 lx, a voltage reading of 0 to 1023."""
        chosen_level = _checks.one_of("level", level, (0, 1, 2))
        lux = _checks.real("lux", lux, 0.0, _FRONT_LUX_MAX)
        volt = _checks.in_range("volt", volt, 0, _CORRECTION_VOLT_MAX)
        self._call("VRDX4_SetUpperIlluminanceSensorCorrection", chosen_level, lux, volt)

    def presence_enabled(self) -> bool:
        """Whether the presence sensor is on (refused in sensor mode 1)."""
        return bool(self._read("VRDX4_GetHumanDetectOnOff", "flag")[0] == 1)

    def set_presence_enabled(self, on: bool) -> None:
        """Switches the presence sensor on or off. Needs control."""
        self._call("VRDX4_SetHumanDetectOnOff", _checks.flag("presence on", on))

    def presence_mode(self) -> int:
        """The presence detection mode, 0 to 3."""
        return int(self._read("VRDX4_GetHumanDetectMode", "mode")[0])

    def set_presence_mode(self, mode: int) -> None:
        """Detection mode 0 to 3."""
        self._call("VRDX4_SetHumanDetectMode", _checks.in_range("presence mode", mode, 0, 3))

    def presence_status(self) -> int:
        """Detection status 0 to 3, 0xFFFF when the unit replied something else."""
        return int(self._read("VRDX4_GetHumanDetectStatus", "status")[0])

    def measure_presence_voltage(self) -> int:
        """Needs sensor mode 1 and control."""
        return int(self._read("VRDX4_MeasureHumanDetectVolt", "volt")[0])

    def measure_presence_distance(self) -> int:
        """Needs sensor mode 1 and control."""
        return int(self._read("VRDX4_MeasureHumanDetectDistance", "distance")[0])

    def presence_correction(self, kind: int) -> PresenceCorrection:
        """A presence correction record (a PresenceCorrectionKind; needs sensor mode 1)."""
        chosen = _checks.one_of("presence correction kind", kind, (0, 1))
        return PresenceCorrection(*self._read("VRDX4_GetHumanDetectCorrectionData", "first", "second",
                                              inputs=(chosen,)))

    def set_presence_correction(self, kind: int, first: int, second: int) -> None:
        """first 0 to 65535, second 0 to 1023 (needs sensor mode 1 and control)."""
        chosen = _checks.one_of("presence correction kind", kind, (0, 1))
        first = _checks.in_range("first", first, 0, 0xFFFF)
        second = _checks.in_range("second", second, 0, _CORRECTION_VOLT_MAX)
        self._call("VRDX4_SetHumanDetectCorrectionData", chosen, first, second)

    # ---- colour sensor ------------------------------------------------------------------------

    def color_sensor_serial(self) -> str:
        """The colour sensor's serial number."""
        buffer = _new("VRDX4_GetColorSensorSerial", "serial")
        self._call("VRDX4_GetColorSensorSerial", buffer)
        return _text(buffer)

    def color_sensor_firmware(self) -> str:
        """The colour sensor's firmware version text."""
        buffer = _new("VRDX4_GetColorSensorFirmVersion", "version")
        self._call("VRDX4_GetColorSensorFirmVersion", buffer)
        return _text(buffer)

    def open_arm(self) -> None:
        """Opens the colour sensor's arm. Needs control."""
        self._call("VRDX4_ColorSensorOpen")

    def close_arm(self) -> None:
        """Closes the colour sensor's arm. Needs control."""
        self._call("VRDX4_ColorSensorClose")

    def arm_status(self) -> ArmStatus:
        """Whether the arm is open or closed (ArmStatus.UNKNOWN for any other reply)."""
        return ArmStatus(self._read("VRDX4_ColorSensorStatus", "status")[0])

    def arm_moves(self) -> int:
        """How often the arm has moved, 0 to 2**32 - 1."""
        return int(self._read("VRDX4_GetColorSensorNumMove", "count")[0])

    def set_arm_moves(self, count: int) -> None:
        """Sets the arm move counter, 0 to 2**32 - 1 (needs sensor mode 1 and control)."""
        self._call("VRDX4_SetColorSensorNumMove", _checks.in_range("arm move count", count, 0, 0xFFFFFFFF))

    def zero_calibrate(self) -> None:
        """Runs the zero calibration; FailError unless it succeeded (it needs the arm closed)."""
        self._call("VRDX4_DoColorSensorZeroCalib")

    def zero_calibration_result(self) -> int:
        """0 after a successful zero calibration, 1 or 0xFFFF otherwise."""
        return int(self._read("VRDX4_GetColorSensorZeroCalibStatus", "calibResult")[0])

    def measure_xyz(self) -> XYZ:
        """Tristimulus values X, Y, Z in cd/m². Needs control."""
        return XYZ(*self._read("VRDX4_MeasureXYZ", "x", "y", "z"))

    def measure_rgb(self) -> RGB:
        """The colour sensor's R, G, B readings. Needs control."""
        return RGB(*self._read("VRDX4_MeasureRGB", "r", "g", "b"))

    def measure_xyz_counts(self) -> XYZ:
        """The colour sensor's raw X, Y, Z counts. Needs control."""
        return XYZ(*self._read("VRDX4_MeasureXYZCount", "x", "y", "z"))

    def measure_jig_xyz_counts(self) -> XYZ:
        """The X, Y, Z counts of the jig measurement. Needs control."""
        return XYZ(*self._read("VRDX4_MeasureJiguXYZCount", "x", "y", "z"))

    def jig_mode(self) -> bool:
        """Whether the colour sensor is in jig mode."""
        return bool(self._read("VRDX4_GetColorSensorJiguMode", "jigMode")[0] == 1)

    def set_jig_mode(self, on: bool) -> None:
        """Switches jig mode on or off. Needs control."""
        self._call("VRDX4_SetColorSensorJiguMode", _checks.flag("jig mode", on))

    def gain(self) -> Gain:
        """Gain mode and flags; a part whose read failed reads as 0 (FailError only if both failed)."""
        return Gain(*self._read("VRDX4_GetColorSensorGainSetting", "mode", "flag1", "flag2", "flag3"))

    def set_gain(self, mode: int, flag1: int, flag2: int, flag3: int) -> None:
        """Each 0 or 1. Checked here in full: the library would write a valid part and pass over
        a refused one without failing."""
        values = [_checks.flag(name, value) for name, value in
                  (("gain mode", mode), ("gain flag1", flag1), ("gain flag2", flag2), ("gain flag3", flag3))]
        self._call("VRDX4_SetColorSensorGainSetting", *values)

    def warming_up(self) -> bool:
        """Whether the colour sensor warms up."""
        return bool(self._read("VRDX4_GetColorSensorWarmingUp", "warmingUp")[0] == 1)

    def set_warming_up(self, on: bool) -> None:
        """Switches the colour sensor's warm-up on or off. Needs control."""
        self._call("VRDX4_SetColorSensorWarmingUp", _checks.flag("warming up", on))

    # ---- colour data sets ---------------------------------------------------------------------

    def select_data_set(self, data_set: int, correction_data_index: int = 0) -> None:
        """Chooses the DataSet (FACTORY or USER) that the data set calls work on, and its
        correction data index, 0 to 3. Needs control."""
        chosen = _checks.one_of("data set", data_set, (DataSet.FACTORY, DataSet.USER))
        index = _checks.in_range("correction data index", correction_data_index, 0, 3)
        self._call("VRDX4_SetColorSensorDataIndex", chosen, index)

    def data_set_index(self) -> DataSetIndex:
        """The chosen data set (data_index 3: the user set) and its correction data index."""
        return DataSetIndex(*self._read("VRDX4_GetColorSensorDataIndex", "dataIndex", "correctionDataIndex"))

    def data_set_info(self) -> DataSetInfo:
        """Description and correction day of the selected data set."""
        function = "VRDX4_GetColorSensorDateDesc"
        description = _new(function, "description")
        year, month, day = (_new(function, name) for name in ("year", "month", "day"))
        self._call(function, description, year, month, day)
        text = bytes(description.raw).split(b"\0", 1)[0].decode("ascii", errors="replace")
        return DataSetInfo(text, CorrectionDay(year.value, month.value, day.value))

    def write_data_set_info(self, description: Optional[str] = None,
                            correction_day: Union[CorrectionDay, datetime.date, None] = None) -> None:
        """Writes the description (up to 16 ASCII characters) and/or the correction day of the
        selected data set; None leaves the item as the unit has it. Needs control; the factory set
        needs sensor mode 1. A day of (0, 0, 0), what a set never corrected reads, is left as the unit
        has it. ValueError, with nothing sent, for a day that is no calendar date of year 1 to 3000
        (2024-02-30)."""
        text = None if description is None else _checks.text(
            "description", description, _native.TEXT_FIELDS["description"])
        year = month = day = 0
        if correction_day is not None and correction_day != CorrectionDay(0, 0, 0):
            year, month, day = _calendar_day(correction_day)
        if text is None and year == 0:
            return
        self._call("VRDX4_SetColorSensorDateDesc", text, year, month, day)

    def calibration(self) -> CalibrationData:
        """The calibration record of the selected data set, with its reference data."""
        function = "VRDX4_GetColorSensorCalibData"
        bright, temp, kind = (_new(function, name) for name in ("targetBright", "targetTemp", "calibType"))
        values = _new(function, "calibValues")
        reference = _new(function, "reference")
        self._call(function, bright, temp, kind, values, reference)
        return CalibrationData(bright.value, temp.value, CalibType(kind.value), list(values),
                               CalibrationReference(list(reference.refXyzForCalib), list(reference.xyzCountForCalib)))

    def target_brightness_and_temperature(self) -> TargetBrightnessAndTemperature:
        """Target brightness, temperature and calibration type of the selected data set."""
        function = "VRDX4_GetColorSensorCalibData"
        bright, temp, kind = (_new(function, name) for name in ("targetBright", "targetTemp", "calibType"))
        self._call(function, bright, temp, kind, None, None)  # no values, no reference
        return TargetBrightnessAndTemperature(bright.value, temp.value, CalibType(kind.value))

    def write_calibration(self, data: Union[CalibrationData, CalibrationUpdate]) -> None:
        """Writes the calibration record (and its reference, unless None) of the selected data set.

        A record of CalibType.OTHER (a new unit's own) is compared with the unit's first: equal,
        only the reference is written; different, ValueError and nothing is written. Needs control;
        the factory set needs sensor mode 1. ValueError/TypeError for values out of range.
        """
        function = "VRDX4_SetColorSensorCalibData"
        bright = _checks.real("target_brightness", data.target_brightness, 0.0, _checks.HUNDREDTHS_MAX)
        temp = _checks.real("target_temperature", data.target_temperature, 0.0, _checks.HUNDREDTHS_MAX)
        kind = _checks.one_of("calib_type", data.calib_type, (0, 1, 2))
        checked = _checks.values("values", data.values, 24)
        reference = None
        if data.reference is not None:
            reference = _native.CalibReference(
                (ctypes.c_double * 15)(*_checks.values("reference.ref_xyz", data.reference.ref_xyz, 15)),
                (ctypes.c_double * 15)(*_checks.values("reference.xyz_counts", data.reference.xyz_counts, 15)))
        if kind == CalibType.OTHER:
            held = self.calibration()
            if (held.target_brightness, held.target_temperature, held.calib_type, held.values) != \
                    (bright, temp, kind, checked):
                raise ValueError("type-2 calibration data cannot be written to the unit, and the unit holds "
                                 "other calibration data in this data set; nothing was written")
            if reference is not None:
                chosen = self._selected_set()
                self._call(f"VRDX4C_SetColorSensor{chosen}RefXYZForCalib", reference)
                self._call(f"VRDX4C_SetColorSensor{chosen}XYZCountForCalib", reference)
            return
        self._call(function, bright, temp, kind, _new(function, "calibValues", *checked), reference)

    def _selected_set(self) -> str:
        """"User" or "Factory": the data set that select_data_set() chose, as the device commands name it."""
        return "User" if self.data_set_index().data_index == DataSet.USER else "Factory"

    def send_calibration(self) -> None:
        """Tells the unit to use the calibration data. Needs control."""
        self._call("VRDX4_SendColorSensorCalibData")

    def correction(self) -> CorrectionData:
        """All five correction items of the selected data set."""
        function = "VRDX4_GetColorSensorCorrectionData"
        values = _new(function, "correctionValues")
        points = _new(function, "pointValues")
        reference = _new(function, "reference")
        gamma = _new(function, "gammaForCorrection")
        threshold = _new(function, "thresholdForCorrection")
        self._call(function, values, points, reference, gamma, threshold)
        return CorrectionData(list(values), list(points), list(reference.refXyzForCorrection),
                              list(reference.rgbForCorrection), gamma.value, threshold.value)

    def write_correction(self, data: Union[CorrectionData, CorrectionUpdate]) -> None:
        """Writes the correction items of the selected data set that data gives; None leaves an
        item as the unit has it, a gamma or threshold of 0.0 is written (by its own device command
        after the others). Needs control; the factory set needs sensor mode 1. ValueError/TypeError
        for items out of range or point items given in part, with nothing sent."""
        function = "VRDX4_SetColorSensorCorrectionData"
        values = None
        if data.values is not None:
            values = _new(function, "correctionValues", *_checks.values("values", data.values, 54))
        points = reference = None
        if data.point_values is not None or data.ref_xyz is not None or data.rgb is not None:
            if data.point_values is None or data.ref_xyz is None or data.rgb is None:
                raise ValueError("point_values, ref_xyz and rgb are written together: give all three or none")
            points = _new(function, "pointValues", *_checks.values("point_values", data.point_values, 9))
            reference = _native.CorrectionReference(
                (ctypes.c_double * 27)(*_checks.values("ref_xyz", data.ref_xyz, 27)),
                (ctypes.c_double * 27)(*_checks.values("rgb", data.rgb, 27)))
        gamma = None if data.gamma is None else _checks.real("gamma", data.gamma, 0.0, _GAMMA_MAX)
        threshold = None if data.threshold is None else _checks.real(
            "threshold", data.threshold, 0.0, _checks.HUNDREDTHS_MAX)
        # The combined call skips a gamma or threshold of 0.0: those go by their own command.
        zeros = [item for item, value in (("GammaForCorrectionData", gamma), ("ThresholdForCorrection", threshold))
                 if value == 0.0]
        if values is not None or reference is not None or gamma or threshold:
            self._call(function, values, points, reference, gamma or 0.0, threshold or 0.0)
        if zeros:
            chosen = self._selected_set()
            for item in zeros:
                self._call(f"VRDX4C_SetColorSensor{chosen}{item}", 0.0)

    def send_correction(self) -> None:
        """Tells the unit to use the correction data. Needs control."""
        self._call("VRDX4_SendColorSensorCorrectionData")

    def delete_correction(self) -> None:
        """Needs control."""
        self._call("VRDX4_DeleteColorSensorCorrectionData")

    def current_calibration(self) -> CurrentCalibration:
        """The calibration type and 24 values that the unit currently uses."""
        function = "VRDX4_GetColorSensorCurrentCalibData"
        kind, values = _new(function, "calibType"), _new(function, "calibValues")
        self._call(function, kind, values)
        return CurrentCalibration(CalibType(kind.value), list(values))

    def current_correction_values(self) -> List[float]:
        """The 54 correction values that the unit currently uses."""
        values = _new("VRDX4_GetColorSensorCurrentCorrectionData", "correctionValues")
        self._call("VRDX4_GetColorSensorCurrentCorrectionData", values)
        return list(values)

    def maker_calibration(self) -> List[float]:
        """The maker's 24 calibration values."""
        values = _new("VRDX4_GetColorSensorMakerCalibData", "calibValues")
        self._call("VRDX4_GetColorSensorMakerCalibData", values)
        return list(values)


__all__ = [
    "Unit", "find", "register", "registered_unit", "monitor_device_kind", "library_version",
]
