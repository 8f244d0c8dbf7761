# Run by cpack before each package is made from the staged files
# (CPACK_PRE_BUILD_SCRIPTS). Debian keeps games in /usr/games: the Debian
# package moves the program there from bin/; the other packages and
# `cmake --install` keep bin/. The program finds its lists from either.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(prefixo "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${prefixo}/games")
  file(RENAME "${prefixo}/bin/forca" "${prefixo}/games/forca")
  file(REMOVE_RECURSE "${prefixo}/bin")  # it held the program only
endif()
