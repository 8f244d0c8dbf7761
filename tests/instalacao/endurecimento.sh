#!/usr/bin/env bash
# The program in the Debian package is hardened as Debian builds its own: a
# position-independent executable, its relocations resolved at the start and
# then made read-only (BIND_NOW, RELRO), the stack protector, and
# fortification of the C library's calls; lintian shows no hardening tag, not
# even an informational one. With a second argument, the Windows program: the stack
# protector and the PE flags for address space randomisation (64-bit wide)
# and for data that is never executed.
#
#   tests/instalacao/endurecimento.sh build/forca_1.0.0_amd64.deb [build-win/forca.exe]
#
# Needs dpkg-deb, readelf, lintian; for the .exe, MinGW's objdump and nm.
set -euo pipefail

deb=$1
exe=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

falhar() { echo "FAIL: $*"; exit 1; }

dpkg-deb -x "$deb" "$tmp/pacote"
programa="$tmp/pacote/usr/games/forca"
[ -f "$programa" ] || falhar "no usr/games/forca in $deb"

readelf -hW "$programa" >"$tmp/cabecalho"
readelf -dW "$programa" >"$tmp/dinamica"
readelf -lW "$programa" >"$tmp/segmentos"
readelf --dyn-syms -W "$programa" >"$tmp/simbolos"
grep -Eq 'Type: +DYN' "$tmp/cabecalho" && grep -Eq 'FLAGS_1.*PIE' "$tmp/dinamica" ||
    falhar "not a position-independent executable"
echo "ok: PIE"
grep -Eq '\(FLAGS\).*BIND_NOW' "$tmp/dinamica" || falhar "no BIND_NOW"
grep -q 'GNU_RELRO' "$tmp/segmentos" || falhar "no RELRO segment"
echo "ok: BIND_NOW and RELRO"
grep -Eq ' __stack_chk_fail(@|$)' "$tmp/simbolos" || falhar "no stack protector (__stack_chk_fail)"
echo "ok: stack protector"
# Fortification: the package's program and the game's library were compiled
# with it, optimised (it does nothing without optimisation). Where the
# compiler proved every call's size safe, no __*_chk call is left to see.
pasta=$(dirname "$deb")
for alvo in forca forca_jogo; do
    bandeiras="$pasta/CMakeFiles/$alvo.dir/flags.make"
    [ -f "$bandeiras" ] || falhar "no $bandeiras: give the .deb in its build folder"
    grep -Eq 'CXX_FLAGS = .*-O[2s3].*-D_FORTIFY_SOURCE=2' "$bandeiras" || falhar "$alvo: not compiled with -O2 -D_FORTIFY_SOURCE=2"
done
fortificadas=$(grep -Eo ' __[a-z0-9_]+_chk(@|$)' "$tmp/simbolos" | grep -v __stack_chk_fail | tr -d ' @' | sort -u | tr '\n' ' ' || true)
echo "ok: compiled with -O2 -D_FORTIFY_SOURCE=2; checked calls: ${fortificadas:-none left unproved}"

lintian --display-info --pedantic "$deb" >"$tmp/lintian" 2>&1 || true
if grep -q 'hardening' "$tmp/lintian"; then falhar "lintian: $(grep hardening "$tmp/lintian")"; fi
echo "ok: lintian --display-info --pedantic shows no hardening tag"

if [ -n "$exe" ]; then
    objdump=x86_64-w64-mingw32-objdump
    nm=x86_64-w64-mingw32-nm
    "$objdump" -p "$exe" >"$tmp/pe"
    for bandeira in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
        grep -q "$bandeira" "$tmp/pe" || falhar "$exe: no $bandeira"
    done
    echo "ok: $exe: HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT"
    # Into a file first: grep -q would leave nm writing to a closed pipe.
    "$nm" "$exe" >"$tmp/nomes"
    grep -q ' __stack_chk_fail$' "$tmp/nomes" || falhar "$exe: no stack protector (__stack_chk_fail)"
    echo "ok: $exe: stack protector"
fi
echo "Hardening test passed"
