# The game's libraries built from Debian's own source packages, static, for a
# target other than the machine itself: the browser (Emscripten) or Windows
# (mingw-w64). Sourced by scripts/build-web.sh and scripts/build-windows.sh,
# which set, before sourcing:
#   libs_tool    the script's name, for its messages
#   libs_target  web | windows
#   jobs         parallel compile jobs
#   as_root      () or (sudo)
# and then call libs_prefix_for VERSION_TAGS... and build_library_prefix.
# Windows also calls intl_prefix_for VERSION_TAGS... and build_intl_prefix:
# gettext's libintl, in a prefix of its own (see there).

# Source package and the binary package whose version names it, in build order.
lib_sources=(
  "zlib zlib1g-dev"
  "libpng1.6 libpng-dev"
  "libjpeg-turbo libjpeg62-turbo-dev"
  "freetype libfreetype-dev"
  "harfbuzz libharfbuzz-dev"
  "libsdl2 libsdl2-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libopenmpt libopenmpt-dev"
  "libzip libzip-dev"
)
lib_names=(zlib png jpeg freetype harfbuzz sdl2 sdl2_mixer sdl2_ttf openmpt libzip)

# Sets versions, pins and prefix: the prefix is keyed by the target, the
# recipe, the compiler ($@) and the version of every source package, so a new
# Debian version of any of them builds a new prefix.
libs_prefix_for() {
  versions="target=$libs_target $*"
  pins=()
  # One apt-cache call for all of them: each call reads the whole package cache.
  local -A candidate=()
  local bins=() entry src bin version
  for entry in "${lib_sources[@]}"; do read -r src bin <<<"$entry"; bins+=("$bin"); done
  while read -r bin version; do
    candidate[$bin]=$version
  done < <(apt-cache policy "${bins[@]}" | awk '/^[^ ]/ {sub(":$", "", $1); name = $1} /Candidate:/ {print name, $2}')
  for entry in "${lib_sources[@]}"; do
    read -r src bin <<<"$entry"
    version=${candidate[$bin]:-}
    if [ -z "$version" ] || [ "$version" = "(none)" ]; then
      echo "$libs_tool: apt knows no version of $bin (run apt-get update?)" >&2
      return 1
    fi
    versions+=" $src=$version"
    pins+=("$src=$version")
  done
  local key
  key=$(printf '%s\n' "$versions" | sha256sum | cut -c1-16)
  libs_cache="${XDG_CACHE_HOME:-$HOME/.cache}/yulehop-$libs_target"
  libs_key=$key
  prefix="$libs_cache/prefix-$key"
}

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
    sys.exit("debian-libs: found no deb entry for '%s' under /etc/apt to derive a deb-src entry from" % release)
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
  local list_dir rc=0 lock
  list_dir=$(mktemp -d)
  # apt's lists take one writer at a time: the browser's and Windows' builds
  # may fetch side by side.
  exec {lock}>"${TMPDIR:-/tmp}/yulehop-apt-sources.lock"
  flock "$lock"
  fetch_sources_with "$1" "$list_dir" || rc=$?
  flock -u "$lock"
  exec {lock}>&-
  rm -rf "$list_dir"
  return "$rc"
}

fetch_sources_with() {
  local dest=$1 list_dir=$2
  write_deb_src "$list_dir/yulehop-src.sources" || return 1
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
      echo "$libs_tool: could not download the source of $src (tried ${tried[*]})" >&2
      cat "$dest/fetch-$src.log" >&2
      return 1
    fi
    [ "$fetched" != "${tried[0]}" ] && echo "$libs_tool: $src ${tried[0]} has no source here; using $fetched"
    built+=" $src=$fetched"
  done
}


