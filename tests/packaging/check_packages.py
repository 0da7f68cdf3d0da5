#!/usr/bin/env python3
"""Checks what the packages that scripts/package made hold: every file in its place and nothing
else, the library's symbolic links, the licence, the Debian control fields, and that the CMake
package and vrdx4.pc point at files that are in the package; and that the bindings' wheels and NuGet
package carry the very libraries of those packages.
Usage: check_packages.py OUT_DIR [linux] [win32] [win64]   (default: each kind found in OUT_DIR)"""
import io
import pathlib
import posixpath
import re
import subprocess
import sys
import tarfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
VERSION = re.search(r"project\(libVRDX4 VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
LICENSE = (ROOT / "LICENSE").read_bytes()
PLATFORM_NAMES = ("libVRDX4", "libmctrl", "libSerial")
CMAKE_PACKAGE = ["VRDX4Config.cmake", "VRDX4ConfigVersion.cmake", "VRDX4Targets.cmake", "VRDX4Targets-release.cmake"]

# Paths under the package's prefix. Linux: the libdir is Debian's, as the tree is configured for /usr.
LINUX_LIB = "lib/x86_64-linux-gnu"
LINUX_FILES = {
    "bin/vrdx4ctl", "bin/vrdx4-sim", "bin/vrdx4-record", "include/VRDX4.h",
    *(f"{LINUX_LIB}/vrdx4-record/{name}" for name in ("libmctrl.so", "libSerial.so", "libvrdx4-record-trace.so")),
    f"{LINUX_LIB}/libVRDX4.so.{VERSION}", f"{LINUX_LIB}/libmctrl.so", f"{LINUX_LIB}/libSerial.so",
    f"{LINUX_LIB}/pkgconfig/vrdx4.pc",
    *(f"{LINUX_LIB}/cmake/VRDX4/{name}" for name in CMAKE_PACKAGE),
    *(f"share/doc/libvrdx4/{name}" for name in ("copyright", "README.md", "CHANGELOG.md", "cli.md")),
    "share/man/man1/vrdx4ctl.1", "share/bash-completion/completions/vrdx4ctl",
    "share/zsh/vendor-completions/_vrdx4ctl", "share/fish/vendor_completions.d/vrdx4ctl.fish",
}
LINUX_LINKS = {f"{LINUX_LIB}/libVRDX4.so": "libVRDX4.so.1", f"{LINUX_LIB}/libVRDX4.so.1": f"libVRDX4.so.{VERSION}"}
WINDOWS_FILES = {
    "bin/libVRDX4.dll", "bin/libmctrl.dll", "bin/libSerial.dll",
    *(f"bin/record/{name}.dll" for name in ("libmctrl", "libSerial", "libvrdx4-record-trace")),
    "lib/libVRDX4.dll.a", "lib/libmctrl.dll.a", "lib/libSerial.dll.a", "lib/libVRDX4.def",
    "lib/pkgconfig/vrdx4.pc", *(f"lib/cmake/VRDX4/{name}" for name in CMAKE_PACKAGE),
    "include/VRDX4.h", "LICENSE", "README.md", "CHANGELOG.md",
}

failures = []
# The libraries each package holds, by .NET runtime identifier: what the bindings' packages must carry.
RELEASED = {}


def expect(condition, message):
    if not condition:
        failures.append(message)


class Package:
    """The files of one package under its prefix: path -> (mode, link target or None)."""

    def __init__(self, name, entries, read):
        self.name, self.entries, self._read = name, entries, read

    def read(self, path):
        """The file's bytes; empty when the package lacks it (the layout check reports that)."""
        return self._read(path) if path in self.entries else b""

    def text(self, path):
        return self.read(path).decode()


def tar_package(path, top):
    archive = tarfile.open(path)
    entries = {m.name[len(top):]: (m.mode, m.linkname if m.issym() else None)
               for m in archive.getmembers() if not m.isdir() and m.name.startswith(top)}
    expect(all(m.name.startswith(top) or m.name == top.rstrip("/") for m in archive.getmembers()),
           f"{path.name}: entries outside {top}")
    return Package(path.name, entries, lambda p: archive.extractfile(top + p).read())


def deb_package(path, prefix="./usr/"):
    listing = subprocess.run(["dpkg-deb", "-c", path], check=True, capture_output=True, text=True).stdout
    entries = {}
    for line in listing.splitlines():
        mode, _owner, _size, _date, _time, name, *link = line.split()
        expect(name.startswith(prefix) or name == "./", f"{path.name}: {name} lies outside /usr")
        if not mode.startswith("d"):
            entries[name[len(prefix):]] = (mode, link[1] if link else None)
    files = tarfile.open(fileobj=io.BytesIO(
        subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True, capture_output=True).stdout))
    return Package(path.name, entries, lambda p: files.extractfile(prefix + p).read())


