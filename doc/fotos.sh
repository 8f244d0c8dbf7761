#!/usr/bin/env bash
# Remakes the README's pictures, doc/abertura.png (the title banner) and
# doc/jogo.png (a game in progress, with its accents and the hanged man), from the game as a
# real terminal shows it: xterm on a virtual X display, keys typed with
# xdotool, the window captured with ImageMagick.
#
#   doc/fotos.sh [build/forca]
#
# Needs: apt-get install xterm xvfb xdotool imagemagick fonts-dejavu-core
set -euo pipefail

cd "$(dirname "$0")/.."
forca=$(realpath "${1:-build/forca}")
tmp=$(mktemp -d)
exibicao=:47
pids=()

limpar() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap limpar EXIT

Xvfb "$exibicao" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$exibicao LANG=C.UTF-8 LC_ALL=C.UTF-8
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Starts the game in an xterm of $2 (columns x lines) in folder $1; $janela
# is its window.
abrir() {
    xterm -fa "DejaVu Sans Mono" -fs 11 -geometry "$2" -bg "#1e1e1e" -fg "#e0e0e0" \
        -xrm "XTerm*cursorBlink: false" -u8 -e sh -c "cd '$1' && exec '$forca'" &
    xterm=$!
    pids+=("$xterm")
    janela=""
    for _ in $(seq 100); do
        janela=$(xdotool search --onlyvisible --pid "$xterm" 2>/dev/null | head -n 1 || true)
        [ -z "$janela" ] || break
        sleep 0.1
    done
    [ -n "$janela" ] || { echo "no xterm window"; exit 1; }
    xdotool windowfocus --sync "$janela"
}

# The banner, with the shipped lists, once it is whole and the start message
# is shown (about 4 s into its 5.7 s).
abrir "$PWD/data" 120x30  # the banner reaches column 110
sleep 4.6
import -window "$janela" doc/abertura.png
kill "$xterm"

# A game in progress: a word of the shipped kind, two hits and two misses, so
# the accented messages and the hanged man show.
mkdir "$tmp/jogo"
printf 'PARALELEPIPEDO\n' >"$tmp/jogo/dicionario.txt"
cp data/frases.txt "$tmp/jogo/"
abrir "$tmp/jogo" 80x13  # what a game screen uses, the hanged man in columns 56 to 75
sleep 6.5
for letra in a l e x z; do
    xdotool type --delay 50 "$letra"
    xdotool key Return
    sleep 0.4
done
import -window "$janela" doc/jogo.png
kill "$xterm"
echo "doc/abertura.png and doc/jogo.png made"
