#!/usr/bin/env bash
# The packages are reproducible: the same source, copied into two folders of
# different names and built in each, gives byte-identical packages. With
# SOURCE_DATE_EPOCH (the last commit's time when unset) dating every entry.
#
#   tests/instalacao/reproduzivel.sh [cmake options...]
#
# Run from the source folder; the options go to both configurations (the
# MinGW toolchain file, say, for the Windows zip).
set -euo pipefail

fonte=$(pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhar() { echo "FAIL: $*"; exit 1; }

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$fonte" log -1 --format=%ct 2>/dev/null || stat -c %Y "$fonte/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH

for pasta in um/forca dois/outro-nome-mais-longo; do
    mkdir -p "$tmp/$pasta"
    tar -C "$fonte" --exclude='./build*' --exclude=./.git --exclude='./web/node_modules' -cf - . | tar -C "$tmp/$pasta" -xf -
    cmake -S "$tmp/$pasta" -B "$tmp/$pasta/construcao" -DFORCA_TESTS=OFF -DFORCA_BENCH=OFF "$@" >/dev/null
    cmake --build "$tmp/$pasta/construcao" --parallel "$(nproc)" >/dev/null
    (cd "$tmp/$pasta/construcao" && cpack >/dev/null)
done

pacotes=0
for pacote in "$tmp"/um/forca/construcao/*.{deb,tar.gz,zip}; do
    [ -f "$pacote" ] || continue
    nome=$(basename "$pacote")
    outro="$tmp/dois/outro-nome-mais-longo/construcao/$nome"
    [ -f "$outro" ] || falhar "$nome was made in one folder only"
    cmp "$pacote" "$outro" || falhar "$nome differs between the two folders"
    echo "ok: $nome is the same, byte for byte ($(sha256sum <"$pacote" | cut -c1-16))"
    pacotes=$((pacotes + 1))
done
[ "$pacotes" -gt 0 ] || falhar "no package was made"
echo "Reproducibility test passed"
