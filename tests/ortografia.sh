#!/usr/bin/env bash
# The shipped lists in both spellings of Portuguese: every word of
# data/dicionario.txt and data/frases.txt must be known to hunspell's pt_BR
# and pt_PT dictionaries alike (both follow the 1990 agreement). The word
# list is in upper case and checked in lower case. Prints each unknown word
# with its dictionary and fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

minusculas() { LC_ALL=C.UTF-8 sed -e 's/.*/\L&/'; }

falhas=0
for dicionario in pt_BR pt_PT; do
    for lista in data/dicionario.txt data/frases.txt; do
        desconhecidas=$(iconv -f WINDOWS-1252 -t UTF-8 "$lista" | minusculas |
                        hunspell -i UTF-8 -d "$dicionario" -l | sort -u)
        if [ -n "$desconhecidas" ]; then
            echo "$lista: unknown to $dicionario:" $desconhecidas
            falhas=1
        fi
    done
done
palavras=$(grep -c . data/dicionario.txt)
frases=$(grep -c . data/frases.txt)
if [ "$falhas" = 0 ]; then
    echo "ortografia: $palavras words and $frases phrases known to pt_BR and pt_PT"
fi
exit "$falhas"
