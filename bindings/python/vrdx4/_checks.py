"""Argument checks made before any call reaches the library; each raises ValueError or TypeError."""
from __future__ import annotations

import math
import numbers
from typing import Iterable, Sequence

# A number travels as 11 characters of fixed-point text; from these bounds on its integer digits
# no longer fit and it would come back wrong.
DECIMAL_TEXT_BELOW = 1e11
DECIMAL_TEXT_ABOVE = -1e10
# Integer part and hundredths, each in an unsigned 16-bit word.
HUNDREDTHS_MAX = 65535.99


def integer(name: str, value: object) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name} must be an integer, not {type(value).__name__} ({value!r})")
    return int(value)


def in_range(name: str, value: object, low: int, high: int) -> int:
    number = integer(name, value)
    if not low <= number <= high:
        raise ValueError(f"{name} must be {low} to {high}, not {number}")
    return number


def one_of(name: str, value: object, allowed: Iterable[int]) -> int:
    allowed = tuple(allowed)
    number = integer(name, value)
    if number not in allowed:
        raise ValueError(f"{name} must be one of {', '.join(str(a) for a in allowed)}, not {number}")
    return number


def flag(name: str, value: object) -> int:
    """A yes/no value: a bool, or 0 or 1."""
    if isinstance(value, bool):
        return int(value)
    return one_of(name, value, (0, 1))


def real(name: str, value: object, low: float, high: float) -> float:
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a number, not {type(value).__name__} ({value!r})")
    number = float(value)
    if not (math.isfinite(number) and low <= number <= high):
        raise ValueError(f"{name} must be {low:g} to {high:g}, not {number!r}")
    return number


def values(name: str, given: object, count: int) -> list[float]:
    """count numbers, each one that survives the unit's 11-character decimal text."""
    if isinstance(given, (str, bytes)) or not isinstance(given, Sequence):
        raise TypeError(f"{name} must be a sequence of {count} numbers, not {type(given).__name__}")
    if len(given) != count:
        raise ValueError(f"{name} must hold {count} numbers, not {len(given)}")
    checked = []
    for index, value in enumerate(given):
        if isinstance(value, bool) or not isinstance(value, numbers.Real):
            raise TypeError(f"{name}[{index}] must be a number, not {type(value).__name__}")
        number = float(value)
        if not (math.isfinite(number) and DECIMAL_TEXT_ABOVE < number < DECIMAL_TEXT_BELOW):
            raise ValueError(f"{name}[{index}] is {number!r}; the unit stores numbers above "
                             f"{DECIMAL_TEXT_ABOVE:,.0f} and below {DECIMAL_TEXT_BELOW:,.0f} only")
        checked.append(number)
    return checked


def text(name: str, value: object, longest: int) -> bytes:
    """ASCII text of at most longest characters, zero-padded to that length."""
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__} ({value!r})")
    try:
        encoded = value.encode("ascii")
    except UnicodeEncodeError:
        raise ValueError(f"{name} must be ASCII text, not {value!r}") from None
    if b"\0" in encoded:
        raise ValueError(f"{name} must not contain NUL characters")
    if len(encoded) > longest:
        raise ValueError(f"{name} takes at most {longest} characters, not {len(encoded)} ({value!r})")
    return encoded.ljust(longest, b"\0")
