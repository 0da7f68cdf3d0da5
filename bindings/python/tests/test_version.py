"""The package's version is the library's: CMakeLists.txt's project version and what the loaded library reports."""
import re
from pathlib import Path

import vrdx4

ROOT = Path(__file__).resolve().parents[3]


def test_version_is_the_projects():
    project = re.search(r"project\(libVRDX4 VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
    assert vrdx4.__version__ == project


def test_version_is_the_loaded_librarys():
    assert vrdx4.__version__ == ".".join(str(part) for part in vrdx4.library_version())


def test_header_documents_the_same_version():
    packed = "0x" + "".join(f"{int(part):02X}" for part in vrdx4.__version__.split("."))
    assert f"@return The version number, {packed}." in (ROOT / "include" / "VRDX4.h").read_text()
