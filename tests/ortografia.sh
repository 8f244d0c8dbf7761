#!/usr/bin/env bash
# The shipped lists in both spellings of Portuguese: every word of
# data/dicionario.txt and data/frases.txt must be known to hunspell's pt_BR
# and pt_PT dictionaries alike (both follow the 1990 agreement). The word
# list is in upper case and checked in lower case, but for the words of a
# theme of proper names (Países), checked as names are written; its comment
# lines are no words, and each theme's name ("# Tema: NOME") is checked as it
# is written (tests/temas.py reads the list). Prints each unknown word with
# its dictionary and fails if there is any.
#
# bash tests/ortografia.sh [PALAVRAS [FRASES]] checks other lists alike.
set -euo pipefail
cd "$(dirname "$0")/.."
palavras=${1:-data/dicionario.txt}
frases=${2:-data/frases.txt}

minusculas() { LC_ALL=C.UTF-8 sed -e 's/.*/\L&/'; }
# What hunspell reads of each list, in UTF-8.
ler() {
    if [ "$1" = "$palavras" ]; then
        python3 tests/temas.py --ortografia "$1"
    else
        iconv -f WINDOWS-1252 -t UTF-8 "$1" | minusculas
    fi
}

falhas=0
for dicionario in pt_BR pt_PT; do
    for lista in "$palavras" "$frases"; do
        desconhecidas=$(ler "$lista" | hunspell -i UTF-8 -d "$dicionario" -l | sort -u)
        if [ -n "$desconhecidas" ]; then
            echo "$lista: unknown to $dicionario:" $desconhecidas
            falhas=1
        fi
    done
done
quantas=$(python3 tests/temas.py --ortografia "$palavras" | wc -l)
linhas=$(grep -c . "$frases")
if [ "$falhas" = 0 ]; then
    echo "ortografia: $quantas words and theme names and $linhas phrases known to pt_BR and pt_PT"
fi
exit "$falhas"
