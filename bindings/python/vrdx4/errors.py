"""Exceptions for failing results: one class per result code of the library.

A result of 0 or more is success and is returned. bindings/result_codes.json (through
_native.RESULT_TABLE) decides which class each failing code raises, with its meaning and advice;
any other negative value is a failed monitor-channel transfer, passed on unchanged from the
monitor-control library, and raises MonitorTransferError. The binding's own refusals
(StaleUnitError, ControlHeldError, NoControlError before a write) carry the code whose class
they belong to.
"""
from __future__ import annotations

from typing import ClassVar, Dict, Optional, Type

from . import _native


class VRDX4Error(Exception):
    """A failing result of a libVRDX4 call.

    code is the signed 32-bit result, name its name in the header (VRDX4_ERR_FAIL and so on, or
    "monitor transfer failure"), function the export that returned it, context what the binding
    knows besides (which unit, which argument). The message reads
    "<function> failed: <NAME> (0x........): <meaning>. <advice>", then the context.
    """

    CODE: ClassVar[Optional[int]] = None
    NAME: ClassVar[str] = "monitor transfer failure"
    MEANING: ClassVar[str] = "the call failed"
    ADVICE: ClassVar[str] = ""

    def __init__(self, code: int, function: Optional[str] = None, context: Optional[str] = None, *,
                 meaning: Optional[str] = None, advice: Optional[str] = None) -> None:
        self.code = code
        self.function = function
        self.context = context
        self.meaning: str = self.MEANING if meaning is None else meaning
        self.advice: str = self.ADVICE if advice is None else advice
        super().__init__(code, function)

    @property
    def name(self) -> str:
        """The result's name in the header, e.g. "VRDX4_ERR_FAIL", or "monitor transfer failure"."""
        return self.NAME

    def __str__(self) -> str:
        where = f"{self.function} failed: " if self.function else ""
        text = f"{where}{self.name} (0x{self.code & 0xFFFFFFFF:08X}): {self.meaning}."
        if self.advice:
            text += f" {self.advice}"
        if self.context:
            text += f" ({self.context})"
        return text


# The classes are declared here so that code and type checkers can name them; their codes,
# meanings and advice come from the table, and a code the table adds gets a class of its own.
class FailError(VRDX4Error):
    """VRDX4_ERR_FAIL: the command failed (no reply, refused or unconfirmed, or an unknown device)."""


class ParamError(VRDX4Error):
    """VRDX4_ERR_PARAM: an argument is outside its range."""


class AlreadyError(VRDX4Error):
    """VRDX4_ERR_ALREADY: control is held already, or the monitor handle is registered already."""


class NotAvailableError(VRDX4Error):
    """VRDX4_ERR_NOT_AVAILABLE: not available on this unit, its transport or in its sensor mode."""


class HandleError(VRDX4Error):
    """VRDX4_ERR_HANDLE: the device handle names no unit."""


class BusyError(VRDX4Error):
    """VRDX4_ERR_BUSY: another call kept the unit busy for the whole wait (about 60 s)."""


class NoControlError(VRDX4Error):
    """VRDX4_ERR_NO_CONTROL: the write needs control of the unit, which this process does not hold."""


class MonitorTransferError(VRDX4Error):
    """A monitor-channel transfer failed; code is the monitor-control library's own value."""


def _bind(entry: _native.ResultCode) -> Type[VRDX4Error]:
    cls = _DECLARED.get(entry.python)
    if cls is None:
        cls = type(entry.python, (VRDX4Error,), {"__doc__": f"{entry.name}: {entry.meaning}."})
        globals()[entry.python] = cls
    cls.CODE = entry.value
    cls.NAME = entry.name or VRDX4Error.NAME
    cls.MEANING = entry.meaning
    cls.ADVICE = entry.advice
    return cls


_DECLARED: Dict[str, Type[VRDX4Error]] = {cls.__name__: cls for cls in (
    FailError, ParamError, AlreadyError, NotAvailableError, HandleError, BusyError, NoControlError,
    MonitorTransferError)}

ERRORS: Dict[int, Type[VRDX4Error]] = {
    entry.value: _bind(entry) for entry in _native.RESULT_TABLE if entry.value is not None
}
_bind(_native.OTHER_NEGATIVE)


class StaleUnitError(HandleError):
    """The unit comes from an earlier search, which the last find() replaced; nothing was sent."""

    MEANING: ClassVar[str] = "the unit comes from an earlier search, whose handles the last find() replaced; nothing was sent"
    ADVICE: ClassVar[str] = "Search again with vrdx4.find() and use the units it returns."


class ControlHeldError(AlreadyError):
    """Another control() block of this process (or take_control()) holds the unit's control."""

    MEANING: ClassVar[str] = ("another control() block of this process holds the unit's control, or take_control() took it "
               "by hand; blocks neither wait nor share; nothing was sent")
    ADVICE: ClassVar[str] = "Do the work inside the block that holds control, or leave it (or call release_control()) first."


def error_for(code: int, function: Optional[str] = None, context: Optional[str] = None) -> VRDX4Error:
    """The exception for a failing result code."""
    return ERRORS.get(code, MonitorTransferError)(code, function, context)


def check(result: int, function: Optional[str] = None, context: Optional[str] = None) -> int:
    """Raises the exception of a failing result; returns a result of 0 or more."""
    if result < 0:
        raise error_for(result, function, context)
    return result
