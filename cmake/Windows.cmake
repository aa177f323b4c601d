# The Windows build, cross-compiled with mingw-w64 (scripts/build-windows.sh)
# against a prefix of static libraries: programs that need only Windows' own
# DLLs, with an icon and version information Explorer shows.
include(cmake/StaticSdlNames.cmake)
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The C and C++ runtimes and threads go into each program, not beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

# gettext: Windows has none of its own, so GNU gettext's libintl comes in,
# static, from a prefix of its own that scripts/build-windows.sh puts in
# CMAKE_PREFIX_PATH. Its header, built without a DLL, declares plain externs:
# a static link needs no macro. Windows' registry calls it makes are in advapi32.
find_path(YULEHOP_LIBINTL_INCLUDE_DIR libintl.h REQUIRED)
find_library(YULEHOP_LIBINTL_LIBRARY NAMES libintl.a intl REQUIRED)
add_library(Yulehop::Intl STATIC IMPORTED)
set_target_properties(Yulehop::Intl PROPERTIES
  IMPORTED_LOCATION ${YULEHOP_LIBINTL_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${YULEHOP_LIBINTL_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES advapi32)

set(YULEHOP_ICON ${CMAKE_CURRENT_BINARY_DIR}/windows/yulehop.ico)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_pngs "")
foreach(size ${icon_sizes})
  list(APPEND icon_pngs ${CMAKE_CURRENT_SOURCE_DIR}/assets/icon_${size}.png)
endforeach()
add_custom_command(OUTPUT ${YULEHOP_ICON}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows_icon.py ${YULEHOP_ICON} ${icon_pngs}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows_icon.py ${icon_pngs}
  COMMENT "Making the Windows icon")

# yulehop_windows_program(TARGET DESCRIPTION GUI|CONSOLE): the program's icon
# and version resource; a GUI program opens no console window of its own.
function(yulehop_windows_program target description kind)
  set(PROGRAM_NAME ${target})
  set(PROGRAM_FILE ${target}.exe)
  set(PROGRAM_DESCRIPTION ${description})
  set(ICON_FILE ${YULEHOP_ICON})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/windows/${target}.rc)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${YULEHOP_ICON})
  target_sources(${target} PRIVATE ${rc} ${YULEHOP_ICON})
  if(kind STREQUAL "GUI")
    target_link_options(${target} PRIVATE -mwindows)
  endif()
endfunction()
