#!/usr/bin/env bash
# The Debian package as a player gets it: installed with apt-get, forca
# started from / and from an empty folder, its command line answered, its man
# page shown; then removed, leaving none of its files behind.
#
#   tests/instalacao/deb.sh build/forca_1.0.0_amd64.deb
#
# Needs root (or sudo), apt-get, python3 and man-db.
set -euo pipefail

deb=$(realpath "$1")
aqui=$(dirname "$(realpath "$0")")
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

falhar() { echo "FAIL: $*"; exit 1; }

# Runs forca with the arguments; keeps standard output, standard error and
# the exit status apart in $tmp.
rodar() {
    local status=0
    (cd / && forca "$@" </dev/null >"$tmp/saida" 2>"$tmp/erros") || status=$?
    echo "$status" >"$tmp/status"
}

# Checks the last run: its status, and what each stream starts with ("" for
# an empty stream).
conferir() {
    local descricao=$1 status=$2 saida=$3 erros=$4
    [ "$(cat "$tmp/status")" = "$status" ] || falhar "$descricao: status $(cat "$tmp/status"), not $status"
    if [ -z "$saida" ]; then [ ! -s "$tmp/saida" ] || falhar "$descricao: wrote on standard output"
    else [[ "$(cat "$tmp/saida")" == "$saida"* ]] || falhar "$descricao: standard output is '$(cat "$tmp/saida")'"; fi
    if [ -z "$erros" ]; then [ ! -s "$tmp/erros" ] || falhar "$descricao: wrote on standard error"
    else [[ "$(cat "$tmp/erros")" == "$erros"* ]] || falhar "$descricao: standard error is '$(cat "$tmp/erros")'"; fi
    echo "ok: $descricao: status $status"
}

$SUDO apt-get install -y "$deb"
# Debian puts games in /usr/games, on the PATH of users but not of root.
export PATH="$PATH:/usr/games"
command -v forca >/dev/null || falhar "forca is not on the PATH after install"
programa=$(command -v forca)
echo "ok: installed as $programa"

rodar --version
conferir "forca --version from /" 0 "forca 1." ""
rodar --help
conferir "forca --help" 0 "Uso: forca " ""
rodar --cores
conferir "forca --cores" 2 "" "forca: op"
grep -qF "Tente 'forca --help'" "$tmp/erros" || falhar "no hint after the unknown option"
rodar --palavras /nao/existe.txt
conferir "forca --palavras /nao/existe.txt" 1 "" "forca: /nao/existe.txt: arquivo n"

[ "$programa" = /usr/games/forca ] || falhar "forca is $programa, not /usr/games/forca"
python3 "$aqui/jogar.py" "$programa" /usr/share/games/forca

MANPAGER=cat MANWIDTH=80 man forca >"$tmp/man" 2>"$tmp/man-erros"
grep -q "sem-abertura" "$tmp/man" || falhar "man forca does not show the page"
[ ! -s "$tmp/man-erros" ] || falhar "man forca warned: $(cat "$tmp/man-erros")"
echo "ok: man forca"

# Every file of the package, to be gone after removal (directories that other
# packages share, like /usr/games, stay).
dpkg -L forca >"$tmp/lista"
while read -r caminho; do [ -d "$caminho" ] || echo "$caminho"; done <"$tmp/lista" >"$tmp/arquivos"
[ -s "$tmp/arquivos" ] || falhar "dpkg lists no file of forca"
$SUDO apt-get remove -y forca
while read -r caminho; do [ ! -e "$caminho" ] || falhar "left behind: $caminho"; done <"$tmp/arquivos"
for pasta in /usr/share/games/forca /usr/share/doc/forca; do [ ! -e "$pasta" ] || falhar "left behind: $pasta"; done
! command -v forca >/dev/null || falhar "forca still on the PATH"
echo "ok: apt-get remove left none of the package's $(wc -l <"$tmp/arquivos") files"
echo "Debian package test passed"
