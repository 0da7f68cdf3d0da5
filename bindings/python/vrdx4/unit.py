"""Units as objects: discovery, registration, control, and every high-level call of the library.

Each method checks its arguments first and raises ValueError or TypeError without calling the
library; then it makes the call, sizes every output from the declarations, and raises the
VRDX4Error subclass of a failing result. Methods run the library's VRDX4_* calls, which keep
calls on one unit apart by its busy flag, except those marked as device commands: those run
VRDX4C_* commands, which take no busy flag, so do not run them on a unit while another thread
uses it. Every library call and its result is logged at DEBUG on the "vrdx4" logger.
"""
from __future__ import annotations

import contextlib
import ctypes
import datetime
import re
import threading
import time
from typing import Any, Callable, Dict, Hashable, Iterator, List, Optional, Tuple, Union

from . import _checks, _library, _log, _native
from .errors import (
    ControlHeldError, FailError, HandleError, NoControlError, StaleUnitError, VRDX4Error, check, error_for,
)
from .records import (
    ArmStatus, CalibrationData, CalibrationReference, CalibrationUpdate, CalibType, CorrectionData, CorrectionDay,
    CorrectionUpdate,
    CurrentCalibration, DataSet, DataSetIndex, DataSetInfo, DeviceKind, FirmwareVersion, FrontRange,
    Gain, Identity, IlluminanceCorrection, LastCommand, PresenceCorrection, RGB, Search, Sensor,
    TargetBrightnessAndTemperature, Transport, Version, XYZ,
)


# find() replaces the library's table of found units; units of an earlier find() are stale.
_find_generation = 0

# Who in this process holds control of each device (by Unit._key): the token of the control()
# block that took it, or _BY_HAND for take_control(). Process-wide, under _control_lock.
_control_lock = threading.Lock()
_BY_HAND = object()
_holders: Dict[Tuple[Hashable, ...], object] = {}

# The calls that send a write needing the unit's control; checked here before the call, since
# the library's combined calls report a missing control as a plain failure.
_NEEDS_CONTROL = frozenset({
    "VRDX4_SetSensorMode", "VRDX4_SetSerialModel", "VRDX4_Reset",
    "VRDX4_MeasureFrontIlluminanceByLux", "VRDX4_MeasureUpperIlluminanceByLux",
    "VRDX4_MeasureFrontIlluminanceByVolt", "VRDX4_MeasureUpperIlluminanceByVolt",
    "VRDX4_SetFrontIlluminanceSensorCorrection", "VRDX4_SetUpperIlluminanceSensorCorrection",
    "VRDX4_SetFrontIlluminanceSensorRange", "VRDX4_SetHumanDetectOnOff", "VRDX4_SetHumanDetectMode",
    "VRDX4_MeasureHumanDetectVolt", "VRDX4_MeasureHumanDetectDistance", "VRDX4_SetHumanDetectCorrectionData",
    "VRDX4_ColorSensorOpen", "VRDX4_ColorSensorClose", "VRDX4_SetColorSensorNumMove",
    "VRDX4_DoColorSensorZeroCalib", "VRDX4_MeasureXYZ", "VRDX4_MeasureRGB", "VRDX4_MeasureXYZCount",
    "VRDX4_MeasureJiguXYZCount", "VRDX4_SetColorSensorJiguMode", "VRDX4_SetColorSensorGainSetting",
    "VRDX4_SetColorSensorWarmingUp", "VRDX4_SetColorSensorDataIndex", "VRDX4_SetColorSensorDateDesc",
    "VRDX4_SetColorSensorCalibData", "VRDX4_SendColorSensorCalibData", "VRDX4_SetColorSensorCorrectionData",
    "VRDX4_SendColorSensorCorrectionData", "VRDX4_DeleteColorSensorCorrectionData",
    "VRDX4C_SetEEPROMAddress", "VRDX4C_SetEEPROMData",
})
# A TQ580 device writes its identity and sensor mode without control.
_TQ580_WITHOUT_CONTROL = frozenset({"VRDX4_SetSensorMode", "VRDX4_SetSerialModel"})

