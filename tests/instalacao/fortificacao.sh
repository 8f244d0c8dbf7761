#!/usr/bin/env bash
# Packagers' fortification flags are kept: the build never adds
# -U_FORTIFY_SOURCE, and adds -D_FORTIFY_SOURCE=2 only where neither the
# compiler by default nor the flags given (-D, -Wp,-D or -U, in CFLAGS,
# CXXFLAGS or CPPFLAGS) define it. Each form is configured in a folder of its
# own and the compile commands are read.
#
#   tests/instalacao/fortificacao.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

falhar() { echo "FAIL: $*"; exit 1; }

# Whether the compiler defines _FORTIFY_SOURCE by itself when optimising.
if echo '_FORTIFY_SOURCE' | ${CXX:-c++} -O2 -x c++ -E - 2>/dev/null | grep -qx '_FORTIFY_SOURCE'; then
    compilador_define=nao
else
    compilador_define=sim
fi

n=0
# Configures with one variable set; $3: whether the build should add level 2.
verificar() {
    local variavel=$1 valor=$2 acrescenta=$3 pasta
    n=$((n + 1))
    pasta="$tmp/b$n"
    env -u CFLAGS -u CXXFLAGS -u CPPFLAGS ${variavel:+"$variavel=$valor"} \
        cmake -S . -B "$pasta" -DCMAKE_BUILD_TYPE=Release -DFORCA_TESTS=OFF -DFORCA_BENCH=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$pasta.log" 2>&1 || { cat "$pasta.log"; falhar "configure with $variavel=$valor"; }
    local comandos="$pasta/compile_commands.json"
    [ -s "$comandos" ] || falhar "no compile commands with $variavel=$valor"
    # A -U in the compile commands is only ever the packager's own, once.
    local dados=0
    [ "$variavel" = CXXFLAGS ] && dados=$(grep -o -- '-U_FORTIFY_SOURCE' <<<"$valor" | wc -l || true)
    grep '"command"' "$comandos" | while read -r linha; do
        [ "$(grep -o -- '-U_FORTIFY_SOURCE' <<<"$linha" | wc -l || true)" -eq "$dados" ] ||
            falhar "-U_FORTIFY_SOURCE added with ${variavel:-no flags}${variavel:+=$valor}"
    done
    if [ "$acrescenta" = sim ] && [ "$compilador_define" = nao ]; then
        grep -q -- '-D_FORTIFY_SOURCE=2' "$comandos" || falhar "level 2 not added with ${variavel:-no flags}"
    else
        ! grep -q -- '-D_FORTIFY_SOURCE=2' "$comandos" ||
            falhar "level 2 added over ${variavel:-no flags}${variavel:+=$valor}"
    fi
    echo "ok: ${variavel:-no flags}${variavel:+=$valor}"
}

verificar "" "" sim
verificar CXXFLAGS "-O2 -D_FORTIFY_SOURCE=3" nao
verificar CXXFLAGS "-O2 -Wp,-D_FORTIFY_SOURCE=3" nao
verificar CXXFLAGS "-O2 -U_FORTIFY_SOURCE" nao
verificar CFLAGS "-O2 -D_FORTIFY_SOURCE=3" nao
verificar CPPFLAGS "-D_FORTIFY_SOURCE=3" nao
verificar CPPFLAGS "-Wp,-D_FORTIFY_SOURCE=1" nao
verificar CXXFLAGS "-O2 -g" sim
