#!/bin/sh
# On a bare Debian: builds the .deb with scripts/package, purges every package the build brought,
# installs the .deb with apt-get (which must find its dependencies from Depends), then builds
# examples/c against /usr alone, with pkg-config and with find_package(VRDX4), and runs both and
# vrdx4ctl against a simulated unit. Runs as root from the repository's root, in a system of its
# own (a debootstrap minbase chroot holding a fresh clone).
set -eu
export DEBIAN_FRONTEND=noninteractive
say() { echo "== $*"; }
scratch=$(mktemp -d)
chmod 755 "$scratch"   # apt reads the .deb from here as its own user
dpkg-query -W -f '${Package}\n' | sort >"$scratch/bare.txt"

say "building the package"
apt-get update -qq
apt-get install -y -qq --no-install-recommends dpkg-dev file >/dev/null
scripts/package linux >"$scratch/package.log" 2>&1 || { tail -30 "$scratch/package.log"; exit 1; }
cp build/package/out/libvrdx4_*_amd64.deb "$scratch/"
rm -rf build

say "back to the bare system"
dpkg-query -W -f '${Package}\n' | sort | comm -13 "$scratch/bare.txt" - >"$scratch/built-with.txt"
xargs apt-get purge -y -qq --auto-remove <"$scratch/built-with.txt" >/dev/null
echo "purged $(wc -l <"$scratch/built-with.txt") packages"

say "apt-get install $(basename "$scratch"/libvrdx4_*.deb)"
apt-get install -y -qq --no-install-recommends "$scratch"/libvrdx4_*.deb >/dev/null
dpkg-query -W -f '${Package}\n' | sort | comm -13 "$scratch/bare.txt" - | tr '\n' ' '; echo
vrdx4ctl --help >/dev/null
vrdx4-sim --help >/dev/null
HOME=$scratch vrdx4ctl --simulate find
# The recorder from the package forwards to the package's platform libraries.
HOME=$scratch vrdx4-record -o "$scratch/trace.jsonl" -- vrdx4ctl --simulate --transport monitor find >/dev/null
grep -q '"call":"DvRetrieveEx"' "$scratch/trace.jsonl" || { cat "$scratch/trace.jsonl"; echo "vrdx4-record recorded nothing" >&2; exit 1; }

say "building examples/c against /usr"
apt-get install -y -qq --no-install-recommends gcc libc6-dev pkg-config cmake make >/dev/null
installed=$(readlink -f /usr/lib/x86_64-linux-gnu/libVRDX4.so.1)
run() {  # program: against one simulated unit on the monitor channel, loading the library from /usr
    loaded=$(ldd "$1" | sed -n 's/.*libVRDX4.so.1 => \([^ ]*\).*/\1/p')
    [ -n "$loaded" ] && [ "$(readlink -f "$loaded")" = "$installed" ] ||
        { ldd "$1"; echo "$1 does not load $installed" >&2; exit 1; }
    LIBMCTRL_SIMULATE=unit LIBMCTRL_WARM_UP_MS=0 "$1" >"$scratch/out.txt" 2>&1 ||
        { cat "$scratch/out.txt"; echo "$1 failed" >&2; exit 1; }
    grep -q "control given back" "$scratch/out.txt" || { cat "$scratch/out.txt"; exit 1; }
    echo "$1: $(head -1 "$scratch/out.txt")"
}
echo "pkg-config: $(pkg-config --cflags --libs vrdx4)"
[ "$(realpath "$(pkg-config --variable=libdir vrdx4)")" = /usr/lib/x86_64-linux-gnu ] || { echo "vrdx4.pc's libdir" >&2; exit 1; }
[ "$(realpath "$(pkg-config --variable=includedir vrdx4)")" = /usr/include ] || { echo "vrdx4.pc's includedir" >&2; exit 1; }
# shellcheck disable=SC2046
cc -o "$scratch/measure_pc" examples/c/measure.c $(pkg-config --cflags --libs vrdx4)
run "$scratch/measure_pc"
cmake -S examples/c -B "$scratch/example" >/dev/null
grep -qx "VRDX4_DIR:PATH=/usr/lib/x86_64-linux-gnu/cmake/VRDX4" "$scratch/example/CMakeCache.txt" ||
    { grep VRDX4_DIR "$scratch/example/CMakeCache.txt"; exit 1; }
cmake --build "$scratch/example" >/dev/null
run "$scratch/example/measure"

say "apt-get purge libvrdx4"
apt-get purge -y -qq libvrdx4 >/dev/null
left=$(find /usr -name 'libVRDX4*' -o -name vrdx4.pc -o -name vrdx4ctl -o -name 'vrdx4-record*' -o -path '*/doc/libvrdx4*')
[ -z "$left" ] || { echo "left behind: $left" >&2; exit 1; }
echo "the package installs, serves the examples from /usr and goes away whole"
