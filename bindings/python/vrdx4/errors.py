"""Exceptions for failing results: one class per result code of the library.

Every result with the top bit set (a negative int32) is a failure. The library's own codes raise
the class named after them; any other negative value is a failed monitor-channel transfer, passed
on unchanged from the monitor-control library, and raises MonitorTransferError.
"""
from __future__ import annotations

from typing import ClassVar, Optional

from . import _native


class VRDX4Error(Exception):
    """A failing result of a libVRDX4 call.

    code is the signed 32-bit result, name its name in the header (VRDX4_ERR_FAIL and so on, or
    "monitor transfer failure"), function the export that returned it.
    """

    CODE: ClassVar[Optional[int]] = None
    MEANING: ClassVar[str] = "the call failed"

    def __init__(self, code: int, function: Optional[str] = None) -> None:
        self.code = code
        self.function = function
        super().__init__(code, function)

    @property
    def name(self) -> str:
        """The result's name in the header, e.g. "VRDX4_ERR_FAIL", or "monitor transfer failure"."""
        for name, value in _native.RESULT_CODES.items():
            if value == self.code:
                return name
        return "monitor transfer failure"

    def __str__(self) -> str:
        where = f"{self.function} failed: " if self.function else ""
        return f"{where}{self.name} (0x{self.code & 0xFFFFFFFF:08X}): {self.MEANING}"


class FailError(VRDX4Error):
    """VRDX4_ERR_FAIL: the command failed (rejected, not completed, or a required item missing)."""

    CODE: ClassVar[Optional[int]] = _native.ERR_FAIL
    MEANING: ClassVar[str] = "the command failed or was not completed by the unit"


class ParamError(VRDX4Error):
    """VRDX4_ERR_PARAM: an argument is outside its range."""

    CODE: ClassVar[Optional[int]] = _native.ERR_PARAM
    MEANING: ClassVar[str] = "an argument is outside its range"


class AlreadyError(VRDX4Error):
    """VRDX4_ERR_ALREADY: control is held already, or the monitor handle is registered already."""

    CODE: ClassVar[Optional[int]] = _native.ERR_ALREADY
    MEANING: ClassVar[str] = "already so: control is held, or the handle is registered"


class NotAvailableError(VRDX4Error):
    """VRDX4_ERR_NOT_AVAILABLE: not available on this unit, its transport or in its sensor mode."""

    CODE: ClassVar[Optional[int]] = _native.ERR_NOT_AVAILABLE
    MEANING: ClassVar[str] = "not available for this unit, its transport or its sensor mode"


class HandleError(VRDX4Error):
    """VRDX4_ERR_HANDLE: the device handle names no unit."""

    CODE: ClassVar[Optional[int]] = _native.ERR_HANDLE
    MEANING: ClassVar[str] = "the handle names no unit"


class BusyError(VRDX4Error):
    """VRDX4_ERR_BUSY: another call kept the unit busy for the whole wait (about 60 s)."""

    CODE: ClassVar[Optional[int]] = _native.ERR_BUSY
    MEANING: ClassVar[str] = "the unit stayed busy with another call"


class NoControlError(VRDX4Error):
    """VRDX4_ERR_NO_CONTROL: the write needs control of the unit, which is not held."""

    CODE: ClassVar[Optional[int]] = _native.ERR_NO_CONTROL
    MEANING: ClassVar[str] = "control of the unit is not held (or the unit did not grant it)"


class MonitorTransferError(VRDX4Error):
    """A monitor-channel transfer failed; code is the monitor-control library's own value."""

    MEANING: ClassVar[str] = "the monitor channel's transfer failed"


ERRORS: dict[int, type[VRDX4Error]] = {
    cls.CODE: cls
    for cls in (FailError, ParamError, AlreadyError, NotAvailableError, HandleError, BusyError, NoControlError)
    if cls.CODE is not None
}


def error_for(code: int, function: Optional[str] = None) -> VRDX4Error:
    """The exception for a failing result code."""
    return ERRORS.get(code, MonitorTransferError)(code, function)


def check(result: int, function: Optional[str] = None) -> int:
    """Raises the exception of a failing result; returns a non-failing one."""
    if result < 0:
        raise error_for(result, function)
    return result
