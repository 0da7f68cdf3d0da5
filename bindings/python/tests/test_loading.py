"""Where the binding finds the library: VRDX4_LIBRARY, beside the package, the system's path.

The library is loaded once per process, so each case runs a process of its own, with a copy of
the package in a folder of its own.
"""
from __future__ import annotations

import ctypes
import os
import shutil
import struct
import subprocess
import sys
import types
from pathlib import Path

import pytest

from conftest import PACKAGE_DIR
from vrdx4 import _library

LIBRARY = Path(os.environ.get("VRDX4_LIBRARY", "")).resolve()
# The name the package looks for beside itself (the build's file may carry a version).
BESIDE_NAME = _library.file_name()
REPORT = "import vrdx4\nprint(vrdx4.native()._name)\nprint(vrdx4.library_version())\n"


def run(tmp_path: Path, *, beside: bool, env: dict, script: str = REPORT) -> subprocess.CompletedProcess:
    shutil.copytree(PACKAGE_DIR / "vrdx4", tmp_path / "vrdx4", ignore=shutil.ignore_patterns("__pycache__"))
    if beside:
        (tmp_path / "vrdx4" / BESIDE_NAME).symlink_to(LIBRARY)
    clean = {k: v for k, v in os.environ.items() if k not in ("VRDX4_LIBRARY", "LD_LIBRARY_PATH", "PYTHONPATH")}
    return subprocess.run([sys.executable, "-c", script], cwd=tmp_path, env={**clean, **env},
                          capture_output=True, text=True, timeout=60)


def test_the_environment_variable_names_the_library(tmp_path):
    done = run(tmp_path, beside=False, env={"VRDX4_LIBRARY": str(LIBRARY)})
    assert done.stdout.split() == [str(LIBRARY), "1.0.0.9"], done.stderr


def test_a_wrong_environment_variable_is_not_passed_over(tmp_path):
    missing = tmp_path / "nowhere" / "libVRDX4.so"
    done = run(tmp_path, beside=True, env={"VRDX4_LIBRARY": str(missing)})
    assert done.returncode != 0
    assert "LibraryNotFoundError: libVRDX4 could not be loaded (VRDX4_LIBRARY names it)" in done.stderr
    assert str(missing) in done.stderr


def test_the_library_beside_the_package(tmp_path):
    done = run(tmp_path, beside=True, env={})
    assert done.stdout.split() == [str(tmp_path / "vrdx4" / BESIDE_NAME), "1.0.0.9"], done.stderr


def test_the_system_library_path(tmp_path):
    done = run(tmp_path, beside=False, env={"LD_LIBRARY_PATH": str(LIBRARY.parent)})
    assert done.stdout.split()[1:] == ["1.0.0.9"], done.stderr


def test_no_library_anywhere(tmp_path):
    done = run(tmp_path, beside=False, env={})
    assert "set VRDX4_LIBRARY to its path, or put libVRDX4.so beside the package" in done.stderr


def test_windows_loads_the_dll_as_stdcall(monkeypatch):
    opened = []
    monkeypatch.setattr(_library.os, "name", "nt")
    monkeypatch.setattr(ctypes, "WinDLL", lambda path: opened.append(path) or "stdcall library", raising=False)
    assert _library.file_name() == "libVRDX4.dll"
    assert _library._open("C:\\rig\\libVRDX4.dll") == "stdcall library"
    assert opened == ["C:\\rig\\libVRDX4.dll"]


@pytest.mark.parametrize("os_name, pointer_size, folder", [
    ("nt", 8, "win-x64"),
    ("nt", 4, "win-x86"),
    ("posix", 8, None),
    ("posix", 4, None),
])
def test_the_folder_of_the_process_bitness(os_name, pointer_size, folder):
    assert _library.bitness_folder(os_name, pointer_size) == folder


def test_windows_takes_the_dll_of_its_bitness_before_the_one_beside(tmp_path, monkeypatch):
    shutil.copytree(PACKAGE_DIR / "vrdx4", tmp_path / "vrdx4", ignore=shutil.ignore_patterns("__pycache__"))
    monkeypatch.setattr(_library, "__file__", str(tmp_path / "vrdx4" / "_library.py"))
    # Only the binding sees Windows: pathlib here stays POSIX.
    monkeypatch.setattr(_library, "os", types.SimpleNamespace(name="nt", environ={}))
    folder = _library.bitness_folder("nt", struct.calcsize("P"))
    other = "win-x86" if folder == "win-x64" else "win-x64"
    for place in (folder, other, "."):
        (tmp_path / "vrdx4" / place).mkdir(exist_ok=True)
        (tmp_path / "vrdx4" / place / "libVRDX4.dll").touch()
    assert _library.candidates()[:2] == [str(tmp_path / "vrdx4" / folder / "libVRDX4.dll"),
                                         str(tmp_path / "vrdx4" / "libVRDX4.dll")]


def test_a_library_without_an_export_is_refused():
    missing = "VRDX4C_GetColrSensorMakerCalibData"

    class Partial:
        _name = "libOther.so"

        def __getattr__(self, name):
            if name == missing:
                raise AttributeError(name)
            return ctypes.CDLL(None).printf

    with pytest.raises(_library.LibraryNotFoundError, match=f"the first: {missing}"):
        _library.declare(Partial())
