#!/usr/bin/env bash
# The Windows package as a player gets it: the zip unpacked in a temporary
# folder, then under wine forca.exe --version answers, and forca.exe
# --sem-abertura started from another folder, one with no lists, reaches the
# first game screen with the lists beside the program.
#
#   tests/windows/zip.sh build-win/forca-1.0.0-win64.zip
#
# Needs wine64, tmux and unzip; the game runs in a tmux pane, as in smoke.sh.
set -euo pipefail

zip=$(realpath "$1")
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
espera=${FORCA_ESPERA:-120}

tmp=$(mktemp -d)
sock="$tmp/tmux"
export WINEPREFIX="$tmp/prefixo" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

limpar() {
    tmux -S "$sock" kill-server 2>/dev/null || true
    timeout 60 "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$tmp"
}
trap limpar EXIT

falhar() {
    echo "FAIL: $*"
    tmux -S "$sock" capture-pane -p -t forca 2>/dev/null || true
    exit 1
}

mkdir "$tmp/jogo" "$tmp/outra"
unzip -q "$zip" -d "$tmp/jogo"
for arquivo in forca.exe dicionario.txt frases.txt LEIA-ME.txt; do
    [ -f "$tmp/jogo/$arquivo" ] || falhar "not in the zip: $arquivo"
done
echo "ok: the zip holds forca.exe, the two lists and LEIA-ME.txt"

# LEIA-ME.txt: Windows-1252 (read so, its accents come out right) with CR LF line ends.
leiame="$tmp/jogo/LEIA-ME.txt"
iconv -f WINDOWS-1252 -t UTF-8 "$leiame" >"$tmp/leiame-utf8"
grep -q "Opções" "$tmp/leiame-utf8" || falhar "LEIA-ME.txt is not Windows-1252"
[ "$(grep -c $'\r$' "$leiame")" = "$(wc -l <"$leiame")" ] || falhar "LEIA-ME.txt has a line without CR LF"
echo "ok: LEIA-ME.txt is Windows-1252 with CR LF line ends"

echo "Preparing a wine prefix"
timeout 600 "$WINE" wineboot -i >/dev/null 2>&1 || falhar "wineboot did not finish"

versao=$(cd "$tmp/outra" && timeout -k 10 120 "$WINE" "$tmp/jogo/forca.exe" --version </dev/null | tr -d '\r')
[[ "$versao" == "forca "[0-9]* ]] || falhar "forca.exe --version wrote '$versao'"
echo "ok: forca.exe --version: $versao"

# From a folder with no lists, in a console: the lists beside forca.exe are
# found and the first game comes at once, with no banner.
tmux -S "$sock" -u new-session -d -s forca -x 120 -y 30 -c "$tmp/outra" \
    "stty raw -echo; timeout --foreground -k 10 300 '$WINE' '$tmp/jogo/forca.exe' --sem-abertura; echo \"FIM:\$?\"; sleep 600"
limite=$((SECONDS + espera))
until tela=$(tmux -S "$sock" capture-pane -p -t forca) && [[ "$tela" == *"Digite uma letra:"* ]]; do
    [[ "$tela" != *"FIM:"* ]] || falhar "forca.exe ended before the first game"
    ((SECONDS < limite)) || falhar "the first game screen never came"
    sleep 0.2
done
[[ "$tela" == *"A palavra tem "*" letras"* ]] || falhar "no word on the first game screen"
[[ "$tela" != *"O JOGO VAI COMEÇAR"* ]] || falhar "the banner was shown with --sem-abertura"
echo "ok: forca.exe --sem-abertura from another folder reached the first game screen"
tmux -S "$sock" send-keys -t forca C-c
echo "Windows package test passed"