def zip_package(path, top):
    archive = zipfile.ZipFile(path)
    entries = {i.filename[len(top):]: (i.external_attr >> 16, None)
               for i in archive.infolist() if not i.is_dir()}
    expect(all(i.filename.startswith(top) for i in archive.infolist()), f"{path.name}: entries outside {top}")
    return Package(path.name, entries, lambda p: archive.read(top + p))


def check_layout(package, files, links, license_path):
    found_files = {p for p, (_, link) in package.entries.items() if link is None}
    found_links = {p: link for p, (_, link) in package.entries.items() if link is not None}
    expect(found_files == files, f"{package.name}: missing {sorted(files - found_files)}, "
                                 f"unexpected {sorted(found_files - files)}")
    expect(found_links == links, f"{package.name}: links {found_links}, expected {links}")
    expect(package.read(license_path) == LICENSE, f"{package.name}: {license_path} is not LICENSE")


def check_cmake_package(package, cmake_dir):
    """The imported targets' files are in the package, found from where the CMake package lies."""
    targets = package.text(f"{cmake_dir}/VRDX4Targets.cmake")
    levels = targets.count('get_filename_component(_IMPORT_PREFIX "${')
    expect(levels == cmake_dir.count("/") + 2, f"{package.name}: VRDX4Targets.cmake climbs {levels} levels")
    release = package.text(f"{cmake_dir}/VRDX4Targets-release.cmake")
    imported = set(re.findall(r'IMPORTED_(?:LOCATION|IMPLIB)_RELEASE "\$\{_IMPORT_PREFIX\}/([^"]+)"', release))
    expect(len(imported) >= 3, f"{package.name}: imported files {sorted(imported)}")
    for path in imported:
        expect(path in package.entries, f"{package.name}: the CMake package names {path}, not in the package")
    expect('"${_IMPORT_PREFIX}/include"' in targets, f"{package.name}: include directory not under the prefix")


def check_pkg_config(package, pc_path, library):
    """prefix, libdir and includedir of vrdx4.pc lead to the library and the header."""
    pc = dict(re.findall(r"^(\w+)=(.*)$", package.text(pc_path), re.M))
    if not {"prefix", "libdir", "includedir"} <= pc.keys():
        return expect(False, f"{package.name}: {pc_path} lacks prefix, libdir or includedir")
    prefix = posixpath.normpath(pc["prefix"].replace("${pcfiledir}", "/" + posixpath.dirname(pc_path)))
    expect(prefix == "/", f"{package.name}: vrdx4.pc's prefix is {prefix} under the package's prefix")
    libdir = pc["libdir"].replace("${prefix}/", "")
    includedir = pc["includedir"].replace("${prefix}/", "")
    expect(f"{libdir}/{library}" in package.entries, f"{package.name}: vrdx4.pc's libdir {libdir}")
    expect(f"{includedir}/VRDX4.h" in package.entries, f"{package.name}: vrdx4.pc's includedir {includedir}")
    expect(re.search(rf"^Version: {re.escape(VERSION)}$", package.text(pc_path), re.M),
           f"{package.name}: vrdx4.pc's version")


