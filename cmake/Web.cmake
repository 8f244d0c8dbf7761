# The web page: forca in a terminal that xterm.js draws, one static folder
# (build-web/web) for any static server. Pauses and key waits go through
# Asyncify; the shipped lists are preloaded into the virtual file system.
set(FORCA_PAGINA ${CMAKE_BINARY_DIR}/web)
set_target_properties(forca PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FORCA_PAGINA})
target_compile_options(forca_jogo PUBLIC -fexceptions)
target_link_options(forca PRIVATE -fexceptions -Os -g0 -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sMODULARIZE -sEXPORT_NAME=criarForca
  -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/dicionario.txt@/dicionario.txt"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/frases.txt@/frases.txt")
set_property(TARGET forca APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/dicionario.txt ${PROJECT_SOURCE_DIR}/data/frases.txt)
# emcc's JavaScript tools need Debian's Node modules (acorn); a Node that is
# not Debian's does not look for them there unless told.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(TARGET forca PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endif()

# xterm.js, pinned by web/package-lock.json, installed with npm ci.
find_program(FORCA_NPM npm REQUIRED)
set(FORCA_NPM_PASTA ${CMAKE_BINARY_DIR}/npm)
set(FORCA_XTERM ${FORCA_NPM_PASTA}/node_modules/@xterm/xterm)
add_custom_command(OUTPUT ${FORCA_NPM_PASTA}/instalado
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FORCA_NPM_PASTA}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/package.json
          ${PROJECT_SOURCE_DIR}/web/package-lock.json ${FORCA_NPM_PASTA}
  COMMAND ${FORCA_NPM} ci --no-audit --no-fund --prefix ${FORCA_NPM_PASTA}
  COMMAND ${CMAKE_COMMAND} -E touch ${FORCA_NPM_PASTA}/instalado
  DEPENDS ${PROJECT_SOURCE_DIR}/web/package.json ${PROJECT_SOURCE_DIR}/web/package-lock.json
  COMMENT "Installing xterm.js (npm ci)")
set(FORCA_ARQUIVOS_PAGINA)
foreach(arquivo index.html pagina.js pagina.css)
  list(APPEND FORCA_ARQUIVOS_PAGINA ${FORCA_PAGINA}/${arquivo})
  add_custom_command(OUTPUT ${FORCA_PAGINA}/${arquivo}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${arquivo} ${FORCA_PAGINA}/${arquivo}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${arquivo})
endforeach()
add_custom_command(OUTPUT ${FORCA_PAGINA}/xterm.mjs ${FORCA_PAGINA}/xterm.css
  COMMAND ${CMAKE_COMMAND} -E copy ${FORCA_XTERM}/lib/xterm.mjs ${FORCA_PAGINA}/xterm.mjs
  COMMAND ${CMAKE_COMMAND} -E copy ${FORCA_XTERM}/css/xterm.css ${FORCA_PAGINA}/xterm.css
  DEPENDS ${FORCA_NPM_PASTA}/instalado)
add_custom_target(pagina ALL DEPENDS ${FORCA_ARQUIVOS_PAGINA} ${FORCA_PAGINA}/xterm.mjs ${FORCA_PAGINA}/xterm.css)

# The page played in headless Chromium; skipped (77) when it or Selenium is missing.
enable_testing()
add_test(NAME pagina_no_navegador COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/jogar.py ${CMAKE_BINARY_DIR})
set_tests_properties(pagina_no_navegador PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
