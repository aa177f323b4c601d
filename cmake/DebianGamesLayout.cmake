# Run by CPack on the staged files before it makes the .deb: Debian's games
# policy wants the game in /usr/games and its data in /usr/share/games. The
# game looks for its levels in either place.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${usr}/${CPACK_YULEHOP_BINDIR}/yulehop")
  # The DEB generator stages below a folder named after the package.
  file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*${CPACK_PACKAGING_INSTALL_PREFIX}")
  list(GET staged 0 usr)
endif()
file(MAKE_DIRECTORY "${usr}/games" "${usr}/${CPACK_YULEHOP_DATADIR}/games")
file(RENAME "${usr}/${CPACK_YULEHOP_BINDIR}/yulehop" "${usr}/games/yulehop")
file(RENAME "${usr}/${CPACK_YULEHOP_BINDIR}/yulehop-editor" "${usr}/games/yulehop-editor")
file(GLOB left "${usr}/${CPACK_YULEHOP_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/${CPACK_YULEHOP_BINDIR}")
endif()
file(RENAME "${usr}/${CPACK_YULEHOP_DATADIR}/yulehop" "${usr}/${CPACK_YULEHOP_DATADIR}/games/yulehop")
