# The fence between the layers, for what the include folders cannot stop:
#   cmake -DSOURCE_DIR=<repository> [-DSTAMP=<file>] -P cmake/CheckIncludes.cmake
# reads every source and header of the layer folders, fuzz/ and tests/ and
# fails, naming the file and the line, on an include that
#   - climbs out of its folder ("..");
#   - names a layer the folder may not include (the table in HACKING.md);
#   - names a library's header outside the layer that owns the library: SDL,
#     libpng, libjpeg, libopenmpt, FreeType, HarfBuzz, fontconfig, X11 and gettext (libintl)
#     belong to platform/, libzip to levels/;
#   - names a header kept to some layers: platform/flip.h (a frame is shown
#     by a frame loop, never by a screen).
# A quoted include with no folder is a file beside the includer; a quoted
# include with a folder must start with a layer's name, or name a file in a
# folder below the includer's own.

cmake_minimum_required(VERSION 3.20)

# What each folder may include: the layers it sees, lowest first.
set(may_files files)
set(may_assets assets)
set(may_platform files platform)
set(may_levels files levels)
set(may_playfield ${may_levels} playfield)
set(may_solver ${may_playfield} solver)
set(may_drawing files platform levels playfield drawing)
set(may_shell ${may_drawing} assets shell)
set(may_editor ${may_shell} solver editor)
set(may_scripted ${may_shell} scripted)
set(may_tools ${may_shell} solver editor scripted tools)
set(may_fuzz ${may_tools} fuzz)
set(layers files assets platform levels playfield solver drawing shell editor scripted tools fuzz)

# The tests of a layer see what the layer sees. The others: the art's tests
# decode it with the platform's decoders; the level makers' tests read the
# tile codes; the benchmark draws frames; the package's tests run programs.
foreach(layer IN LISTS layers)
  set(may_tests/${layer} ${may_${layer}})
endforeach()
list(APPEND may_tests/platform assets)  # the platform's tests decode the built-in art
set(may_tests/assets files platform assets)
set(may_tests/assetgen ${may_playfield})
set(may_tests/benchmarks ${may_drawing} assets)
set(may_tests/dist files)
# The harness every test shares: support.* is below every layer;
# test_main.cpp sets the platform's drivers for the whole run.
set(may_tests/support.h files)
set(may_tests/support.cpp files)
set(may_tests/test_main.cpp files platform)

# The libraries' headers, and who may include them.
set(library_headers sdl zip platform_libraries)
set(headers_sdl "^SDL")
set(headers_zip "^zip(conf)?\\.h$")
set(headers_platform_libraries
    "^(png|pngconf|jpeglib|jconfig|jerror|jmorecfg|ft2build|hb|hb-.*|libintl)\\.h$|^(libopenmpt|freetype|harfbuzz|fontconfig|X11)/")
set(users_sdl platform tests/platform
    # The flow tests push key events into the game, and ask whether SDL was
    # shut down, as the window would.
    tests/shell)
set(users_zip levels tests/levels)
set(users_platform_libraries platform tests/platform tests/assets)
set(owner_sdl platform/)
set(owner_zip levels/)
set(owner_platform_libraries platform/)
# Headers of a layer that only some may include: a frame is shown by a frame
# loop alone (the game's in platform/, the editor's, the tools'), never by a screen.
set(restricted_headers platform/flip.h)
set(users_platform/flip.h platform editor tools tests/platform tests/editor tests/tools)
set(why_platform/flip.h "only a frame loop shows a frame; a screen draws and returns")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes.cmake needs -DSOURCE_DIR=<the repository>")
endif()

set(folders files assets platform levels playfield solver drawing shell editor scripted tools fuzz tests)
set(patterns "")
foreach(folder IN LISTS folders)
  foreach(ending h hpp cpp cc inl)
    list(APPEND patterns ${SOURCE_DIR}/${folder}/*.${ending})
  endforeach()
endforeach()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${patterns})
list(SORT sources)

# The folder whose rules a file follows: its first folder, or under tests/
# the folder below it (or the file itself, at the top of tests/).
function(rules_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 top)
  if(top STREQUAL "tests")
    list(GET parts 1 below)
    set(${out} "tests/${below}" PARENT_SCOPE)
  else()
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

set(refusals "")
function(refuse path line why)
  file(READ ${SOURCE_DIR}/${path} text)
  string(FIND "${text}" "${line}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks number)
  math(EXPR number "${number} + 1")
  string(STRIP "${line}" shown)
  set(refusals "${refusals}${path}:${number}: ${shown}: ${why}\n" PARENT_SCOPE)
endfunction()

foreach(path IN LISTS sources)
  rules_of(${path} rules)
  if(NOT DEFINED may_${rules})
    string(APPEND refusals "${path}: a folder with no place among the layers: add it to cmake/CheckIncludes.cmake\n")
    continue()
  endif()
  get_filename_component(here ${SOURCE_DIR}/${path} DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/${path} includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
    string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*\"" quoted "${line}")
    if(name MATCHES "(^|/)\\.\\.(/|$)")
      refuse(${path} "${line}" "climbs out of its folder; name the layer instead")
      continue()
    endif()
    if(quoted AND name MATCHES "/")
      string(REGEX MATCH "^[^/]+" first "${name}")
      if(first IN_LIST layers OR NOT EXISTS ${here}/${name})
        if(NOT first IN_LIST may_${rules})
          string(REPLACE ";" ", " seen "${may_${rules}}")
          refuse(${path} "${line}" "${rules}/ may include only ${seen}")
        endif()
      endif()
    endif()
    if(quoted AND name IN_LIST restricted_headers AND NOT rules IN_LIST users_${name})
      refuse(${path} "${line}" "${why_${name}}")
    endif()
    if(NOT quoted)
      foreach(library IN LISTS library_headers)
        if(name MATCHES "${headers_${library}}" AND NOT rules IN_LIST users_${library})
          refuse(${path} "${line}" "only ${owner_${library}} uses this library; ask it through its functions")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(refusals)
  message(NOTICE "${refusals}")
  message(FATAL_ERROR "An include above runs through the fence between the layers (HACKING.md, Layers).")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
