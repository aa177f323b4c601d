# The browser build (Emscripten). scripts/build-web.sh configures it against a
# prefix of statically built libraries and wraps the output in our own page.
#
# The page's animation frames drive the game (platform/frame_loop_web.cpp):
# each runs the game's steps that are due, so nothing blocks and no code is
# rewritten to yield.

set(YULEHOP_WEB_FONT_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Folder with the Liberation fonts packaged into the web build")

include(cmake/StaticSdlNames.cmake)

# emcc reads these JS library names from a file: a shell would eat the '$'.
# SDL's audio calls the first two, and only code that names them pulls them in.
set(YULEHOP_WEB_JS_FUNCS ${CMAKE_CURRENT_BINARY_DIR}/web-js-functions.json)
# The game asks for the browser's languages with stringToNewUTF8.
file(WRITE ${YULEHOP_WEB_JS_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")

# The page's data file holds the level files at /dat and the shipped packs
# beside them at /packs (subfolders and all), where the desktop game has
# them too. The levels are named one by one, so dat/packs/ is not packed a
# second time under /dat.
set(YULEHOP_WEB_LEVELS "")
file(GLOB web_level_files ${CMAKE_CURRENT_SOURCE_DIR}/dat/Santa.map*)
foreach(level ${web_level_files})
  get_filename_component(name ${level} NAME)
  list(APPEND YULEHOP_WEB_LEVELS "SHELL:--preload-file ${level}@/dat/${name}")
endforeach()
if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/dat/packs)
  list(APPEND YULEHOP_WEB_LEVELS "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/dat/packs@/packs")
endif()

add_link_options(
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1
  -sMODULARIZE=1 -sEXPORT_NAME=createYulehop -sENVIRONMENT=web
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${YULEHOP_WEB_JS_FUNCS}
  # The settings folder is kept in the page's IndexedDB, read in before main
  # runs (platform/kept_folder.js, kept_folder.cpp).
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/platform/kept_folder.js"
  # SHELL: keeps CMake from folding the repeated --preload-file into one.
  ${YULEHOP_WEB_LEVELS}
  # The compiled catalogues, at /locale where the game looks beside its folder.
  "SHELL:--preload-file ${CMAKE_CURRENT_BINARY_DIR}/locale@/locale"
  "SHELL:--preload-file ${YULEHOP_WEB_FONT_DIR}/LiberationSans-Bold.ttf@/fonts/LiberationSans-Bold.ttf"
  "SHELL:--preload-file ${YULEHOP_WEB_FONT_DIR}/LiberationMono-Regular.ttf@/fonts/LiberationMono-Regular.ttf")
