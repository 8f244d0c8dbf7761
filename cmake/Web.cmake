# The web page: forca in a terminal that xterm.js draws, one static folder
# (build-web/web) for any static server. Pauses and key waits go through
# Asyncify (src/console/EsperasDaPagina.txt); the shipped lists are preloaded
# into the virtual file system.
set(FORCA_PAGINA ${CMAKE_BINARY_DIR}/web)
set(FORCA_EMCC ${CMAKE_BINARY_DIR}/emcc)
set_target_properties(forca PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FORCA_EMCC})
# The game's rules that the page asks outside a game (a challenge's word,
# hint and link code).
target_sources(forca PRIVATE ${PROJECT_SOURCE_DIR}/src/page/ExportacoesDaPagina.cpp)
# What the page asks the game about the list in use, and its choice of theme
# and length (exported functions: in the program itself, not its library).
target_sources(forca PRIVATE ${PROJECT_SOURCE_DIR}/src/page/EscolhaDaPagina.cpp)
# Small over fast: the game waits for the player, and the page loads it all.
# Optimised across files at the link, the module is a tenth smaller.
target_compile_options(forca_jogo PUBLIC -fexceptions -Oz -flto)
# The symbol map (emcc/forca.js.symbols, not part of the page) names the
# module's functions for the browser tests' check of the waits.
target_link_options(forca PRIVATE -fexceptions -Oz -flto -g0 --emit-symbol-map -sMALLOC=emmalloc -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sMODULARIZE -sEXPORT_NAME=criarForca
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_forca_motivoDaPalavra,_forca_motivoDaDica,_forca_codificarDesafio,_forca_motivoDoCodigo
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/dicionario.txt@/dicionario.txt"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/frases.txt@/frases.txt")
# Asyncify instruments only the functions that may be on the stack at a
# wait, listed beside the code that waits (comments and blank lines taken out
# for emcc, which reads a name a line).
set(FORCA_ESPERAS ${PROJECT_SOURCE_DIR}/src/console/EsperasDaPagina.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FORCA_ESPERAS})
file(STRINGS ${FORCA_ESPERAS} FORCA_LINHAS_ESPERAS)
list(FILTER FORCA_LINHAS_ESPERAS EXCLUDE REGEX "^(#|[ \t]*$)")
list(JOIN FORCA_LINHAS_ESPERAS "\n" FORCA_LINHAS_ESPERAS)
file(WRITE ${CMAKE_BINARY_DIR}/esperas.txt.novo "${FORCA_LINHAS_ESPERAS}\n")
configure_file(${CMAKE_BINARY_DIR}/esperas.txt.novo ${CMAKE_BINARY_DIR}/esperas.txt COPYONLY)
target_link_options(forca PRIVATE "-sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/esperas.txt")
set_property(TARGET forca APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/esperas.txt
  ${PROJECT_SOURCE_DIR}/data/dicionario.txt ${PROJECT_SOURCE_DIR}/data/frases.txt)
# emcc's JavaScript tools need Debian's Node modules (acorn); a Node that is
# not Debian's does not look for them there unless told.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(TARGET forca PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endif()

# xterm.js, esbuild and the page's test tools, pinned by web/package-lock.json,
# installed with npm ci (no browser download: the tests use Debian's).
find_program(FORCA_NPM npm REQUIRED)
find_program(FORCA_NODE node REQUIRED)
set(FORCA_NPM_PASTA ${CMAKE_BINARY_DIR}/npm)
add_custom_command(OUTPUT ${FORCA_NPM_PASTA}/instalado
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FORCA_NPM_PASTA}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/package.json
          ${PROJECT_SOURCE_DIR}/web/package-lock.json ${FORCA_NPM_PASTA}
  COMMAND ${CMAKE_COMMAND} -E env PUPPETEER_SKIP_DOWNLOAD=1
          ${FORCA_NPM} ci --no-audit --no-fund --prefix ${FORCA_NPM_PASTA}
  COMMAND ${CMAKE_COMMAND} -E touch ${FORCA_NPM_PASTA}/instalado
  DEPENDS ${PROJECT_SOURCE_DIR}/web/package.json ${PROJECT_SOURCE_DIR}/web/package-lock.json
  COMMENT "Installing xterm.js and the page's tools (npm ci)")

# The page's folder, put together by web/empacotar.mjs: the bundles, the
# game, the service worker with the build's version, a .gz beside each file.
set(FORCA_FONTES_PAGINA)
foreach(arquivo index.html pagina.js juntos.js escolha.js pagina.css sw.js manifest.webmanifest icone-192.png icone-512.png
        empacotar.mjs)
  list(APPEND FORCA_FONTES_PAGINA ${PROJECT_SOURCE_DIR}/web/${arquivo})
endforeach()
add_custom_command(OUTPUT ${FORCA_PAGINA}/index.html ${FORCA_PAGINA}/sw.js
  COMMAND ${FORCA_NODE} ${PROJECT_SOURCE_DIR}/web/empacotar.mjs ${PROJECT_SOURCE_DIR}/web
          ${FORCA_NPM_PASTA}/node_modules ${FORCA_EMCC} ${FORCA_PAGINA}
  DEPENDS ${FORCA_FONTES_PAGINA} ${FORCA_NPM_PASTA}/instalado forca ${FORCA_EMCC}/forca.js
  COMMENT "Putting the page together in ${FORCA_PAGINA}")
add_custom_target(pagina ALL DEPENDS ${FORCA_PAGINA}/index.html)

# The page played in headless Chromium, as a desktop and as a phone; skipped
# (77) when it or Selenium is missing.
enable_testing()
add_test(NAME pagina_no_navegador COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/jogar.py ${CMAKE_BINARY_DIR})
set_tests_properties(pagina_no_navegador PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
# Playing together on the page: a challenge's link, the word of the day.
add_test(NAME pagina_juntos COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/juntos.py ${CMAKE_BINARY_DIR})
set_tests_properties(pagina_juntos PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
# The page's weight against its goals: a plain sum of its files' bytes.
add_test(NAME pagina_tamanho COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/tamanho.py ${CMAKE_BINARY_DIR})
# The page in Firefox ESR through Puppeteer; skipped (77) when it is missing.
add_test(NAME pagina_no_firefox COMMAND ${FORCA_NODE} ${PROJECT_SOURCE_DIR}/tests/web/firefox.mjs ${CMAKE_BINARY_DIR})
set_tests_properties(pagina_no_firefox PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