# --- How each target compiles ------------------------------------------------
# cmake_for DIR BUILD ARGS...: configures a library's CMake project for the target.
cmake_for() {
  local dir=$1 build=$2
  shift 2
  local common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
                -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  case $libs_target in
    web)
      emcmake cmake -S "$dir" -B "$build" "${common[@]}" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
        -DCMAKE_C_FLAGS=-Os -DCMAKE_CXX_FLAGS=-Os "$@" ;;
    windows)
      cmake -S "$dir" -B "$build" "${common[@]}" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwW64.cmake" \
        -DCMAKE_C_FLAGS="-O2 -g0" -DCMAKE_CXX_FLAGS="-O2 -g0" "$@" ;;
  esac
}
# configure_for ARGS...: runs an autotools ./configure for the target in the current folder.
configure_for() {
  case $libs_target in
    web) CFLAGS=-Os CXXFLAGS=-Os emconfigure ./configure --host=wasm32-unknown-none --prefix="$prefix" "$@" ;;
    windows) CC=$mingw-gcc-posix CXX=$mingw-g++-posix AR=$mingw-ar RANLIB=$mingw-ranlib \
               CFLAGS="-O2 -g0" CXXFLAGS="-O2 -g0" ./configure --host=$mingw --prefix="$prefix" "$@" ;;
  esac
}
make_for() {
  case $libs_target in
    web) emmake make "$@" ;;
    windows) make "$@" ;;
  esac
}
c_compiler() { case $libs_target in web) echo emcc ;; windows) echo "$mingw-gcc-posix" ;; esac; }
cxx_compiler() { case $libs_target in web) echo em++ ;; windows) echo "$mingw-g++-posix" ;; esac; }
archiver() { case $libs_target in web) echo emar ;; windows) echo "$mingw-ar" ;; esac; }
optimise() { case $libs_target in web) echo -Os ;; windows) echo "-O2 -g0" ;; esac; }
mingw=x86_64-w64-mingw32

# The unpacked source folder of a source package: NAME-VERSION.
src_dir() { find "$1" -mindepth 1 -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1; }

