#!/usr/bin/env bash
# Smoke test of the Windows build: plays forca.exe under wine as a player
# would, in a tmux pane, and reads what the screen shows.
#
#   tests/windows/smoke.sh [build-win/forca.exe]
#
# Needs wine64, tmux and the MinGW-w64 compiler (for a small probe that reads
# the console's screen buffer after the game). Each screen is waited for (the
# pane is read again and again) rather than slept for; a screen that never
# comes fails the test after $FORCA_ESPERA seconds and shows the pane as it was.
set -euo pipefail

exe=$(realpath "${1:-build-win/forca.exe}")
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
MINGW_CXX=${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
espera=${FORCA_ESPERA:-120}
aqui=$(dirname "$(realpath "$0")")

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
# OVO: the second letter of a guess line could win the game.
mkdir "$tmp/ovo"
printf 'OVO\r\n' >"$tmp/ovo/dicionario.txt"
cp "$tmp/jogo/frases.txt" "$tmp/ovo/"
# A themed list: many animals and one fruit, so --tema frutas plays UVA.
mkdir "$tmp/temas"
printf '# tema: Animais\r\nGATO\r\nRATO\r\nPATO\r\nURSO\r\n# tema: Frutas\r\nUVA\r\n' >"$tmp/temas/dicionario.txt"
cp "$tmp/jogo/frases.txt" "$tmp/temas/"
# No word at all: the game ends with an error.
mkdir "$tmp/vazio"
: >"$tmp/vazio/dicionario.txt"
cp "$tmp/jogo/frases.txt" "$tmp/vazio/"

echo "Building the screen probe"
"$MINGW_CXX" -std=c++17 -O1 -static -o "$tmp/LerTela.exe" "$aqui/LerTela.cpp" || falhar "the probe does not build"

echo "Preparing a wine prefix"
timeout 600 "$WINE" wineboot -i >/dev/null 2>&1 || falhar "wineboot did not finish"

# The pane's terminal is raw and silent from the start: wine's console reads
# it, and no key may be echoed or cooked before the program is ready. It is
# 120 columns wide, as the banner reaches column 110, unless told otherwise:
#   iniciar command [folder [columns rows]]
iniciar() {
    [ -z "$sock" ] || tmux -S "$sock" kill-server 2>/dev/null || true
    sock=$(mktemp -u "$tmp/tmux.XXXXXX")
    tmux -S "$sock" -u new-session -d -s forca -x "${3:-120}" -y "${4:-30}" -c "${2:-$tmp/jogo}" \
        "stty raw -echo; $1; echo \"FIM:\$?\"; sleep 600"
}

# The game through wine's cmd, so that the console outlives it: the player's
# console is given a code page, a title and a line of its own first; after
# the game come its exit status, the code page then in use, and what the
# player's screen buffer holds, read by the probe into $jogador.
exeWindows="Z:${exe//\//\\}"
jogador="$tmp/jogador.txt"
jogadorWindows="Z:${jogador//\//\\}"
probeWindows="Z:${tmp//\//\\}\\LerTela.exe"
noCmd() {
    rm -f "$jogador"
    iniciar "$timeoutWine '$WINE' cmd /v:on /c 'chcp 865& title Antes& echo LINHA DO JOGADOR& $exeWindows& echo STATUS:!errorlevel!& chcp& $probeWindows >$jogadorWindows'" "$@"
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

# Waits until the screen matches the glob pattern; $2 names it.
esperarPadrao() {
    local limite=$((SECONDS + espera))
    # shellcheck disable=SC2053
    until [[ "$(tela)" == $1 ]]; do
        ((SECONDS < limite)) || falhar "never shown: $2"
        sleep 0.2
    done
    echo "ok: shown: $2"
}

# Waits until the screen shows the first text, failing if it ever shows the second.
esperarSem() {
    local limite=$((SECONDS + espera)) agora
    for (( ; ; )); do
        agora=$(tela)
        [[ "$agora" != *"$2"* ]] || falhar "shown: $2"
        [[ "$agora" != *"$1"* ]] || break
        ((SECONDS < limite)) || falhar "never shown: $1"
        sleep 0.1
    done
    echo "ok: shown: $1, never $2"
}

# What the player's screen buffer held after the game (noCmd) has, or has not.
jogadorTem() {
    [ -f "$jogador" ] || falhar "the probe did not read the player's screen"
    grep -qxF -- "$1" "$jogador" || { cat "$jogador"; falhar "not on the player's screen: $1"; }
    echo "ok: on the player's screen: $1"
}
jogadorNaoTem() {
    [ -f "$jogador" ] || falhar "the probe did not read the player's screen"
    ! grep -qF -- "$1" "$jogador" || { cat "$jogador"; falhar "on the player's screen: $1"; }
    echo "ok: not on the player's screen: $1"
}
# The code page shown by chcp after the game, not the one before it.
paginaDepois() {
    local depois
    depois=$(grep -A1 '^STATUS:' "$jogador" | tail -n 1)
    [ "$depois" = "Active code page: $1" ] || { cat "$jogador"; falhar "code page after the game: $depois"; }
    echo "ok: code page after the game: $1"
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
noCmd
esperar "█"  # the banner's cell, byte 0xDB in the OEM code page
esperar "O JOGO VAI COMEÇAR EM INSTANTES"  # shown for about two seconds
esperar "Digite uma letra:"
esperarTitulo "Jogo da Forca"
esperar "┌───────┐"  # the hanged man's gallows beside the board, drawn with the console's box-drawing characters
teclas x Enter
esperar "│       O"  # a miss: his head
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
# The record of games, kept in %LOCALAPPDATA%\forca of the test's own wine
# prefix: its row two rows below "Não", from column 0.
registro="Partidas: 1 | Vitórias: 1 (100%) | Sequência: 1 | Recorde: 1"
esperar "$registro"
[ "$(tela | sed -n 8p)" = "$registro" ] || falhar "the record's row is not on row 7: $(tela | sed -n 8p)"
echo "ok: the record's row on row 7"
teclas Down
esperar "[  Não  ]"
esperar "$registro"
teclas Enter
esperar "Até a próxima, jogador!"
esperar "Pressione qualquer tecla para continuar. . ."
teclas Space
esperar "FIM:0"
# The game played on a screen buffer of its own: the player's is as it was,
# with the farewell phrase written again below it, once, and nothing else of
# the game (not even the pause after the phrase).
jogadorTem "LINHA DO JOGADOR"
jogadorTem " Até a próxima, jogador!"
[ "$(grep -c "Até a próxima" "$jogador")" = 1 ] || falhar "the farewell phrase is not there once"
jogadorTem "STATUS:0"
arquivoDoRegistro=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/forca/registro.txt)
[ -f "$arquivoDoRegistro" ] || falhar "no record in the prefix's LOCALAPPDATA"
[ "$(tr -d '\r' <"$arquivoDoRegistro")" = "$(printf 'forca-registro 1\npartidas 1\nvitorias 1\nsequencia 1\nrecorde 1\nerros-nas-vitorias 0 1 0 0 0 0 0')" ] ||
    { cat "$arquivoDoRegistro"; falhar "the record does not hold the won game with its one miss"; }
echo "ok: the record in %LOCALAPPDATA%\\forca holds the game"
for texto in "Digite uma letra" "PARABÉNS" "Deseja jogar novamente?" "Pressione qualquer tecla"; do
    jogadorNaoTem "$texto"
done
paginaDepois 865
esperarTitulo "Antes"

echo "== A guess line is one answer: what it leaves never answers the pause or the menu"
# Word OVO. With `v` and two blanks Enter the blanks go with the guess and
# the line end is no key: the win screen waits at its pause, the Down typed
# next is the pause's key (the menu opens on "Sim", not moved to "Não"), and
# Enter plays again. Were the line end a key, the Down would choose "Não".
iniciar "$timeoutWine '$WINE' '$exe' --sem-abertura" "$tmp/ovo"
esperar "Digite uma letra:"
teclas o Enter
esperar "O _ O"
teclas v Space Space Enter
esperar "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: OVO"
esperar "Pressione qualquer tecla para continuar. . ."
teclas Down
esperar "Deseja jogar novamente?"
teclas Enter
esperarSem "A palavra tem 3 letras" "Até a próxima"
# A line longer than 4096 bytes is one answer too: the whole word and the
# blanks after it win, and nothing of it is the next game's first guess.
teclas o Enter
esperar "O _ O"
teclas -l "ovo$(printf '%4997s' '')"
teclas Enter
esperar "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: OVO"
esperar "Pressione qualquer tecla para continuar. . ."
teclas Space
esperar "Deseja jogar novamente?"
teclas Enter
esperarSem "A palavra tem 3 letras" "Letras usadas: x"
# `v`, two blanks and Enter: the blanks and the line end go with the guess,
# so the win screen stays; were they keys, the first blank would answer the
# pause and the line end choose "Sim" at once.
teclas o Enter
esperarSem "Letras usadas: o" "Letras usadas: x"
esperar "O _ O"
teclas v Space Space Enter
esperarSem "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: OVO" "A palavra tem"
esperarSem "Pressione qualquer tecla para continuar. . ." "A palavra tem"
teclas Down
esperarSem "Deseja jogar novamente?" "A palavra tem"
teclas Down Enter
esperarSem "Até a próxima, jogador!" "A palavra tem"
teclas Space
esperar "FIM:0"

echo "== S and N at the replay menu choose at once; the Enter typed after them goes with them"
iniciar "$timeoutWine '$WINE' '$exe' --sem-abertura" "$tmp/ovo"
esperar "Digite uma letra:"
teclas o Enter
esperar "O _ O"
teclas v Enter
esperar "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: OVO"
teclas Space
esperar "Deseja jogar novamente?"
teclas s Enter
esperarSem "A palavra tem 3 letras" "Até a próxima"
teclas o Enter
esperarSem "O _ O" "Até a próxima"
teclas v Enter
esperar "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: OVO"
teclas Space
esperar "Deseja jogar novamente?"
teclas N Enter
esperar "Até a próxima, jogador!"
esperar "Pressione qualquer tecla para continuar. . ."
sleep 1
[[ "$(tela)" != *"FIM:"* ]] || falhar "the Enter typed after N answered the farewell's pause"
teclas Space
esperar "FIM:0"

echo "== Words with accents, a ç, a hyphen or lower case, from lists in Windows-1252 and in UTF-8"
# One run: each game's list holds one word, written again, in the next word
# or encoding, while the game before waits at its pause (every game reads the
# list afresh); "Sim" then plays it. Each word must be counted in letters
# and won with the guesses a player would type, and the win line must show it
# in capitals, and nothing after it but a line end or the blanks before the
# hanged man. Each row: the word, its letters, the guesses: a ç is
# the guess c, and a line of two letters or more guesses the whole word.
palavras=("MAÇÃ 4 m a ç" "CORAÇÃO 7 coração" "AVIÃO 5 a V i o" "GUARDA-CHUVA 11 g u guarda-chuva" "pão 3 Pão")
mkdir "$tmp/acentos"
cp "$tmp/jogo/frases.txt" "$tmp/acentos/"
primeira=1
for codificacao in WINDOWS-1252 UTF-8; do
    for linha in "${palavras[@]}"; do
        read -r palavra caracteres letras <<<"$linha"
        echo "-- $palavra in $codificacao"
        printf '%s\r\n' "$palavra" | iconv -f UTF-8 -t "$codificacao" >"$tmp/acentos/dicionario.txt"
        if ((primeira)); then
            iniciar "$timeoutWine '$WINE' '$exe' --sem-abertura" "$tmp/acentos"
            primeira=0
        else
            # The pause, then "Sim": a key at the pause takes with it what was
            # typed after it up to a line end, so the Enter waits for the menu.
            teclas Space
            esperar "[  Sim  ]"
            teclas Enter
        fi
        esperar "A palavra tem $caracteres letras"
        # shellcheck disable=SC2046
        teclas $(printf '%s Enter ' $letras)
        maiusculas=$(python3 -c 'import sys; print(sys.argv[1].upper())' "$palavra")
        esperarPadrao "*PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: $maiusculas["$'\n'" ]*" "the win line with $maiusculas"
    done
done
teclas Space
esperar "[  Sim  ]"
teclas Down Enter
esperar "Pressione qualquer tecla para continuar. . ."
teclas Space
esperar "FIM:0"

echo "== Ctrl-Z at the guess prompt ends the game; the player's screen, code page and title come back"
noCmd
esperar "Digite uma letra:"
esperarTitulo "Jogo da Forca"
# The tip on the window's last row names the key that ends the input here.
esperar "Uma letra ou a palavra inteira, e Enter. Ctrl-Z sai."
[ "$(tela | sed -n 30p | sed 's/ *$//')" = "Uma letra ou a palavra inteira, e Enter. Ctrl-Z sai." ] ||
    falhar "the tip is not on the last row: $(tela | sed -n 30p)"
echo "ok: the tip on row 29 says Ctrl-Z"
teclas C-z Enter
esperar "FIM:0"
jogadorTem "LINHA DO JOGADOR"
jogadorTem "STATUS:0"
jogadorNaoTem "Digite uma letra"
paginaDepois 865
esperarTitulo "Antes"

# Ctrl-C is not tried here: the game reads keys one by one, and wine's console
# drops a Ctrl-C typed at its terminal unless a line read is pending; Windows
# itself calls the game's console control handler, which puts the console back.

echo "== An empty word list: the error stays on the player's screen"
noCmd "$tmp/vazio"
esperar "FIM:0"
jogadorTem "LINHA DO JOGADOR"
jogadorTem "Erro: Nenhuma palavra foi encontrada"
jogadorTem "STATUS:1"
jogadorNaoTem "O JOGO VAI COMEÇAR"
paginaDepois 865

echo "== A window of 80 x 24: the narrow banner, and its start message whole"
iniciar "$timeoutWine '$WINE' '$exe'" "$tmp/jogo" 80 24
esperar "                                        O JOGO VAI COMEÇAR EM INSTANTES"
esperar " ████   ███   ███   ███        ████  █   █       ███    ███  █   █  ████ █   █"
teclas C-z Enter
esperar "FIM:0"

echo "== A window too small for the banner: no glyph, the start message and the game"
iniciar "$timeoutWine '$WINE' '$exe'" "$tmp/jogo" 79 24
esperarSem "O JOGO VAI COMEÇAR EM INSTANTES" "█"
esperarSem "Digite uma letra:" "█"
teclas C-z Enter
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

echo "== Keys from a pipe: what a guess line leaves is dropped there too"
# `v`, two blanks and the line end go with the guess; the CR after them
# answers the pause, Down and CR choose "Não". Were the line end a key, CR
# would choose "Sim" and a second game would start.
(cd "$tmp/ovo" && printf 'o\nv  \n\r\033[B\r ' | timeout -k 10 300 "$WINE" "$exe" --sem-abertura >"$saida") \
    || falhar "exit status $? with keys from a pipe"
iconv -f WINDOWS-1252 -t UTF-8 "$saida" >"$saida.utf8" || falhar "the output is not Windows-1252"
for texto in "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: OVO" "Até a próxima, jogador!"; do
    grep -qF -- "$texto" "$saida.utf8" || falhar "not in the output: $texto"
    echo "ok: written: $texto"
done
[ "$(grep -c "A palavra tem" "$saida.utf8")" = 1 ] || falhar "a second game was started"
echo "ok: one game only"

echo "== Themes and lengths chosen on the command line"
(cd "$tmp/temas" && timeout -k 10 300 "$WINE" "$exe" --temas >"$saida") || falhar "exit status $? for --temas"
[ "$(tr -d '\r' <"$saida")" = "$(printf 'Animais: 4\nFrutas: 1')" ] || { cat "$saida"; falhar "--temas printed something else"; }
echo "ok: --temas"
status=0
(cd "$tmp/temas" && timeout -k 10 300 "$WINE" "$exe" --tema legumes >"$saida" 2>&1) || status=$?
[ "$status" = 2 ] || falhar "an unknown theme ended with status $status"
grep -qF "Temas da lista: Animais, Frutas" "$saida" || { cat "$saida"; falhar "an unknown theme does not list the themes"; }
status=0
(cd "$tmp/temas" && timeout -k 10 300 "$WINE" "$exe" --tema frutas --tamanho longa >"$saida" 2>&1) || status=$?
[ "$status" = 1 ] || falhar "a theme and a length with no word ended with status $status"
echo "ok: an unknown theme (status 2), no word of that theme and length (status 1)"
iniciar "$timeoutWine '$WINE' '$exe' --sem-abertura --tema FRUTAS --tamanho curta" "$tmp/temas"
esperar "Digite uma letra:"
[ "$(tela | head -1 | sed 's/ *$//')" = "Tema: Frutas" ] || falhar "row 0 does not read 'Tema: Frutas'"
esperar "A palavra tem 3 letras"
teclas u Enter
teclas v Enter
teclas a Enter
esperar "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: UVA"
[ "$(tela | head -1 | sed 's/ *$//')" = "Tema: Frutas" ] || falhar "the end-of-game screen has no theme on row 0"
echo "ok: --tema frutas plays UVA with 'Tema: Frutas' on row 0"

echo "== A secret word for a friend: never on the screen, its hint on the top row"
iniciar "$timeoutWine '$WINE' '$exe' --sem-abertura --desafio" "$tmp/vazio"
esperar "Palavra secreta:"
teclas quartzo Enter
esperar "Confirme a palavra:"
teclas quartzo Enter
esperar "Dica (opcional, até 60 caracteres):"
teclas "um mineral" Enter
esperar "Dica: um mineral"
esperar "A palavra tem 7 letras"
teclas C-z Enter
esperar "FIM:0"
# Neither on the screen nor in the pane's scrollback.
[[ "$(tmux -S "$sock" capture-pane -p -S - -t forca)" != *uartz* ]] || falhar "the secret word was shown"
echo "ok: the secret word was never shown"

echo "== The word of the day, then its text to share on the player's screen"
iniciar "$timeoutWine '$WINE' '$exe' --sem-abertura --dia 2025-01-01" "$tmp/jogo"
esperar "Digite uma letra:"
teclas s Enter
esperar "S _ _"
teclas x Enter
esperar "Você errou!"
teclas o Enter
esperar "S O _"
teclas l Enter
esperar "PARABÉNS! VOCÊ ACERTOU A PALAVRA TODA: SOL"
teclas Space
esperar "FIM:0"
esperar "Forca, palavra do dia 2025-01-01"
esperar "Acertei com 1 erro em 4 jogadas."
esperar "+x++"

echo "== Input that ends at once"
(cd "$tmp/jogo" && timeout -k 10 300 "$WINE" "$exe" </dev/null >"$saida") || falhar "exit status $? at end of input"
grep -qF "Digite uma letra: " "$saida" || falhar "no guess prompt before the end of input"
echo "ok: exit status 0 at end of input"

echo "Windows smoke test passed"
