# The game's catalogues: po/LANG.po compiled by msgfmt into
# locale/LANG/LC_MESSAGES/yulehop.mo beside the programs, where the game finds
# them in a build tree, the Windows zip and the browser's data file; installed
# under <localedir>, which the game finds as ../share/locale from its folder.
find_program(MSGFMT msgfmt REQUIRED)
set(YULEHOP_LANGUAGES de en fr)
set(compiled_catalogues "")
foreach(language IN LISTS YULEHOP_LANGUAGES)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/po/${language}.po)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/locale/${language}/LC_MESSAGES)
  add_custom_command(OUTPUT ${folder}/yulehop.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${MSGFMT} --check -o ${folder}/yulehop.mo ${source}
    DEPENDS ${source}
    COMMENT "Compiling the ${language} catalogue")
  list(APPEND compiled_catalogues ${folder}/yulehop.mo)
  if(NOT EMSCRIPTEN AND NOT WIN32)
    install(FILES ${folder}/yulehop.mo DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endif()
endforeach()
add_custom_target(catalogues ALL DEPENDS ${compiled_catalogues})

# po/yulehop.pot, remade from the sources: cmake --build build --target pot.
# A test fails while the checked-in one is stale.
add_custom_target(pot
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/po/remake-pot.sh ${CMAKE_CURRENT_SOURCE_DIR}/po/yulehop.pot
  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  COMMENT "Remaking po/yulehop.pot from the sources")
