# What `cmake --install` puts where, the files made for it, and the .deb
# that `cpack -G DEB` makes from the same install. Only the game and its
# level editor are installed; the test and level tools stay in the build tree.
set(DIST ${CMAKE_CURRENT_SOURCE_DIR}/dist)
set(APP_ID org.yulehop.Yulehop)

install(TARGETS yulehop yulehop-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${LEVEL_FILES} DESTINATION ${YULEHOP_DATA_DIR}/dat)
if(PACK_FILES)
  # Beside dat/, one folder per pack: <datadir>/yulehop/packs/ID/.
  install(DIRECTORY dat/packs/ DESTINATION ${YULEHOP_DATA_DIR}/packs FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# The .yulehop type, so a file manager opens a level pack with the game.
install(FILES ${DIST}/${APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME yulehop.xml)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES assets/icon_${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME yulehop.png)
endforeach()

# The menu entries and the AppStream metainfo: dist/*.in hold the English,
# po/desktop/LANG.po each language's texts for it, and msgfmt writes every
# language (po/desktop/LINGUAS) into the files that are installed. The keys
# a menu shows are named, so that the entry's other keys stay as written.
set(BUILT_DIST ${CMAKE_CURRENT_BINARY_DIR}/dist)
set(DESKTOP_PO ${CMAKE_CURRENT_SOURCE_DIR}/po/desktop)
file(READ ${DESKTOP_PO}/LINGUAS desktop_languages)
string(REGEX MATCHALL "[a-zA-Z_@]+" desktop_languages "${desktop_languages}")
set(desktop_catalogues "")
foreach(language IN LISTS desktop_languages)
  list(APPEND desktop_catalogues ${DESKTOP_PO}/${language}.po)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DESKTOP_PO}/LINGUAS)
set(built_desktop_files "")
foreach(entry ${APP_ID} ${APP_ID}.Editor)
  add_custom_command(OUTPUT ${BUILT_DIST}/${entry}.desktop
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BUILT_DIST}
    COMMAND ${MSGFMT} --desktop --template=${DIST}/${entry}.desktop.in
            --keyword= --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords
            -d ${DESKTOP_PO} -o ${BUILT_DIST}/${entry}.desktop
    DEPENDS ${DIST}/${entry}.desktop.in ${desktop_catalogues} ${DESKTOP_PO}/LINGUAS
    COMMENT "Translating the menu entry ${entry}.desktop")
  list(APPEND built_desktop_files ${BUILT_DIST}/${entry}.desktop)
endforeach()
add_custom_command(OUTPUT ${BUILT_DIST}/${APP_ID}.metainfo.xml
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BUILT_DIST}
  COMMAND ${MSGFMT} --xml --template=${DIST}/${APP_ID}.metainfo.xml.in -d ${DESKTOP_PO}
          -o ${BUILT_DIST}/${APP_ID}.metainfo.xml
  DEPENDS ${DIST}/${APP_ID}.metainfo.xml.in ${desktop_catalogues} ${DESKTOP_PO}/LINGUAS
  COMMENT "Translating the AppStream metainfo")
list(APPEND built_desktop_files ${BUILT_DIST}/${APP_ID}.metainfo.xml)
install(FILES ${BUILT_DIST}/${APP_ID}.desktop ${BUILT_DIST}/${APP_ID}.Editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BUILT_DIST}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man pages and the Debian changelog go compressed, without a time stamp
# in the gzip header, so the same sources make the same package.
set(PACKAGE_FILES ${CMAKE_CURRENT_BINARY_DIR}/package)
add_custom_command(
  OUTPUT ${PACKAGE_FILES}/yulehop.6.gz ${PACKAGE_FILES}/yulehop-editor.6.gz ${PACKAGE_FILES}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGE_FILES}
  COMMAND gzip -9nc ${DIST}/yulehop.6 > ${PACKAGE_FILES}/yulehop.6.gz
  COMMAND gzip -9nc ${DIST}/yulehop-editor.6 > ${PACKAGE_FILES}/yulehop-editor.6.gz
  COMMAND gzip -9nc ${DIST}/changelog > ${PACKAGE_FILES}/changelog.gz
  DEPENDS ${DIST}/yulehop.6 ${DIST}/yulehop-editor.6 ${DIST}/changelog
  COMMENT "Compressing the man pages and the changelog")
add_custom_target(package_files ALL
  DEPENDS ${PACKAGE_FILES}/yulehop.6.gz ${PACKAGE_FILES}/yulehop-editor.6.gz ${PACKAGE_FILES}/changelog.gz
          ${built_desktop_files})
install(FILES ${PACKAGE_FILES}/yulehop.6.gz ${PACKAGE_FILES}/yulehop-editor.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian's machine-readable copyright file, with the full text of the
# licence that Debian systems do not carry themselves.
file(READ ${DIST}/copyright.in COPYRIGHT_TEXT)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/COPYING.assets CC_BY_SA_TEXT)
string(REGEX REPLACE "[ \t]+\n" "\n" CC_BY_SA_TEXT "${CC_BY_SA_TEXT}")
string(STRIP "${CC_BY_SA_TEXT}" CC_BY_SA_TEXT)
string(REPLACE "\n" "\n " CC_BY_SA_TEXT " ${CC_BY_SA_TEXT}")
string(REGEX REPLACE "\n \n" "\n .\n" CC_BY_SA_TEXT "${CC_BY_SA_TEXT}")
string(REGEX REPLACE "\n \n" "\n .\n" CC_BY_SA_TEXT "${CC_BY_SA_TEXT}")
file(GENERATE OUTPUT ${PACKAGE_FILES}/copyright CONTENT "${COPYRIGHT_TEXT}${CC_BY_SA_TEXT}\n")
install(FILES ${PACKAGE_FILES}/copyright ${PACKAGE_FILES}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME yulehop)
set(CPACK_PACKAGE_VENDOR "The Yulehop developers")
set(CPACK_PACKAGE_CONTACT "Yulehop developers <maintainers@users.noreply.c-seed-330af10b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Christmas platform game: help Santa win back his stolen presents")
set(CPACK_PACKAGE_DESCRIPTION "Santa's presents have been stolen. Run and jump through ten snowy
levels, collect every present, and reach the swirling portal that then
opens. Ice, crumbling snow bridges, flame bowls that fling Santa across
valleys and deadly spikes come one level after another. A second pack of
eight levels, \"Im Winterwald\", comes with the game, and more packs can be
installed from .yulehop files. The level editor, yulehop-editor, paints
levels with the game's tiles, test-plays them and proves with a solver
that they can be finished; it saves them into packs of the player's own.
The game speaks German, English and French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package goes into the build folder, not wherever cpack was run.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time through fontconfig, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/DebianGamesLayout.cmake)
set(CPACK_YULEHOP_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_YULEHOP_DATADIR ${CMAKE_INSTALL_DATADIR})
include(CPack)
