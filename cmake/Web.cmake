# The web page: forca in a terminal that xterm.js draws, one static folder
# (build-web/web) for any static server. Pauses and key waits go through
# Asyncify; the shipped lists are preloaded into the virtual file system.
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
target_link_options(forca PRIVATE -fexceptions -Oz -flto -g0 -sMALLOC=emmalloc -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sMODULARIZE -sEXPORT_NAME=criarForca
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_forca_motivoDaPalavra,_forca_motivoDaDica,_forca_codificarDesafio,_forca_motivoDoCodigo
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/dicionario.txt@/dicionario.txt"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/frases.txt@/frases.txt")
# Asyncify instruments every function that might be on the stack during a
# wait, which doubles the module; the standard library's output and
# formatting never wait, and are left as they are. The patterns match the
# start of a function's name (demangled), never its parameters: a function
# that waits may well take a std::string. (No '<' in them: wasm-opt reads an
# unbalanced one as the start of a template's arguments.)
set(FORCA_NUNCA_ESPERAM 'std::__2::basic_ostream*' 'std::__2::num_put*' 'std::__2::__num_put*'
    'std::__2::locale*' 'std::__2::ctype*' '*printf*' 'std::__2::basic_string*' 'std::__2::__fs::filesystem::*'
    'std::__2::codecvt*' 'std::__2::moneypunct*' 'std::__2::money_*'
    'std::__2::time_put*' 'std::__2::time_get*' 'std::__2::collate*' 'std::__2::messages*'
    'std::__2::numpunct*' 'strto*'
    # The lists are read whole from files, never from the keyboard. (Anything
    # that reads through std::cin's buffer may wait: left out of this list.)
    'std::__2::basic_filebuf*' 'std::__2::basic_ifstream*' 'std::__2::__stdoutbuf*'
    'std::__2::ostreambuf_iterator*'
    # Containers and memory call no code of the game's but its destructors.
    'std::__2::vector*' 'std::__2::__vector_base*' 'std::__2::__split_buffer*' 'std::__2::allocator*'
    'std::__2::__tree*' 'std::__2::set*' 'std::__2::__shared_ptr_emplace*')
list(JOIN FORCA_NUNCA_ESPERAM "," FORCA_NUNCA_ESPERAM)
target_link_options(forca PRIVATE "-sASYNCIFY_REMOVE=[${FORCA_NUNCA_ESPERAM}]")
set_property(TARGET forca APPEND PROPERTY LINK_DEPENDS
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
# The page in Firefox ESR through Puppeteer; skipped (77) when it is missing.
add_test(NAME pagina_no_firefox COMMAND ${FORCA_NODE} ${PROJECT_SOURCE_DIR}/tests/web/firefox.mjs ${CMAKE_BINARY_DIR})
set_tests_properties(pagina_no_firefox PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
