# Install rules and packages (cpack in the build folder).
#
# POSIX (GNUInstallDirs): the program in bin/, the lists in share/games/forca/
# (CMAKE_INSTALL_DATADIR/forca, which the program is built to look in), the
# man page in share/man/man6/, README, LICENSE and the Debian copyright file
# in share/doc/forca/, the README's pages in share/doc/forca/doc/. cpack
# makes forca-<version>-Linux-x86_64.tar.gz and forca_<version>_amd64.deb,
# which has the program in /usr/games and the lists in /usr/share/games/forca,
# as Debian keeps games.
#
# Windows: forca.exe, the lists and LEIA-ME.txt side by side, the program
# finding its lists in its own folder; cpack makes forca-<version>-win64.zip.

set(FORCA_LISTAS data/dicionario.txt data/frases.txt)
set(FORCA_DOCUMENTOS doc/jogar.md doc/listas.md doc/registro.md doc/construir-e-testar.md doc/windows.md
  doc/web.md doc/figuras.md)
set(FORCA_MANTENEDOR "forca developers <forca@example.org>" CACHE STRING
  "Who maintains the packages, \"Name <address>\": the Debian package's maintainer and changelog")

if(WIN32)
  install(TARGETS forca RUNTIME DESTINATION .)
  install(FILES ${FORCA_LISTAS} DESTINATION .)
  # Windows-1252 text, as Notepad and the console show it; CR LF line ends.
  configure_file(doc/LEIA-ME.txt.in LEIA-ME.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LEIA-ME.txt DESTINATION .)
else()
  install(TARGETS forca RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${FORCA_LISTAS} DESTINATION ${FORCA_PASTA_DOS_DADOS})

  # The man page and the Debian changelog go in compressed, as Debian wants them.
  configure_file(doc/forca.6.in forca.6 @ONLY)
  configure_file(doc/changelog.in changelog @ONLY)
  find_program(FORCA_GZIP gzip)
  if(FORCA_GZIP)
    foreach(arquivo forca.6 changelog)
      add_custom_command(OUTPUT ${arquivo}.gz
        COMMAND ${FORCA_GZIP} -9 -n -c ${arquivo} > ${arquivo}.gz
        DEPENDS ${PROJECT_BINARY_DIR}/${arquivo}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        VERBATIM)
    endforeach()
    add_custom_target(forca_documentos ALL DEPENDS ${PROJECT_BINARY_DIR}/forca.6.gz ${PROJECT_BINARY_DIR}/changelog.gz)
    set(FORCA_MAN ${PROJECT_BINARY_DIR}/forca.6.gz)
    set(FORCA_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
  else()
    set(FORCA_MAN ${PROJECT_BINARY_DIR}/forca.6)
    set(FORCA_CHANGELOG ${PROJECT_BINARY_DIR}/changelog)
  endif()
  install(FILES ${FORCA_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # lintian's count of fortified calls cannot see a build whose every call
  # was proved safe (see the file).
  install(FILES doc/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME forca)
  install(FILES README.md LICENSE doc/copyright ${FORCA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The README's pages, where its links find them; its pictures stay behind.
  install(FILES ${FORCA_DOCUMENTOS} DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)
endif()

set(CPACK_PACKAGE_NAME forca)
set(CPACK_PACKAGE_VENDOR "forca developers")
set(CPACK_PACKAGE_CONTACT "${FORCA_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hangman game for the text console, in Portuguese")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/" "/\\\\.git/")
# Directories in the packages are rwxr-xr-x whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})

  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PacoteDebian.cmake)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  # After the synopsis, the long description: English, then Portuguese.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Hangman in a terminal, all in Portuguese: a secret word is drawn from a
list, the player guesses it letter by letter, and seven misses lose the
game. Bring your own word and phrase lists, or play with the shipped ones.

O jogo da forca no terminal, todo em português: uma palavra secreta é
sorteada de uma lista, o jogador a adivinha letra por letra, e sete erros
perdem o jogo. Use suas próprias listas de palavras e frases, ou as que
vêm com o jogo.")
endif()

include(CPack)
