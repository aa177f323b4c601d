#!/usr/bin/env bash
# Builds Yulehop for 64-bit Windows with Debian's mingw-w64: yulehop.exe,
# yulehop-editor.exe and yulehop-replay.exe, static, needing only Windows' own
# DLLs, and build-windows/yulehop-VERSION-windows-x64.zip to hand to players,
# with the compiled catalogues of the game's languages beside them.
# The libraries are built from Debian's own source packages (scripts/debian-libs.sh)
# into prefixes under ~/.cache/yulehop-windows/ that later builds reuse.
#
#   scripts/build-windows.sh          build (or reuse) the libraries, then the game and the zip
#   scripts/build-windows.sh --libs   only the libraries
#   scripts/build-windows.sh --tools  only install the tools it needs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${YULEHOP_WINDOWS_JOBS:-$(nproc)}
only_libs=0 only_tools=0
[ "${1:-}" = "--libs" ] && only_libs=1
[ "${1:-}" = "--tools" ] && only_tools=1
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# --- Tools -----------------------------------------------------------------
tools=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
       dpkg-dev cmake make pkg-config python3 zip fonts-liberation2 gettext)
"$root/scripts/install-missing.sh" "${tools[@]}"

[ "$only_tools" -eq 1 ] && exit 0

# --- The libraries -----------------------------------------------------------
libs_tool=build-windows
libs_target=windows
# shellcheck source=scripts/debian-libs.sh
source "$root/scripts/debian-libs.sh"
# Bump when the way the libraries are built changes.
recipe=1
mingw_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
libs_prefix_for "recipe=$recipe mingw=$mingw_version"
build_library_prefix
# gettext's libintl, which Windows lacks, in a prefix of its own; bump its
# recipe when the way it is built changes.
intl_recipe=1
intl_prefix_for "intl-recipe=$intl_recipe mingw=$mingw_version"
build_intl_prefix
[ "$only_libs" -eq 1 ] && exit 0

# --- The programs ------------------------------------------------------------
objects="$root/build-mingw"
out="$root/build-windows"
version=$(sed -n 's/^project(yulehop VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
mkdir -p "$objects"
cmake -S "$root" -B "$objects" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwW64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DCMAKE_PREFIX_PATH="$prefix;$intl_prefix" -DCMAKE_FIND_ROOT_PATH="$prefix;$intl_prefix" \
  >"$objects/configure.log" 2>&1 || { cat "$objects/configure.log" >&2; exit 1; }
# Once po/ holds a language's texts, its compiled catalogue belongs in the
# zip: the catalogues target writes locale/LANG/LC_MESSAGES/yulehop.mo.
languages=()
for po in "$root"/po/*.po; do [ -f "$po" ] && languages+=("$(basename "$po" .po)"); done
targets=(yulehop yulehop-editor yulehop-replay level_files)
[ ${#languages[@]} -gt 0 ] && targets+=(catalogues)
cmake --build "$objects" -j"$jobs" --target "${targets[@]}"
for language in "${languages[@]}"; do
  if [ ! -f "$objects/locale/$language/LC_MESSAGES/yulehop.mo" ]; then
    echo "build-windows: po/$language.po is there but the catalogues target wrote no" \
         "$objects/locale/$language/LC_MESSAGES/yulehop.mo: the zip would speak German only" >&2
    exit 1
  fi
done
$mingw-strip "$objects"/yulehop.exe "$objects"/yulehop-editor.exe "$objects"/yulehop-replay.exe

# --- The zip -------------------------------------------------------------------
name="yulehop-$version-windows-x64"
stage="$out/$name"
rm -rf "$out"
mkdir -p "$stage/fonts" "$stage/licences"
cp "$objects"/yulehop.exe "$objects"/yulehop-editor.exe "$objects"/yulehop-replay.exe "$stage/"
cp -r "$objects/dat" "$stage/dat"
[ -d "$objects/packs" ] && cp -r "$objects/packs" "$stage/packs"
# locale\ beside the programs, where the game looks for its catalogues.
[ -d "$objects/locale" ] && cp -r "$objects/locale" "$stage/locale"
cp /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf \
   /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf "$stage/fonts/"
# Text files in Windows' line ends, so Notepad of every age shows them right.
crlf() { sed 's/$/\r/' "$1" >"$2"; }
crlf "$root/COPYING" "$stage/COPYING.txt"
crlf "$root/COPYING.assets" "$stage/COPYING.assets.txt"
# The notes for players, in German and in English, in UTF-8 with its mark.
for notes in LIESMICH.txt README.txt; do
  { printf '\xef\xbb\xbf'; sed "s/@VERSION@/$version/" "$root/dist/windows/$notes" | sed 's/$/\r/'; } >"$stage/$notes"
done
for licence in "$prefix"/licences/*.txt "$intl_prefix"/licences/*.txt; do
  crlf "$licence" "$stage/licences/$(basename "$licence")"
done
crlf /usr/share/doc/fonts-liberation2/copyright "$stage/licences/fonts-liberation2.txt"
crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/mingw-w64-runtime.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"
(cd "$out" && rm -f "$name.zip" && zip -qr -X "$name.zip" "$name")
size=$(stat -c %s "$out/$name.zip")
echo "build-windows: $out/$name.zip ready ($((size / 1024)) KiB)"
