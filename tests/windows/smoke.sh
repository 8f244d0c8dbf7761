#!/usr/bin/env bash
# Smoke test of the Windows build: plays forca.exe under wine as a player
# would, in a tmux pane, and reads what the screen shows.
#
#   tests/windows/smoke.sh [build-win/forca.exe]
#
# Needs wine64 and tmux. Each screen is waited for (the pane is read again
# and again) rather than slept for; a screen that never comes fails the test
# after $FORCA_ESPERA seconds and shows the pane as it was.
set -euo pipefail

exe=$(realpath "${1:-build-win/forca.exe}")
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
espera=${FORCA_ESPERA:-120}

tmp=$(mktemp -d)
sock=""  # each game gets a tmux server of its own
export WINEPREFIX="$tmp/prefixo" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

limpar() {
    [ -z "$sock" ] || tmux -S "$sock" kill-server 2>/dev/null || true
    timeout 60 "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$tmp"
}
trap limpar EXIT

falhar() {
    echo "FAIL: $*"
    if [ -n "$sock" ]; then
        echo "--- the screen:"
        tmux -S "$sock" capture-pane -p -t forca 2>/dev/null || true
    fi
    exit 1
}

# A one-word list, so the game can be won by plan; the phrase is in
# Windows-1252, as the shipped list is.
mkdir "$tmp/jogo"
printf 'SOL\r\n' >"$tmp/jogo/dicionario.txt"
printf 'At\xe9 a pr\xf3xima, jogador!\r\n' >"$tmp/jogo/frases.txt"

echo "Preparing a wine prefix"
timeout 600 "$WINE" wineboot -i >/dev/null 2>&1 || falhar "wineboot did not finish"

# The pane's terminal is raw and silent from the start: wine's console reads
# it, and no key may be echoed or cooked before the program is ready. It is
# 120 columns wide, as the banner reaches column 110.
iniciar() {
    [ -z "$sock" ] || tmux -S "$sock" kill-server 2>/dev/null || true
    sock=$(mktemp -u "$tmp/tmux.XXXXXX")
    tmux -S "$sock" -u new-session -d -s forca -x 120 -y 30 -c "$tmp/jogo" \
        "stty raw -echo; $1; echo \"FIM:\$?\"; sleep 600"
}

tela() { tmux -S "$sock" capture-pane -p -t forca; }
titulo() { tmux -S "$sock" display-message -p -t forca '#{pane_title}'; }
teclas() { tmux -S "$sock" send-keys -t forca "$@"; }

# Waits until the screen shows the text.
esperar() {
    local limite=$((SECONDS + espera))
    until [[ "$(tela)" == *"$1"* ]]; do
        ((SECONDS < limite)) || falhar "never shown: $1"
        sleep 0.2
    done
    echo "ok: shown: $1"
}

esperarTitulo() {
    local limite=$((SECONDS + espera))
    until [[ "$(titulo)" == "$1"* ]]; do
        ((SECONDS < limite)) || falhar "window title is '$(titulo)', not '$1'"
        sleep 0.2
    done
    echo "ok: window title: $1"
}

timeoutWine="timeout --foreground -k 10 300"

echo "== A won game, then Down and Enter in the replay menu"
iniciar "$timeoutWine '$WINE' '$exe'"
esperar "█"  # the banner's cell, byte 0xDB in the OEM code page
esperar "O JOGO VAI COMECAR EM INSTANTES"  # shown for about two seconds
esperar "Digite uma letra:"
esperarTitulo "Jogo da Forca"
teclas s Enter
esperar "Você acertou uma letra!"
esperar "S _ _"
teclas o Enter
esperar "S O _"
teclas l Enter
esperar "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: SOL"
esperar "Pressione qualquer tecla para continuar. . ."
teclas Space
esperar "Deseja jogar novamente?"
esperar "[  Sim  ]"
teclas Down
esperar "[  Não  ]"
teclas Enter
esperar "Até a próxima, jogador!"
esperar "Pressione qualquer tecla para continuar. . ."
teclas Space
esperar "FIM:0"

echo "== Ctrl-Z at the guess prompt ends the game; code page and title come back"
# Through wine's cmd, so that the console outlives the game: it is given a
# code page and a title of its own first and shows its code page afterwards.
exeWindows="Z:${exe//\//\\}"
iniciar "$timeoutWine '$WINE' cmd /c 'chcp 865& title Antes& $exeWindows& chcp'"
esperar "Digite uma letra:"
esperarTitulo "Jogo da Forca"
teclas C-z Enter
esperar "Active code page: 865"
esperarTitulo "Antes"
esperar "FIM:0"

echo "== Ctrl-C at the guess prompt is the interrupt, not the end of input"
# The console cuts the line read short; the game ends as interrupted
# (STATUS_CONTROL_C_EXIT, 0xC000013A), never with the status 0 of an input
# that ended, and the console is put back. Wine does not call the game's
# console control handler here: this shows the read's side only.
iniciar "$timeoutWine '$WINE' cmd /v:on /c 'chcp 865& title Antes& $exeWindows& echo STATUS:!errorlevel!& chcp'"
esperar "Digite uma letra:"
esperarTitulo "Jogo da Forca"
teclas a C-c
esperar "STATUS:-1073741510"
esperar "Active code page: 865"
esperarTitulo "Antes"
esperar "FIM:0"

echo "== Keys from a pipe, output to a file"
# At the replay menu an escape sequence longer than the game's key buffer
# (4096 bytes) comes first, as a paste may bring: it is cut short into keys of
# its own and ends nothing, so the Down and Enter after it still choose "Não".
saida="$tmp/saida.txt"
longa=$(printf '\033[%05000d' 0)
(cd "$tmp/jogo" && printf 's\no\nl\n %s\033[B\r ' "$longa" | timeout -k 10 300 "$WINE" "$exe" >"$saida") \
    || falhar "exit status $? with keys from a pipe"
iconv -f WINDOWS-1252 -t UTF-8 "$saida" >"$saida.utf8" || falhar "the output is not Windows-1252"
for texto in "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: SOL" "[  Não  ]" "Até a próxima, jogador!"; do
    grep -qF -- "$texto" "$saida.utf8" || falhar "not in the output: $texto"
    echo "ok: written: $texto"
done

echo "== Input that ends at once"
(cd "$tmp/jogo" && timeout -k 10 300 "$WINE" "$exe" </dev/null >"$saida") || falhar "exit status $? at end of input"
grep -qF "Digite uma letra: " "$saida" || falhar "no guess prompt before the end of input"
echo "ok: exit status 0 at end of input"

echo "Windows smoke test passed"
