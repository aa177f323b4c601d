#!/usr/bin/env bash
# Builds Yulehop for the browser into build-web/: yulehop.html, .js, .wasm and
# .data, plus our own page around the canvas. Everything comes from Debian:
# the Emscripten compiler, and the game's libraries built from Debian's own
# source packages into a prefix under ~/.cache/yulehop-web/ that later builds
# reuse while the package versions stay the same.
#
#   scripts/build-web.sh            build (or reuse) the libraries, then the game
#   scripts/build-web.sh --libs     only the libraries
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${YULEHOP_WEB_JOBS:-2}
only_libs=0
[ "${1:-}" = "--libs" ] && only_libs=1

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# --- Tools -----------------------------------------------------------------
tools=(emscripten binaryen dpkg-dev cmake make pkg-config python3 fonts-liberation2)
missing=()
for package in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten runs node from its own folder of modules (acorn), and
# node's built-in fetch makes the generated loader try to fetch local files.
export NODE_PATH=/usr/share/nodejs
# emcc runs for every compile and configure check: straight from Debian's
# python, not through a version-manager shim that may be on the PATH.
export EMSDK_PYTHON=/usr/bin/python3
node_flags="--no-experimental-fetch"
emulator="/usr/bin/node;$node_flags"

# --- The library prefix ----------------------------------------------------
# Source package and the binary package whose version names it.
sources=(
  "zlib zlib1g-dev"
  "libpng1.6 libpng-dev"
  "libjpeg-turbo libjpeg62-turbo-dev"
  "freetype libfreetype-dev"
  "libsdl2 libsdl2-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libopenmpt libopenmpt-dev"
  "libzip libzip-dev"
)
# Bump when the way the libraries are built changes.
recipe=1
emcc_version=$(dpkg-query -W -f='${Version}' emscripten)
versions="recipe=$recipe emscripten=$emcc_version"
pins=()
# One apt-cache call for all of them: each call reads the whole package cache.
declare -A candidate=()
bins=()
for entry in "${sources[@]}"; do read -r src bin <<<"$entry"; bins+=("$bin"); done
while read -r bin version; do
  candidate[$bin]=$version
done < <(apt-cache policy "${bins[@]}" | awk '/^[^ ]/ {sub(":$", "", $1); name = $1} /Candidate:/ {print name, $2}')
for entry in "${sources[@]}"; do
  read -r src bin <<<"$entry"
  version=${candidate[$bin]:-}
  if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    echo "build-web: apt knows no version of $bin (run apt-get update?)" >&2
    exit 1
  fi
  versions+=" $src=$version"
  pins+=("$src=$version")
done
key=$(printf '%s\n' "$versions" | sha256sum | cut -c1-16)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/yulehop-web"
prefix="$cache/prefix-$key"

# Writes deb-src entries for the machine's own Debian archive: the same hosts,
# suites and components as its deb entries, read from apt's source files.
write_deb_src() {
  python3 - "$1" <<'PY'
import glob, os, sys

def codename():
    with open("/etc/os-release") as f:
        for line in f:
            if line.startswith("VERSION_CODENAME="):
                return line.split("=", 1)[1].strip().strip('"')
    return ""

release = codename()
entries = []  # (uris, suites, components, signed_by)

def ours(suite):
    return release and (suite == release or suite.startswith(release + "-"))

for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    with open(path) as f:
        stanzas = f.read().split("\n\n")
    for stanza in stanzas:
        fields, last = {}, None
        for line in stanza.splitlines():
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line[0] in " \t" and last:
                fields[last] += " " + line.strip()
                continue
            if ":" in line:
                last, value = line.split(":", 1)
                last = last.strip().lower()
                fields[last] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        suites = [s for s in fields.get("suites", "").split() if ours(s)]
        if suites and fields.get("uris"):
            entries.append((fields["uris"].split(), suites, fields.get("components", "main").split(),
                            fields.get("signed-by", "")))

lists = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
for path in lists:
    if not os.path.exists(path):
        continue
    with open(path) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) < 3 or words[0] != "deb":
                continue
            options = ""
            if words[1].startswith("["):
                end = next(i for i, w in enumerate(words) if w.endswith("]"))
                options = " ".join(words[1:end + 1])
                words = [words[0]] + words[end + 1:]
            if len(words) >= 3 and ours(words[2]):
                signed = ""
                for opt in options.strip("[]").split():
                    if opt.startswith("signed-by="):
                        signed = opt.split("=", 1)[1]
                entries.append(([words[1]], [words[2]], words[3:] or ["main"], signed))

