"""Logging of every library call and its result, at DEBUG on the "vrdx4" logger.

The logger has a NullHandler: nothing is printed unless the application configures logging. The
arguments are formatted only when DEBUG is enabled for the logger.
"""
from __future__ import annotations

import ctypes
import logging
from typing import Any, Callable, Dict, FrozenSet

from . import _native

logger = logging.getLogger("vrdx4")
logger.addHandler(logging.NullHandler())


# The control PIN is what lets a host write to the unit: the log names it but never shows it.
_PIN_ARGUMENTS: Dict[str, FrozenSet[int]] = {
    export.name: frozenset(i for i, arg in enumerate(export.args) if "pin" in arg.name.lower())
    for export in _native.EXPORTS
}
_HIDDEN = "<PIN hidden>"


def _argument(value: Any) -> str:
    if value is None or isinstance(value, (int, float, str)):
        return repr(value)
    if isinstance(value, bytes):
        return repr(value.rstrip(b"\0"))
    return f"&{type(value).__name__}"


def _outputs(args: tuple[Any, ...], hidden: FrozenSet[int]) -> str:
    shown = [f"{type(a).__name__}={_HIDDEN if i in hidden else repr(a.value)}" for i, a in enumerate(args)
             if isinstance(a, ctypes._SimpleCData) and not isinstance(a, ctypes.c_char_p)]
    return f" [{', '.join(shown)}]" if shown else ""


def invoke(function: Callable[..., int], name: str, *args: Any) -> int:
    """Calls function(*args) of the library and logs the call and its result."""
    result = int(function(*args))
    if logger.isEnabledFor(logging.DEBUG):
        hidden = _PIN_ARGUMENTS.get(name, frozenset())
        shown = ", ".join(_HIDDEN if i in hidden else _argument(a) for i, a in enumerate(args))
        logger.debug("%s(%s) -> %d (0x%08X)%s", name, shown, result, result & 0xFFFFFFFF, _outputs(args, hidden))
    return result
