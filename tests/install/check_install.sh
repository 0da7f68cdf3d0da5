#!/bin/sh
# Installs a built tree into a scratch prefix and builds the examples against it from outside, as
# an application does: once with the CMake package, once with pkg-config. Each then runs against a
# simulated unit. Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name vrdx4.pc)")/..
for file in include/VRDX4.h bin/vrdx4ctl bin/vrdx4-sim share/man/man1/vrdx4ctl.1 \
    share/bash-completion/completions/vrdx4ctl share/zsh/vendor-completions/_vrdx4ctl \
    share/fish/vendor_completions.d/vrdx4ctl.fish; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
for file in libVRDX4.so libmctrl.so libSerial.so cmake/VRDX4/VRDX4Config.cmake; do
    [ -e "$libdir/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
soname=$(readelf -d "$libdir/libVRDX4.so" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
[ "$soname" = libVRDX4.so.1 ] || { echo "soname is '$soname', not libVRDX4.so.1" >&2; exit 1; }
[ -e "$libdir/libVRDX4.so.1.0.0.9" ] || { echo "libVRDX4.so.1.0.0.9 not installed" >&2; exit 1; }
# The installed tools find the installed libraries.
"$prefix/bin/vrdx4ctl" --help >/dev/null
"$prefix/bin/vrdx4-sim" --help >/dev/null

run() {  # program: against one simulated unit on the monitor channel
    env -i PATH="$PATH" LIBMCTRL_SIMULATE=unit LIBMCTRL_WARM_UP_MS=0 "$1" >"$scratch/out.txt" 2>&1 ||
        { cat "$scratch/out.txt" >&2; echo "$1 failed" >&2; exit 1; }
    grep -q "control given back" "$scratch/out.txt" || { cat "$scratch/out.txt" >&2; exit 1; }
}

# find_package(VRDX4) and VRDX4::VRDX4.
for example in c cpp; do
    cmake -S "$source/examples/$example" -B "$scratch/$example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$scratch/$example" >/dev/null
done
run "$scratch/c/measure"
run "$scratch/cpp/measure_cpp"

# pkg-config vrdx4.
PKG_CONFIG_PATH="$libdir/pkgconfig"
export PKG_CONFIG_PATH
[ "$(pkg-config --modversion vrdx4)" = 1.0.0.9 ] || { echo "vrdx4.pc has the wrong version" >&2; exit 1; }
# shellcheck disable=SC2046
cc -o "$scratch/measure_pc" "$source/examples/c/measure.c" $(pkg-config --cflags --libs vrdx4) \
    -Wl,-rpath,"$(pkg-config --variable=libdir vrdx4)"
run "$scratch/measure_pc"
echo "installed tree works with the CMake package and with pkg-config"
