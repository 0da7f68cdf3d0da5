"""Logging of every library call and its result, at DEBUG on the "vrdx4" logger.

The logger has a NullHandler: nothing is printed unless the application configures logging. The
arguments are formatted only when DEBUG is enabled for the logger.
"""
from __future__ import annotations

import ctypes
import logging
from typing import Any, Callable

logger = logging.getLogger("vrdx4")
logger.addHandler(logging.NullHandler())


def _argument(value: Any) -> str:
    if value is None or isinstance(value, (int, float, str)):
        return repr(value)
    if isinstance(value, bytes):
        return repr(value.rstrip(b"\0"))
    return f"&{type(value).__name__}"


def _outputs(args: tuple[Any, ...]) -> str:
    shown = [f"{type(a).__name__}={a.value!r}" for a in args
             if isinstance(a, ctypes._SimpleCData) and not isinstance(a, ctypes.c_char_p)]
    return f" [{', '.join(shown)}]" if shown else ""


def invoke(function: Callable[..., int], name: str, *args: Any) -> int:
    """Calls function(*args) of the library and logs the call and its result."""
    result = int(function(*args))
    if logger.isEnabledFor(logging.DEBUG):
        logger.debug("%s(%s) -> %d (0x%08X)%s", name, ", ".join(_argument(a) for a in args), result,
                     result & 0xFFFFFFFF, _outputs(args))
    return result
