"""Finding and loading libVRDX4, and declaring every export on the loaded library."""
from __future__ import annotations

import ctypes
import ctypes.util
import os
import struct
import sys
import threading
from pathlib import Path
from typing import Optional

from . import _native

ENVIRONMENT_VARIABLE = "VRDX4_LIBRARY"

_lock = threading.Lock()
_loaded: Optional[ctypes.CDLL] = None


class LibraryNotFoundError(OSError):
    """libVRDX4 could not be found or loaded; the message says where the binding looked."""


def file_name() -> str:
    """The library's file name on this platform."""
    if os.name == "nt":
        return "libVRDX4.dll"
    if sys.platform == "darwin":
        return "libVRDX4.dylib"
    return "libVRDX4.so"


def bitness_folder(os_name: str, pointer_size: int) -> Optional[str]:
    """The package's subfolder that holds the Windows DLL of this process's bitness (None elsewhere)."""
    if os_name != "nt":
        return None
    return "win-x64" if pointer_size == 8 else "win-x86"


def candidates() -> list[str]:
    """Where the library is looked for, in order.

    VRDX4_LIBRARY, when set, is the only place: a path that is wrong should fail, not be passed
    over for another copy of the library. Otherwise, on Windows, the DLL of the process's bitness
    in the package's win-x64 or win-x86 folder; the library beside this package; then the
    system's search path (ctypes.util.find_library, then the plain file name, which the dynamic
    loader looks up itself: LD_LIBRARY_PATH, the loader cache; PATH and the system folders on
    Windows).
    """
    named = os.environ.get(ENVIRONMENT_VARIABLE)
    if named:
        return [named]
    found = []
    package = Path(__file__).resolve().parent
    folder = bitness_folder(os.name, struct.calcsize("P"))
    for beside in ([package / folder / file_name()] if folder else []) + [package / file_name()]:
        if beside.exists():
            found.append(str(beside))
    system = ctypes.util.find_library("libVRDX4" if os.name == "nt" else "VRDX4")
    if system:
        found.append(system)
    found.append(file_name())
    return found


def _open(path: str) -> ctypes.CDLL:
    # The 32-bit Windows DLL exports __stdcall functions: WinDLL calls them that way (on x86-64
    # WinDLL and CDLL are the same).
    if os.name == "nt":
        library: ctypes.CDLL = ctypes.WinDLL(path)  # type: ignore[attr-defined]
        return library
    return ctypes.CDLL(path)


def declare(library: ctypes.CDLL) -> ctypes.CDLL:
    """Sets restype and argtypes of every export on library; a missing export is an error."""
    missing = [export.name for export in _native.EXPORTS if not hasattr(library, export.name)]
    if missing:
        raise LibraryNotFoundError(
            f"{library._name} lacks {len(missing)} of the {len(_native.EXPORTS)} exports of libVRDX4 "
            f"(the first: {missing[0]}); it is not the library that this binding was made for")
    for export in _native.EXPORTS:
        function = getattr(library, export.name)
        function.restype = ctypes.c_int32
        function.argtypes = [arg.ctype for arg in export.args]
    return library


def load(path: Optional[str] = None) -> ctypes.CDLL:
    """The library with every export declared, loaded at the first call and kept for the process.

    path, when given at the first call, is used instead of the search of candidates(). The
    environment that libmctrl and libSerial read (their simulation and port variables) must be
    set before the first call that reaches them.
    """
    global _loaded
    with _lock:
        if _loaded is not None:
            return _loaded
        tried = [path] if path else candidates()
        errors = []
        for candidate in tried:
            try:
                library = _open(candidate)
            except OSError as error:
                errors.append(f"  {candidate}: {error}")
                continue
            _loaded = declare(library)
            return _loaded
        how = (f"{ENVIRONMENT_VARIABLE} names it" if os.environ.get(ENVIRONMENT_VARIABLE) and not path
               else f"set {ENVIRONMENT_VARIABLE} to its path, or put {file_name()} beside the package or on "
                    "the system's library path")
        raise LibraryNotFoundError(f"libVRDX4 could not be loaded ({how}); tried:\n" + "\n".join(errors))