# --- Each library's build; $1 is the folder of unpacked sources and logs ------
build_zlib() {
  local work=$1 dir unistd=()
  dir=$(src_dir "$work" zlib)
  # The browser's C library has unistd.h, Windows' has not; zconf.h is told
  # so for good, as zlib's own configure does, so every user of the header
  # agrees with the library on z_off_t.
  [ "$libs_target" = web ] && unistd=(-DHAVE_UNISTD_H)
  # Only the static library and its two headers.
  (cd "$dir" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
                          inftrees trees uncompr zutil; do
     $(c_compiler) $(optimise) "${unistd[@]}" -c "$f.c" -o "$f.o" || exit 1
   done && rm -f libz.a && $(archiver) rcs libz.a ./*.o) >"$work/zlib.log" 2>&1
  install -d "$prefix/lib" "$prefix/include"
  cp "$dir/libz.a" "$prefix/lib/"
  cp "$dir/zlib.h" "$prefix/include/"
  if [ ${#unistd[@]} -gt 0 ]; then
    sed 's|^#ifdef HAVE_UNISTD_H .*|#if 1    /* unistd.h is there */|' "$dir/zconf.h" >"$prefix/include/zconf.h"
  else
    cp "$dir/zconf.h" "$prefix/include/"
  fi
}

build_png() {
  local work=$1 dir
  dir=$(src_dir "$work" libpng1.6)
  cmake_for "$dir" "$work/b-png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    >"$work/png.log" 2>&1
  cmake --build "$work/b-png" -j"$jobs" --target install >>"$work/png.log" 2>&1
}

build_jpeg() {
  local work=$1 dir
  dir=$(src_dir "$work" libjpeg-turbo)
  cmake_for "$dir" "$work/b-jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF >"$work/jpeg.log" 2>&1
  cmake --build "$work/b-jpeg" -j"$jobs" --target jpeg-static >>"$work/jpeg.log" 2>&1
  # The install rule also wants the command-line tools; the library and headers are what we need.
  install -d "$prefix/lib" "$prefix/include"
  cp "$work/b-jpeg/libjpeg.a" "$prefix/lib/"
  cp "$dir/jpeglib.h" "$dir/jmorecfg.h" "$dir/jerror.h" "$work/b-jpeg/jconfig.h" "$prefix/include/"
}

build_freetype() {
  local work=$1 dir
  dir=$(src_dir "$work" freetype)
  cmake_for "$dir" "$work/b-ft" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >"$work/ft.log" 2>&1
  cmake --build "$work/b-ft" -j"$jobs" --target install >>"$work/ft.log" 2>&1
}

# HarfBuzz shapes the game's texts as on the desktop, where SDL_ttf uses it:
# with it the lines come out the same on every system. Its one-file build,
# with the FreeType glue SDL_ttf calls.
build_harfbuzz() {
  local work=$1 dir
  dir=$(src_dir "$work" harfbuzz)
  (cd "$dir/src" && $(cxx_compiler) $(optimise) -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
     -DHB_NO_MT -I"$prefix/include/freetype2" -c harfbuzz.cc -o "$work/harfbuzz.o" \
   && rm -f "$work/libharfbuzz.a" && $(archiver) rcs "$work/libharfbuzz.a" "$work/harfbuzz.o") \
    >"$work/harfbuzz.log" 2>&1
  install -d "$prefix/lib/pkgconfig" "$prefix/include/harfbuzz"
  cp "$work/libharfbuzz.a" "$prefix/lib/"
  cp "$dir"/src/hb.h "$dir"/src/hb-*.h "$prefix/include/harfbuzz/"
  local hb_version
  hb_version=$(sed -n 's/^#define HB_VERSION_STRING "\(.*\)"/\1/p' "$dir/src/hb-version.h")
  cat >"$prefix/lib/pkgconfig/harfbuzz.pc" <<PC
prefix=$prefix
Name: harfbuzz
Description: HarfBuzz text shaping library
Version: $hb_version
Requires.private: freetype2
Libs: -L\${prefix}/lib -lharfbuzz
Cflags: -I\${prefix}/include/harfbuzz
PC
}

build_sdl2() {
  local work=$1 dir extra=()
  dir=$(src_dir "$work" libsdl2)
  # On Windows only what the game uses: video, audio, events, joysticks and game controllers.
  [ "$libs_target" = windows ] && extra=(-DSDL_SENSOR=OFF -DSDL_HAPTIC=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF
                                         -DSDL_MISC=OFF -DSDL_RENDER_D3D=ON -DSDL_OPENGLES=OFF)
  cmake_for "$dir" "$work/b-sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    "${extra[@]}" >"$work/sdl.log" 2>&1
  cmake --build "$work/b-sdl" -j"$jobs" --target install >>"$work/sdl.log" 2>&1
}

build_sdl2_mixer() {
  local work=$1 dir
  dir=$(src_dir "$work" libsdl2-mixer)
  cmake_for "$dir" "$work/b-mix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON >"$work/mix.log" 2>&1
  cmake --build "$work/b-mix" -j"$jobs" --target install >>"$work/mix.log" 2>&1
}

build_sdl2_ttf() {
  local work=$1 dir
  dir=$(src_dir "$work" libsdl2-ttf)
  cmake_for "$dir" "$work/b-ttf" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" \
    -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz" \
    >"$work/ttf.log" 2>&1
  cmake --build "$work/b-ttf" -j"$jobs" --target install >>"$work/ttf.log" 2>&1
  # Its package file looks for HarfBuzz with its own find module, which the
  # install leaves out.
  cp "$dir/cmake/Findharfbuzz.cmake" "$prefix/lib/cmake/SDL2_ttf/"
}

build_openmpt() {
  local work=$1 dir
  dir=$(src_dir "$work" libopenmpt)
  (cd "$dir" && configure_for --disable-shared --enable-static --disable-openmpt123 --disable-examples \
      --disable-tests --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
      --without-vorbisfile --without-portaudio --without-portaudiocpp --without-pulseaudio \
      --without-sndfile --without-flac \
    && make_for -j"$jobs" && make_for install) >"$work/openmpt.log" 2>&1
}

build_libzip() {
  local work=$1 dir
  dir=$(src_dir "$work" libzip)
  # Only deflate, as the game's pack files use; no crypto, no tools.
  cmake_for "$dir" "$work/b-zip" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >"$work/zip.log" 2>&1
  cmake --build "$work/b-zip" -j"$jobs" --target install >>"$work/zip.log" 2>&1
}

# GNU gettext's runtime library, libintl, for Windows: glibc and the
# browser's C library have gettext built in, Windows has none. Only the
# static library and its header, from gettext-runtime's intl/ folder. No
# iconv: the catalogues are UTF-8 and the game asks for UTF-8, so nothing is
# converted, and mingw-w64 has no iconv to convert with. Windows' own threads
# guard its caches, so no pthread library comes with it.
build_libintl() {
  local work=$1 dir
  dir=$(src_dir "$work" gettext)
  # Debian's patches touch gettext-runtime's configure.ac (Java's version) and
  # intl/Makefile.am (the shared library's links), neither of which matters
  # here; with their original times back, make keeps the configure script
  # and makefiles that come with the source instead of calling automake.
  keep_patched_times "$dir" gettext-runtime
  (cd "$dir/gettext-runtime" && configure_for --disable-shared --enable-static --disable-java \
      --disable-csharp --disable-c++ --disable-libasprintf --enable-threads=windows --without-libiconv-prefix \
      --disable-dependency-tracking \
    && make_for -C intl -j"$jobs" && make_for -C intl install) >"$work/libintl.log" 2>&1
}

# keep_patched_times DIR FOLDER: every file under DIR/FOLDER that one of
# Debian's patches changed gets the time of its original again.
keep_patched_times() {
  local dir=$1 folder=$2 patch file
  [ -f "$dir/.pc/applied-patches" ] || return 0
  # The first patch's copy is the original: it is applied last.
  while read -r patch; do
    [ -d "$dir/.pc/$patch/$folder" ] || continue
    while read -r file; do
      touch -r "$dir/.pc/$patch/$file" "$dir/$file"
    done < <(cd "$dir/.pc/$patch" && find "$folder" -type f)
  done < <(tac "$dir/.pc/applied-patches")
}

# children_cpu WORK: sets cpu_seconds to the CPU seconds (user and system) of
# every command this shell has run to its end so far. `times` speaks for the
# shell it runs in: called as is, never inside a command substitution.
children_cpu() {
  times >"$1/.times"
  cpu_seconds=$(sed -n 2p "$1/.times" | awk '{ split($1, u, "m"); split($2, s, "m"); printf "%d\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')
}

# Builds every library into $prefix unless it is complete, printing each
# one's time; libs_what names them in the messages.
build_library_prefix() {
  local what=${libs_what:-the libraries}
  if [ -f "$prefix/.complete" ]; then
    echo "$libs_tool: reusing $what in $prefix"
    return 0
  fi
  echo "$libs_tool: building $what into $prefix ($versions)"
  local work="$libs_cache/work-$libs_key" lib started all_started
  mkdir -p "$work" "$prefix"
  built=""
  [ -f "$work/.fetched" ] || { fetch_sources "$work"; printf '%s\n' "$built" >"$work/.fetched"; }
  built=$(cat "$work/.fetched")
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  all_started=$SECONDS
  set -E
  trap 'echo "$libs_tool: a library failed to build; its logs are in $work" >&2
        for log in "$work"/*.log; do echo "== $log"; tail -n 30 "$log"; done >&2' ERR
  # A library already built into this prefix (an interrupted earlier run) is kept.
  # Each one's wall time, and its CPU time, which other work on the machine
  # does not stretch.
  local cpu_before cpu_seconds all_cpu
  children_cpu "$work"
  all_cpu=$cpu_seconds
  for lib in "${lib_names[@]}"; do
    [ -f "$prefix/.built-$lib" ] && continue
    started=$SECONDS
    children_cpu "$work"
    cpu_before=$cpu_seconds
    "build_$lib" "$work"
    touch "$prefix/.built-$lib"
    children_cpu "$work"
    echo "$libs_tool: $lib built in $((SECONDS - started)) s (CPU $((cpu_seconds - cpu_before)) s)"
  done
  trap - ERR
  set +E
  # Each library's Debian copyright file, to ship beside what is built from it.
  local source_dir name
  mkdir -p "$prefix/licences"
  for source_dir in "$work"/*/; do
    name=$(basename "$source_dir")
    [ -f "$source_dir/debian/copyright" ] && cp "$source_dir/debian/copyright" "$prefix/licences/${name%%-[0-9]*}.txt"
  done
  printf 'key: %s\nbuilt from:%s\n' "$versions" "$built" >"$prefix/.complete"
  children_cpu "$work"
  # A prefix of one library has said its time already.
  [ ${#lib_names[@]} -gt 1 ] &&
    echo "$libs_tool: libraries built in $((SECONDS - all_started)) s (CPU $((cpu_seconds - all_cpu)) s)"
  rm -rf "$work"
}

# --- libintl's own prefix (Windows) -----------------------------------------------
# libintl came after the other libraries were cached: in a prefix of its own,
# ~/.cache/yulehop-windows/intl-KEY, it is built without building them all
# again. Its key is the target, its recipe, the compiler ($@) and gettext's
# source version. Sets intl_prefix (and what build_intl_prefix needs).
intl_prefix_for() {
  local lib_sources=("gettext gettext") versions pins prefix libs_key
  libs_prefix_for "$@" || return 1
  intl_versions=$versions intl_pins=("${pins[@]}") intl_key=$libs_key
  intl_prefix="$libs_cache/intl-$libs_key"
}

# Builds libintl into intl_prefix unless it is complete, as build_library_prefix
# builds the others, with the same messages.
build_intl_prefix() {
  local prefix=$intl_prefix libs_key=$intl_key versions=$intl_versions pins=("${intl_pins[@]}")
  local lib_names=(libintl) libs_what=libintl built="" PKG_CONFIG_LIBDIR PKG_CONFIG_PATH
  build_library_prefix
}