def check_linux(out):
    tar = tar_package(out / f"libVRDX4-{VERSION}-Linux-x86_64.tar.gz", f"libVRDX4-{VERSION}-Linux-x86_64/")
    deb_path = out / f"libvrdx4_{VERSION}_amd64.deb"
    deb = deb_package(deb_path)
    for package in (tar, deb):
        check_layout(package, LINUX_FILES, LINUX_LINKS, "share/doc/libvrdx4/copyright")
        check_cmake_package(package, f"{LINUX_LIB}/cmake/VRDX4")
        check_pkg_config(package, f"{LINUX_LIB}/pkgconfig/vrdx4.pc", "libVRDX4.so")
        RELEASED["linux-x64"] = {f"{name}.so": package.read(f"{LINUX_LIB}/{name}.so") for name in PLATFORM_NAMES}
        for tool in ("bin/vrdx4ctl", "bin/vrdx4-sim", "bin/vrdx4-record"):
            mode = package.entries[tool][0] if tool in package.entries else 0
            expect(mode == "-rwxr-xr-x" or (isinstance(mode, int) and mode & 0o111),
                   f"{package.name}: {tool} is not executable")

    def field(name):
        return subprocess.run(["dpkg-deb", "-f", deb_path, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    for name, value in (("Package", "libvrdx4"), ("Version", VERSION), ("Architecture", "amd64"),
                        ("Section", "libs"), ("Maintainer", "libVRDX4 contributors")):
        expect(field(name) == value, f"{deb.name}: {name} is '{field(name)}', not '{value}'")
    depends = {d.split()[0] for d in field("Depends").split(", ")}
    for needed in ("libc6", "libstdc++6", "libfmt"):
        expect(any(d.startswith(needed) for d in depends), f"{deb.name}: Depends lacks {needed}: {depends}")
    expect("Vardo Orbit Probe Mk-II" in field("Description"), f"{deb.name}: Description")
    shlibs = subprocess.run(["dpkg-deb", "-I", deb_path, "shlibs"], capture_output=True, text=True).stdout.strip()
    expect(shlibs == f"libVRDX4 1 libvrdx4 (>= {VERSION})", f"{deb.name}: shlibs is '{shlibs}'")
    return [tar.name, deb.name]


def check_windows(out, arch):
    top = f"libVRDX4-{VERSION}-{arch}/"
    package = zip_package(out / f"{top[:-1]}.zip", top)
    check_layout(package, WINDOWS_FILES, {}, "LICENSE")
    check_cmake_package(package, "lib/cmake/VRDX4")
    check_pkg_config(package, "lib/pkgconfig/vrdx4.pc", "libVRDX4.dll.a")
    machine = {"win32": b"PE\0\0\x4c\x01", "win64": b"PE\0\0\x64\x86"}[arch]
    RELEASED[{"win32": "win-x86", "win64": "win-x64"}[arch]] = {
        f"{name}.dll": package.read(f"bin/{name}.dll") for name in PLATFORM_NAMES}
    for dll in ("bin/libVRDX4.dll", "bin/libmctrl.dll", "bin/libSerial.dll"):
        expect(machine in package.read(dll)[:1024], f"{package.name}: {dll} is not a {arch} DLL")
    return [package.name]


def comparable(library):
    """The library's bytes without the time stamp and checksum that each strip of a DLL writes anew."""
    if library[:2] != b"MZ" or len(library) < 0x40:
        return library
    pe = int.from_bytes(library[0x3C:0x40], "little")
    data = bytearray(library)
    data[pe + 8:pe + 12] = bytes(4)        # COFF header: TimeDateStamp
    data[pe + 0x58:pe + 0x5C] = bytes(4)   # optional header: CheckSum
    return bytes(data)


def check_bindings(out):
    """A wheel for each platform packaged, and one NuGet package for all of them, with its libraries."""
    checked = []
    tags = {"linux-x64": ("linux_x86_64", ""), "win-x86": ("win32", "win-x86/"), "win-x64": ("win_amd64", "win-x64/")}
    nupkg_path = out / f"Vardo.Vrdx4.{VERSION}.nupkg"
    nupkg = zipfile.ZipFile(nupkg_path) if "linux-x64" in RELEASED and nupkg_path.exists() else None
    expect(nupkg is not None or "linux-x64" not in RELEASED, f"no {nupkg_path.name}")
    for runtime, libraries in RELEASED.items():
        tag, folder = tags[runtime]
        wheel_path = out / f"vrdx4-{VERSION}-py3-none-{tag}.whl"
        if not wheel_path.exists():
            expect(False, f"no {wheel_path.name}")
            continue
        wheel = zipfile.ZipFile(wheel_path)
        checked.append(wheel_path.name)
        for name, data in libraries.items():
            in_wheel = f"vrdx4/{folder}{name}"
            expect(in_wheel in wheel.namelist() and comparable(wheel.read(in_wheel)) == comparable(data),
                   f"{wheel_path.name}: {in_wheel} is not the released {name}")
            in_nupkg = f"runtimes/{runtime}/native/{name}"
            expect(nupkg is None or (in_nupkg in nupkg.namelist() and comparable(nupkg.read(in_nupkg)) == comparable(data)),
                   f"{nupkg_path.name}: {in_nupkg} is not the released {name}")
    if nupkg is not None:
        checked.append(nupkg_path.name)
        expect("lib/netstandard2.0/Vardo.Vrdx4.dll" in nupkg.namelist(), f"{nupkg_path.name}: no assembly")
        natives = {n.split("/")[1] for n in nupkg.namelist() if n.startswith("runtimes/")}
        expect(natives == set(RELEASED), f"{nupkg_path.name}: runtimes {sorted(natives)}, packaged {sorted(RELEASED)}")
    return checked


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    kinds = sys.argv[2:] or [k for k, pattern in (("linux", "*.deb"), ("win32", "*-win32.zip"), ("win64", "*-win64.zip"))
                             if any(out.glob(pattern))]
    if not kinds:
        sys.exit(f"check_packages: no packages in {out}")
    checked = []
    for kind in kinds:
        try:
            checked += check_linux(out) if kind == "linux" else check_windows(out, kind)
        except FileNotFoundError as missing:
            expect(False, f"no {kind} package: {missing.filename}")
    checked += check_bindings(out)
    for failure in failures:
        print("FAIL:", failure)
    print(f"check_packages: {len(checked)} packages, {'FAILED' if failures else 'as expected'}: {', '.join(checked)}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