if not entries:
    sys.exit("build-web: found no deb entry for '%s' under /etc/apt to derive a deb-src entry from" % release)
with open(sys.argv[1], "w") as out:
    for uris, suites, components, signed in entries:
        out.write("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n" %
                  (" ".join(uris), " ".join(suites), " ".join(components)))
        if signed:
            out.write("Signed-By: %s\n" % signed)
        out.write("\n")
PY
}

# Downloads and unpacks the pinned source packages into $1, through a deb-src
# entry in a file of its own that is gone again afterwards.
fetch_sources() {
  local list_dir rc=0
  list_dir=$(mktemp -d)
  fetch_sources_with "$1" "$list_dir" || rc=$?
  rm -rf "$list_dir"
  return "$rc"
}

fetch_sources_with() {
  local dest=$1 list_dir=$2
  write_deb_src "$list_dir/yulehop-web-src.sources" || return 1
  # Only this file is read, so the machine's own lists stay as they are.
  local apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$list_dir"
                  -o "APT::Get::List-Cleanup=0" -o "APT::Sandbox::User=root")
  "${as_root[@]}" apt-get "${apt_opts[@]}" update -qq || return 1
  # The version our binary packages have first; when the archive does not
  # serve that one's source (security updates sometimes lag), the newest it has.
  local pin src version tried fetched
  for pin in "${pins[@]}"; do
    src=${pin%%=*}
    tried=("${pin#*=}")
    while read -r version; do
      [ "$version" != "${tried[0]}" ] && tried+=("$version")
    done < <(apt-cache "${apt_opts[@]}" madison "$src" | awk -F' [|] ' -v s="$src" \
               '$1 ~ "^ *"s"$" && $3 ~ /Sources$/ {print $2}' | sort -rVu)
    fetched=""
    for version in "${tried[@]}"; do
      if (cd "$dest" && apt-get "${apt_opts[@]}" source -qq --only-source "$src=$version" >"$dest/fetch-$src.log" 2>&1); then
        fetched=$version
        break
      fi
    done
    if [ -z "$fetched" ]; then
      echo "build-web: could not download the source of $src (tried ${tried[*]})" >&2
      cat "$dest/fetch-$src.log" >&2
      return 1
    fi
    [ "$fetched" != "${tried[0]}" ] && echo "build-web: $src ${tried[0]} has no source here; using $fetched"
    built+=" $src=$fetched"
  done
}

# Each library's build; $1 is the folder of unpacked sources and logs, $2 the prefix.
cmake_args() {
  local p=$1
  printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$p" -DCMAKE_PREFIX_PATH="$p" \
    -DCMAKE_FIND_ROOT_PATH="$p" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DCMAKE_C_FLAGS=-Os -DCMAKE_CXX_FLAGS=-Os
}
# The unpacked source folder of a source package: NAME-VERSION.
src_dir() { find "$1" -mindepth 1 -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1; }

build_zlib() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" zlib)
  (cd "$dir" && CFLAGS=-Os emconfigure ./configure --static --prefix="$p" && emmake make -j"$jobs" libz.a \
    && emmake make install) >"$work/zlib.log" 2>&1
}

build_png() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" libpng1.6)
  emcmake cmake -S "$dir" -B "$work/b-png" "${cm[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$p" -DZLIB_LIBRARY="$p/lib/libz.a" -DZLIB_INCLUDE_DIR="$p/include" \
    >"$work/png.log" 2>&1
  cmake --build "$work/b-png" -j"$jobs" --target install >>"$work/png.log" 2>&1
}

build_jpeg() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" libjpeg-turbo)
  emcmake cmake -S "$dir" -B "$work/b-jpeg" "${cm[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF >"$work/jpeg.log" 2>&1
  cmake --build "$work/b-jpeg" -j"$jobs" --target jpeg-static >>"$work/jpeg.log" 2>&1
  cmake --install "$work/b-jpeg" >>"$work/jpeg.log" 2>&1 || true
  # The install rule also wants the command-line tools; the library and headers are what we need.
  install -d "$p/lib" "$p/include"
  cp "$work/b-jpeg/libjpeg.a" "$p/lib/"
  cp "$dir/jpeglib.h" "$dir/jmorecfg.h" "$dir/jerror.h" "$work/b-jpeg/jconfig.h" "$p/include/"
}

