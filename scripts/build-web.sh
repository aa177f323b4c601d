#!/usr/bin/env bash
# Builds Yulehop for the browser into build-web/: yulehop.html, .js, .wasm and
# .data, plus our own page around the canvas. Everything comes from Debian:
# the Emscripten compiler, and the game's libraries built from Debian's own
# source packages into a prefix under ~/.cache/yulehop-web/ that later builds
# reuse while the package versions stay the same.
#
#   scripts/build-web.sh            build (or reuse) the libraries, then the game
#   scripts/build-web.sh --libs     only the libraries
#   scripts/build-web.sh --tools    only install the tools it needs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${YULEHOP_WEB_JOBS:-2}
only_libs=0 only_tools=0
[ "${1:-}" = "--libs" ] && only_libs=1
[ "${1:-}" = "--tools" ] && only_tools=1

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# --- Tools -----------------------------------------------------------------
tools=(emscripten binaryen dpkg-dev cmake make pkg-config python3 fonts-liberation2)
"$root/scripts/install-missing.sh" "${tools[@]}"

[ "$only_tools" -eq 1 ] && exit 0

# Debian's emscripten runs node from its own folder of modules (acorn), and
# node's built-in fetch makes the generated loader try to fetch local files.
export NODE_PATH=/usr/share/nodejs
# emcc runs for every compile and configure check: straight from Debian's
# python, not through a version-manager shim that may be on the PATH.
export EMSDK_PYTHON=/usr/bin/python3
node_flags="--no-experimental-fetch"
emulator="/usr/bin/node;$node_flags"

# --- The libraries -----------------------------------------------------------
libs_tool=build-web
libs_target=web
# shellcheck source=scripts/debian-libs.sh
source "$root/scripts/debian-libs.sh"
# Bump when the way the libraries are built changes.
recipe=2
libs_prefix_for "recipe=$recipe emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
build_library_prefix
[ "$only_libs" -eq 1 ] && exit 0

# --- The game ---------------------------------------------------------------
objects="$root/build-wasm"
out="$root/build-web"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
mkdir -p "$objects"
emcmake cmake -S "$root" -B "$objects" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >"$objects/configure.log" 2>&1 || { cat "$objects/configure.log" >&2; exit 1; }
cmake --build "$objects" -j"$jobs" --target yulehop

rm -rf "$out"
mkdir -p "$out"
cp "$objects/yulehop.js" "$objects/yulehop.wasm" "$objects/yulehop.data" "$out/"
cp "$root"/dist/web/* "$out/"
cp /usr/share/doc/fonts-liberation2/copyright "$out/LICENSE-fonts.txt"
wasm=$(stat -c %s "$out/yulehop.wasm")
data=$(stat -c %s "$out/yulehop.data")
js=$(stat -c %s "$out/yulehop.js")
echo "build-web: $out ready: yulehop.wasm $((wasm / 1024)) KiB, yulehop.data $((data / 1024)) KiB, yulehop.js $((js / 1024)) KiB"
echo "build-web: serve it with   python3 -m http.server -d build-web   and open http://localhost:8000/"
