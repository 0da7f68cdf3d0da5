"""The native libraries that the bindings' packages carry: libVRDX4 with the platform libraries it
loads (libmctrl, libSerial), taken from a build tree or an installed folder, and their platform."""
import shutil
import struct
import subprocess
import sys
from pathlib import Path
from typing import Dict, NamedTuple, NoReturn, Tuple

NAMES = ("libVRDX4", "libmctrl", "libSerial")


class Platform(NamedTuple):
    suffix: str
    machine: str      # as machine() names it
    runtime: str      # the .NET runtime identifier, and (win-x86, win-x64) the Python package's subfolder


PLATFORMS = {
    "linux_x86_64": Platform(".so", "ELF x86-64", "linux-x64"),
    "win32": Platform(".dll", "PE i386", "win-x86"),
    "win_amd64": Platform(".dll", "PE x86-64", "win-x64"),
}


def fail(message: str) -> NoReturn:
    sys.exit(f"{Path(sys.argv[0]).name}: {message}")


def machine(path: Path) -> str:
    """The binary's format and machine, e.g. 'ELF x86-64' or 'PE i386' ('' when neither)."""
    data = path.read_bytes()[:4096]
    if data[:4] == b"\x7fELF" and len(data) > 20:
        return {62: "ELF x86-64", 183: "ELF aarch64", 3: "ELF i386"}.get(struct.unpack_from("<H", data, 18)[0], "ELF")
    if data[:2] == b"MZ" and len(data) > 0x40:
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] == b"PE\0\0":
            return {0x14C: "PE i386", 0x8664: "PE x86-64"}.get(struct.unpack_from("<H", data, pe + 4)[0], "PE")
    return ""


def _folder(given: Path, scratch: Path) -> Path:
    # A build tree's library looks for the platform libraries in the tree; installed, in its own folder.
    if (given / "CMakeCache.txt").exists():
        prefix = scratch / f"install-{len(list(scratch.glob('install-*')))}"
        subprocess.run(["cmake", "--install", str(given), "--prefix", str(prefix), "--strip"],
                       check=True, stdout=subprocess.DEVNULL)
        given = prefix
    for suffix in (".so", ".dll"):
        hits = sorted(given.rglob(f"libVRDX4{suffix}"))
        if hits:
            return hits[0].parent
    fail(f"no libVRDX4.so or libVRDX4.dll in {given}")


def _check_runpath(library: Path) -> None:
    dynamic = subprocess.run(["readelf", "-d", str(library)], check=True, capture_output=True, text=True).stdout
    if "$ORIGIN" not in dynamic:
        fail(f"{library} does not look for its platform libraries in its own folder ($ORIGIN); "
             "give the build tree or an installed folder")


def collect(given: Path, scratch: Path, expected: str = "") -> Tuple[str, Dict[str, Path]]:
    """The platform tag of the libraries in given (a build tree, installed into scratch first, or a
    folder that holds them) and each library's file; expected, when given, must be that tag."""
    folder = _folder(given.resolve(), scratch)
    found = machine(folder / ("libVRDX4.so" if (folder / "libVRDX4.so").exists() else "libVRDX4.dll"))
    platform = next((tag for tag, p in PLATFORMS.items() if p.machine == found), None)
    if platform is None:
        fail(f"the libraries in {folder} are {found or 'not libraries'}, of no platform the packages are made for")
    if expected and expected != platform:
        fail(f"the libraries in {folder} are {platform}, not {expected}")
    files = {}
    for name in NAMES:
        library = folder / f"{name}{PLATFORMS[platform].suffix}"
        if not library.exists():
            fail(f"{library} is missing")
        if machine(library) != PLATFORMS[platform].machine:
            fail(f"{library} is {machine(library)}, not {PLATFORMS[platform].machine}")
        files[library.name] = library
    if PLATFORMS[platform].suffix == ".so":
        _check_runpath(files["libVRDX4.so"])
    return platform, files


def copy(files: Dict[str, Path], destination: Path) -> None:
    """Copies the libraries into destination, following the soname links to the files."""
    destination.mkdir(parents=True, exist_ok=True)
    for name, path in files.items():
        shutil.copyfile(path, destination / name)


def fake_dll(path: Path, platform: str) -> None:
    """The header of a PE library of platform (win32, win_amd64): all that the packaging reads of
    a DLL, for the packaging tests on machines without the Windows trees."""
    header = bytearray(0x200)
    header[:2] = b"MZ"
    header[0x3C:0x40] = (0x80).to_bytes(4, "little")
    header[0x80:0x86] = b"PE\0\0" + {"win32": 0x14C, "win_amd64": 0x8664}[platform].to_bytes(2, "little")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(bytes(header))