build_freetype() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" freetype)
  emcmake cmake -S "$dir" -B "$work/b-ft" "${cm[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$p/lib/libz.a" -DZLIB_INCLUDE_DIR="$p/include" >"$work/ft.log" 2>&1
  cmake --build "$work/b-ft" -j"$jobs" --target install >>"$work/ft.log" 2>&1
}

build_sdl2() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" libsdl2)
  emcmake cmake -S "$dir" -B "$work/b-sdl" "${cm[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_TESTS=OFF >"$work/sdl.log" 2>&1
  cmake --build "$work/b-sdl" -j"$jobs" --target install >>"$work/sdl.log" 2>&1
}

build_sdl2_mixer() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" libsdl2-mixer)
  emcmake cmake -S "$dir" -B "$work/b-mix" "${cm[@]}" -DSDL2_DIR="$p/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON >"$work/mix.log" 2>&1
  cmake --build "$work/b-mix" -j"$jobs" --target install >>"$work/mix.log" 2>&1
}

build_sdl2_ttf() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" libsdl2-ttf)
  emcmake cmake -S "$dir" -B "$work/b-ttf" "${cm[@]}" -DSDL2_DIR="$p/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$p/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$p/include/freetype2" >"$work/ttf.log" 2>&1
  cmake --build "$work/b-ttf" -j"$jobs" --target install >>"$work/ttf.log" 2>&1
}

build_openmpt() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" libopenmpt)
  (cd "$dir" && CFLAGS=-Os CXXFLAGS=-Os emconfigure ./configure --host=wasm32-unknown-none --prefix="$p" \
      --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
      --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
      --without-vorbisfile --without-portaudio --without-portaudiocpp --without-pulseaudio \
      --without-sndfile --without-flac \
    && emmake make -j"$jobs" && emmake make install) >"$work/openmpt.log" 2>&1
}

build_libzip() {
  local work=$1 p=$2 dir
  local cm; mapfile -t cm < <(cmake_args "$p")
  dir=$(src_dir "$work" libzip)
  # Only deflate, as the game's pack files use; no crypto, no tools.
  emcmake cmake -S "$dir" -B "$work/b-zip" "${cm[@]}" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$p/lib/libz.a" -DZLIB_INCLUDE_DIR="$p/include" >"$work/zip.log" 2>&1
  cmake --build "$work/b-zip" -j"$jobs" --target install >>"$work/zip.log" 2>&1
}

build_libraries() {
  local work=$1 p=$2 lib
  export PKG_CONFIG_LIBDIR="$p/lib/pkgconfig"
  export PKG_CONFIG_PATH="$p/lib/pkgconfig"
  # A library already built into this prefix (an interrupted earlier run) is kept.
  for lib in zlib png jpeg freetype sdl2 sdl2_mixer sdl2_ttf openmpt libzip; do
    [ -f "$p/.built-$lib" ] && continue
    echo "build-web: $lib"
    "build_$lib" "$work" "$p"
    touch "$p/.built-$lib"
  done
}

if [ ! -f "$prefix/.complete" ]; then
  echo "build-web: building the libraries into $prefix ($versions)"
  work="$cache/work-$key"
  mkdir -p "$work" "$prefix"
  built=""
  [ -f "$work/.fetched" ] || { fetch_sources "$work"; printf '%s\n' "$built" >"$work/.fetched"; }
  built=$(cat "$work/.fetched")
  started=$(date +%s)
  set -E
  trap 'echo "build-web: a library failed to build; its logs are in $work" >&2
        for log in "$work"/*.log; do echo "== $log"; tail -n 30 "$log"; done >&2' ERR
  build_libraries "$work" "$prefix"
  trap - ERR
  set +E
  printf 'key: %s\nbuilt from:%s\n' "$versions" "$built" >"$prefix/.complete"
  echo "build-web: libraries built in $(( $(date +%s) - started )) s"
  rm -rf "$work"
else
  echo "build-web: reusing the libraries in $prefix"
fi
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
