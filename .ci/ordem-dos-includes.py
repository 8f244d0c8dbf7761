#!/usr/bin/env python3
"""Fails on an #include "..." under src/ that points up the house's order.

The folders stand in layers, each using only the layers below it:
    Main.cpp, LinhaDeComando  ->  game/  ->  menu/  ->  lists/, record/
    ->  console/  ->  text/, errors/
and page/, compiled for the web only, stands above game/. A file may include
its own folder's headers and those of any layer below its own.
"""
import pathlib
import re
import sys

# Higher numbers stand higher; folders of one layer may not include each other.
CAMADAS = {
    "page": 7,
    "": 6,  # Main.cpp and the command line, at the top of src/
    "game": 5,
    "menu": 4,
    "lists": 3,
    "record": 3,
    "console": 2,
    "text": 1,
    "errors": 1,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def pasta(caminho: str) -> str:
    partes = caminho.split("/")
    return partes[0] if len(partes) > 1 else ""


def main() -> int:
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    erros = []
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h"):
            continue
        de = pasta(arquivo.relative_to(raiz).as_posix())
        if de not in CAMADAS:
            erros.append(f"{arquivo}: the folder {de}/ has no place in the order")
            continue
        for incluido in INCLUDE.findall(arquivo.read_text(encoding="utf-8", errors="replace")):
            para = pasta(incluido)
            if para == de:
                continue
            if para not in CAMADAS:
                erros.append(f"{arquivo}: includes {incluido}, outside the folders of src/")
            elif CAMADAS[para] >= CAMADAS[de]:
                erros.append(f"{arquivo}: {de or 'src'}/ includes {incluido}, which is not below it")
    for erro in erros:
        print(erro)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