_FRONT_LUX_MAX = 4000.0
_CORRECTION_VOLT_MAX = 1023
_GAMMA_MAX = 6553.5
_MODEL_NAME_TQ580 = 16
_INT32 = (-2**31, 2**31 - 1)
_UNREAD = "?"


def _native_library() -> Any:
    return _library.load()


# The declared type of each argument, by export and argument name.
_ARGUMENT_TYPES = {(export.name, arg.name): arg.ctype for export in _native.EXPORTS for arg in export.args}
_ARGUMENTS = {export.name: export.args for export in _native.EXPORTS}


def _new(function: str, argument: str, *initial: Any) -> Any:
    """A value of the type that a pointer argument of function points to, filled with initial."""
    return _ARGUMENT_TYPES[(function, argument)]._type_(*initial)


def _text(buffer: Any) -> str:
    """Text of a NUL-terminated or fixed field, with the unit's space padding removed."""
    raw = bytes(buffer.raw).split(b"\0", 1)[0]
    return raw.decode("ascii", errors="replace").rstrip(" ")


def _invoke(library: Any, function: str, *args: Any) -> int:
    """Calls an export of the library (logged); a value ctypes refuses raises a TypeError naming it."""
    try:
        return _log.invoke(getattr(library, function), function, *args)
    except ctypes.ArgumentError as error:
        match = re.match(r"argument (\d+)", str(error))
        index = int(match.group(1)) - 1 if match else -1
        if not 0 <= index < len(args):
            raise TypeError(f"{function}: {error}") from None
        declared = _ARGUMENTS[function][index]
        raise TypeError(f"{function}: argument {declared.name} must be {declared.ctype.__name__}, "
                        f"not {type(args[index]).__name__} ({args[index]!r})") from None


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
    packed = _invoke(_native_library(), "VRDX4_LibVersion") & 0xFFFFFFFF
    return Version(packed >> 24, (packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF)


class Units(List["Unit"]):
    """The units of one search, monitor-channel units first."""

    def by_serial(self, serial_number: str) -> "Unit":
        """The unit with this serial number (as read at find()); KeyError when there is none."""
        for unit in self:
            if unit.serial_number == serial_number:
                return unit
        found = ", ".join(repr(unit.serial_number) for unit in self) or "no units"
        raise KeyError(f"no unit with serial number {serial_number!r} in this search (found: {found})")


def find(search: int = Search.ALL) -> Units:
    """Looks for units (search: a Search) and returns those found, monitor-channel units first.

    Every search replaces the library's table of found units: control held on units found before
    is given back, and their Unit objects stop working (StaleUnitError); a control() block still
    open on such a unit gives back nothing when it ends.
    """
    global _find_generation
    kind = Search(_checks.one_of("search", search, [s.value for s in Search]))
    # Under the lock: no control() block ends on a handle of the new table before it knows.
    with _control_lock:
        count = check(_invoke(_native_library(), "VRDX4_Find", int(kind)), "VRDX4_Find")
        _find_generation += 1
        generation = _find_generation
        for key in [key for key in _holders if key[0] == "found"]:
            del _holders[key]
    units = Units(Unit(handle, _generation=generation) for handle in range(count))
    for unit in units:
        unit._describe()
    return units


def monitor_device_kind(monitor_handle: int) -> Optional[DeviceKind]:
    """What the monitor-attached device of this monitor-control handle is, or None."""
    handle = _checks.in_range("monitor_handle", monitor_handle, *_INT32)
    library = _native_library()
    if _invoke(library, "VRDX4_ValidVRDX4Handle", handle) == 1:
        return DeviceKind.UNIT
    if _invoke(library, "VRDX4_ValidTQ580Handle", handle) == 1:
        return DeviceKind.TQ580
    return None


def register(monitor_handle: int) -> "Unit":
    """Registers a monitor-attached unit or TQ580 device by its monitor-control handle.

    Raises AlreadyError when it is registered already (registered_unit() gives its Unit), and
    FailError when the monitor-control library lists no such device. A device whose sensor mode
    could not be read is registered all the same.
    """
    handle = _checks.in_range("monitor_handle", monitor_handle, *_INT32)
    kind = monitor_device_kind(handle)
    function = "VRDX4_RegisterHandle"
    result = _invoke(_native_library(), function, handle)
    if result == _native.ERR_FAIL and kind is None:
        raise FailError(result, function, meaning=(
            f"no monitor device with handle {handle} is listed by the monitor-control library as a sensor unit "
            "or TQ580 device; nothing was registered"),
            advice="Use a handle that the monitor-control library gave; monitor_device_kind() says what a handle is.")
    check(result, function, f"monitor handle {handle}")
    unit = Unit(None, monitor_handle=handle, tq580=kind is DeviceKind.TQ580)
    unit._describe()
    return unit


def registered_unit(monitor_handle: int) -> Optional["Unit"]:
    """The Unit of a registered monitor-control handle, or None when it is not registered."""
    handle = _checks.in_range("monitor_handle", monitor_handle, *_INT32)
    if _invoke(_native_library(), "VRDX4_GetHandleIndex", handle) < 0:
        return None
    unit = Unit(None, monitor_handle=handle, tq580=monitor_device_kind(handle) is DeviceKind.TQ580)
    unit._describe()
    return unit


def _series(count: int, pause: float, measure: Callable[[], Union[XYZ, RGB]]) -> Iterator[Union[XYZ, RGB]]:
    for index in range(count):
        if index and pause:
            time.sleep(pause)
        yield measure()


class Unit:
    """A unit found by find() or registered by register().

    A found unit belongs to the search that found it: after the next find() every call on it
    raises StaleUnitError without reaching the library. A registered device's handle can move
    when other registered devices vanish, so it is looked up by its monitor handle at each call.
    Unit(handle) wraps a device handle of the last search obtained by other means, unchecked.

    Control: `with unit.control():` takes control for the block and gives it back at its end,
    on the device it took it on. It belongs to the block, not to a thread: while it is open, a
    second control() block on that device, from any thread, raises ControlHeldError at once (it
    never waits and never shares), and so does a block entered after take_control(). A block
    whose unit went stale (a new find() gave its control back already) gives back nothing.
    take_control(), release_control() and force_release() remain for control managed by hand.
    A call that writes needs control held by this process; without it NoControlError is raised
    and nothing is sent.

    Units are equal when they are the same device of the same search; repr shows the transport,
    serial number and model name read at find() or register() ("?" when the read failed).

    Every method raises ValueError or TypeError for a bad argument (nothing sent), and the
    VRDX4Error subclass of a failing result: NoControlError for a write without control,
    NotAvailableError for a factory write outside sensor mode 1, StaleUnitError for a unit of an
    earlier search.
    """

    def __init__(self, handle: Optional[int], *, monitor_handle: Optional[int] = None, tq580: bool = False,
                 _generation: Optional[int] = None) -> None:
        if handle is not None:
            handle = _checks.in_range("handle", handle, *_INT32)
        if monitor_handle is not None:
            monitor_handle = _checks.in_range("monitor_handle", monitor_handle, *_INT32)
        elif handle is None:
            raise TypeError("Unit needs a handle (an int) or a monitor_handle (an int), not None")
        if not isinstance(tq580, bool):
            raise TypeError(f"tq580 must be a bool, not {type(tq580).__name__} ({tq580!r})")
        self._handle = handle
        self._generation = _find_generation if _generation is None and monitor_handle is None else _generation
        self.monitor_handle = monitor_handle
        self.tq580 = tq580
        self._lib = _native_library()
        self._described: Optional[Tuple[Optional[Transport], str, str]] = None

    # ---- identity as read once, equality ------------------------------------------------------

    @property
    def _key(self) -> Tuple[Hashable, ...]:
        if self.monitor_handle is not None:
            return ("registered", self.monitor_handle)
        return ("found", self._generation, self._handle)

    def _stale(self) -> bool:
        return self.monitor_handle is None and self._generation != _find_generation

    def _describe(self) -> Tuple[Optional[Transport], str, str]:
        """Transport, serial number and model name, read at the first use and kept."""
        if self._described is None:
            self._described = (None, _UNREAD, _UNREAD)
            if not self._stale():
                self._described = self._read_description()
        return self._described

    def _read_description(self) -> Tuple[Optional[Transport], str, str]:
        transport: Optional[Transport] = None
        serial = model = _UNREAD
        try:
            handle = self.handle
            transport = Transport(_invoke(self._lib, "VRDX4_GetCommunicationPath", handle))
            serial_buffer = _new("VRDX4_GetSerialModel", "serialNumber")
            model_buffer = _new("VRDX4_GetSerialModel", "modelName")
            if _invoke(self._lib, "VRDX4_GetSerialModel", handle, serial_buffer, model_buffer) >= 0:
                serial, model = _text(serial_buffer), _text(model_buffer)
        except (VRDX4Error, ValueError):
            pass
        return transport, serial, model

    @property
    def serial_number(self) -> str:
        """The serial number read at find() or register(); "?" when the read failed."""
        return self._describe()[1]

    @property
    def model_name(self) -> str:
        """The model name read at find() or register(); "?" when the read failed."""
        return self._describe()[2]

    def _label(self) -> str:
        transport, serial, model = self._describe()
        where = {Transport.MONITOR: "on the monitor channel", Transport.SERIAL: "on the serial line"}.get(
            transport, "on no known transport") if transport is not None else "on no known transport"
        if self.monitor_handle is not None:
            handle = f"monitor handle {self.monitor_handle}{' (TQ580)' if self.tq580 else ''}"
        else:
            handle = f"handle {self._handle}{', of an earlier search' if self._stale() else ''}"
        return f"Unit serial {serial!r} {model!r} {where}, {handle}"

    def __repr__(self) -> str:
        return f"<vrdx4.{self._label()}>"

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Unit):
            return NotImplemented
        return self._key == other._key

    def __hash__(self) -> int:
        return hash(self._key)

    # ---- handle and calls ---------------------------------------------------------------------

    @property
    def handle(self) -> int:
        """The device handle the library knows this unit by now."""
        return self._handle_for(None)

    def _handle_for(self, function: Optional[str]) -> int:
        """The handle for a call of function; StaleUnitError for a unit of an earlier search."""
        if self.monitor_handle is not None:
            handle = _invoke(self._lib, "VRDX4_GetHandleIndex", self.monitor_handle)
            if handle < 0:
                raise HandleError(_native.ERR_HANDLE, function,
                                  f"monitor handle {self.monitor_handle} is no longer registered")
            return int(handle)
        if self._stale():
            raise StaleUnitError(_native.ERR_HANDLE, function, f"handle {self._handle} of search {self._generation}; "
                                                               f"the last find() was search {_find_generation}")
        assert self._handle is not None
        return self._handle

    def _holds_control(self) -> bool:
        with _control_lock:
            return self._key in _holders

    def _call(self, function: str, *args: Any) -> int:
        handle = self._handle_for(function)
        if function in _NEEDS_CONTROL and not (self.tq580 and function in _TQ580_WITHOUT_CONTROL) \
                and not self._holds_control():
            raise NoControlError(_native.ERR_NO_CONTROL, function,
                                 f"this process holds no control of {self._label()}; nothing was sent")
        result = _invoke(self._lib, function, handle, *args)
        if result < 0:
            raise error_for(result, function, self._label())
        return result

    def _read(self, function: str, *outputs: str, inputs: Tuple[Any, ...] = ()) -> List[Any]:
        """Calls function with inputs and a fresh value for each named output; returns their values."""
        made = [_new(function, name) for name in outputs]
        self._call(function, *inputs, *made)
        return [output.value for output in made]

    @property
    def transport(self) -> Transport:
        """How the library reaches the unit (Transport.NONE when the handle names no unit)."""
        function = "VRDX4_GetCommunicationPath"
        return Transport(_invoke(self._lib, function, self._handle_for(function)))

    def readings(self, count: int, interval: float = 0.0, kind: str = "xyz") -> Iterator[Union[XYZ, RGB]]:
        """count measurements, interval seconds apart: XYZ (kind "xyz") or RGB (kind "rgb").

        An iterator: each value is measured when it is asked for, so a consumer that stops early
        stops the measurements. Needs control, held for the whole series.
        """
        total = _checks.in_range("count", count, 0, _INT32[1])
        pause = _checks.real("interval", interval, 0.0, 86400.0)
        measures: Dict[str, Callable[[], Union[XYZ, RGB]]] = {"xyz": self.measure_xyz, "rgb": self.measure_rgb}
        if kind not in measures:
            raise ValueError(f"kind must be 'xyz' or 'rgb', not {kind!r}")
        return _series(total, pause, measures[kind])

    # ---- control ------------------------------------------------------------------------------

    def _take(self, handle: int) -> int:
        """VRDX4_GetControl on handle; returns the PIN or raises, naming force_release() when the
        unit is held by another party."""
        function = "VRDX4_GetControl"
        pin = _new(function, "pin")
        result = _invoke(self._lib, function, handle, pin)
        if result == _native.ERR_NO_CONTROL:
            raise NoControlError(result, function, self._label(), meaning=(
                "the unit issued PIN 0, granting no control: another program or host holds its control"),
                advice="Ask it to give control back, or call force_release() to free the unit, then take control "
                       "again.")
        check(result, function, self._label())
        return int(pin.value)

    def take_control(self) -> int:
        """Takes control of the unit by hand; returns the PIN it issued. AlreadyError if this
        process holds it already (ControlHeldError when a control() block holds it)."""
        handle, key = self._handle_for("VRDX4_GetControl"), self._key
        with _control_lock:
            if _holders.get(key, _BY_HAND) is not _BY_HAND:
                raise ControlHeldError(_native.ERR_ALREADY, "take_control()", self._label())
        try:
            pin = self._take(handle)
        except VRDX4Error as error:
            if error.code == _native.ERR_ALREADY:  # the library holds it: known to this process now
                with _control_lock:
                    _holders.setdefault(key, _BY_HAND)
            raise
        with _control_lock:
            _holders.setdefault(key, _BY_HAND)
        return pin

    def release_control(self) -> None:
        """Gives control back (NoControlError when this library holds none)."""
        handle, key = self._handle_for("VRDX4_ReleaseControl"), self._key
        result = _invoke(self._lib, "VRDX4_ReleaseControl", handle)
        if result >= 0 or result == _native.ERR_NO_CONTROL:
            with _control_lock:
                _holders.pop(key, None)
        check(result, "VRDX4_ReleaseControl", self._label())

    def force_release(self) -> None:
        """Frees the unit from whoever holds control; needs no control itself."""
        handle, key = self._handle_for("VRDX4_ForceRelease"), self._key
        check(_invoke(self._lib, "VRDX4_ForceRelease", handle), "VRDX4_ForceRelease", self._label())
        with _control_lock:
            _holders.pop(key, None)

    @contextlib.contextmanager
    def control(self) -> Iterator[int]:
        """Holds control for the with-block and gives it back at its end; yields the PIN.

        ControlHeldError at once when another block of this process (any thread) or
        take_control() holds control of the device. The block gives back only what it took, on
        the device it took it on, and nothing when a later find() has given it back already.
        """
        handle, key, token = self._handle_for("Unit.control()"), self._key, object()
        with _control_lock:
            if key in _holders:
                raise ControlHeldError(_native.ERR_ALREADY, "Unit.control()", self._label())
            _holders[key] = token
        try:
            pin = self._take(handle)
        except VRDX4Error as error:
            with _control_lock:
                if _holders.get(key) is token:
                    del _holders[key]
            if error.code == _native.ERR_ALREADY:
                raise ControlHeldError(error.code, "Unit.control()", f"{self._label()}; the library holds "
                                       "control outside any block of this binding") from None
            raise
        except BaseException:
            with _control_lock:
                if _holders.get(key) is token:
                    del _holders[key]
            raise
        try:
            yield pin
        except BaseException:
            # The block's own exception is the one to see; a failed give-back must not hide it.
            self._give_back(key, token)
            raise
        result = self._give_back(key, token)
        if result is not None:
            check(result, "VRDX4_ReleaseControl", self._label())

    def _give_back(self, key: Tuple[Hashable, ...], token: object) -> Optional[int]:
        """Releases control when the block's token still holds it and its unit is current; the result."""
        with _control_lock:
            if _holders.get(key) is not token:
                return None
            del _holders[key]
            if self._stale():
                return None
        try:
            handle = self.handle  # a registered device's handle may have moved
        except HandleError:
            return None
        return _invoke(self._lib, "VRDX4_ReleaseControl", handle)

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
    "Unit", "Units", "find", "register", "registered_unit", "monitor_device_kind", "library_version",
]
