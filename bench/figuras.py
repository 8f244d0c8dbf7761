#!/usr/bin/env python3
"""Measures forca as a player meets it and prints the table of figures.

Runs the built game in a pseudo-terminal (standard library only) and the list
benchmark, then prints one Markdown table. Build first, from the project's
folder:

    cmake -S . -B build && cmake --build build --parallel 2 && python3 bench/figuras.py

Options: --build DIR (default: build), --rapido (skips the slow figures: the
banner runs and the 10 s waits; for trying the script out).

A ratio is shown as the minimum, median and maximum over its runs; a goal is
judged on the median. The start is divided by the sum of the banner's pauses,
read from the game's source (src/menu). The script ends with status 1, after
the table, if a goal is missed or a start was quicker than those pauses.
"""

import argparse
import json
import os
import pty
import random
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DADOS = os.path.join(RAIZ, "data")


# What the game shows, as bytes on a UTF-8 terminal with the usual output
# settings (a line end arrives as CR LF).
PROMPT = b"Digite uma letra: "
PAUSA = b"Pressione qualquer tecla para continuar. . . "
MENU_SIM = b"[  Sim  ]\r\n\t\t   N\xc3\xa3o   \r\n\r\n\r\n"
MENU_NAO = b"\t\t   Sim   \r\n\t\t[  N\xc3\xa3o  ]\r\n\r\n\r\n"

SETA_BAIXO = b"\x1b[B"
SETA_CIMA = b"\x1b[A"
SETA_ESQUERDA = b"\x1b[D"
SETA_DIREITA = b"\x1b[C"

LETRAS = "aeiosrnmtcdlupvghbfqzjxkwy"  # roughly by frequency; every letter once


class Forca:
    """One forca process in a pseudo-terminal of 120 x 30 (or as told),
    LANG=C.UTF-8."""

    def __init__(self, programa, pasta, colunas=120, linhas=30):
        self.inicio = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(pasta)
                os.execve(programa, [programa], {"LANG": "C.UTF-8", "TERM": "xterm"})
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", linhas, colunas, 0, 0))
        self.saida = bytearray()

    def ler(self, prazo):
        """Reads what is there, waiting until `prazo` (perf_counter) at most."""
        espera = max(0.0, prazo - time.perf_counter())
        prontos, _, _ = select.select([self.fd], [], [], espera)
        if not prontos:
            return False
        try:
            bloco = os.read(self.fd, 65536)
        except OSError:
            bloco = b""
        if not bloco:
            raise RuntimeError("forca ended unexpectedly:\n" + self.saida[-2000:].decode("utf-8", "replace"))
        self.saida += bloco
        return True

    def esperar(self, marcas, desde, segundos=30.0):
        """Waits until one of `marcas` appears after byte `desde`: (index of the
        mark, the time it was seen)."""
        prazo = time.perf_counter() + segundos
        while True:
            for i, marca in enumerate(marcas):
                if self.saida.find(marca, desde) >= 0:
                    return i, time.perf_counter()
            if time.perf_counter() > prazo:
                raise RuntimeError("timed out waiting for %r; last output:\n%s"
                                   % (marcas, self.saida[-2000:].decode("utf-8", "replace")))
            self.ler(prazo)

    def digitar(self, teclas):
        os.write(self.fd, teclas)

    def sossegar(self, ms=10):
        """Reads until the terminal has been quiet for `ms`."""
        while self.ler(time.perf_counter() + ms / 1000):
            pass

    def cpu_s(self):
        with open("/proc/%d/stat" % self.pid) as f:
            campos = f.read().rsplit(")", 1)[1].split()
        # Fields 14 and 15 of the file (utime, stime), in clock ticks.
        return (int(campos[11]) + int(campos[12])) / os.sysconf("SC_CLK_TCK")

    def rss_kb(self):
        with open("/proc/%d/status" % self.pid) as f:
            for linha in f:
                if linha.startswith("VmRSS:"):
                    return int(linha.split()[1])
        raise RuntimeError("no VmRSS")

    def escritas(self):
        """write-like system calls made so far (syscw of /proc/<pid>/io)."""
        with open("/proc/%d/io" % self.pid) as f:
            for linha in f:
                if linha.startswith("syscw:"):
                    return int(linha.split()[1])
        raise RuntimeError("no syscw")

    def fechar(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)

    # --- driving the game -------------------------------------------------

    def ate_o_prompt(self):
        self.esperar([PROMPT], 0)

    def palpite(self, letra):
        """Types a guess and Enter; waits for the next screen. Returns
        (True if it is a board with its prompt, seconds from Enter to it)."""
        antes = len(self.saida)
        t0 = time.perf_counter()
        self.digitar(letra.encode() + b"\n")
        qual, t1 = self.esperar([PROMPT, PAUSA], antes)
        return qual == 0, t1 - t0

    def jogar_ate_o_menu(self, ao_palpitar=None):
        """From a prompt, plays letters until the game ends; then passes the
        pause and waits at the replay menu."""
        for letra in LETRAS:
            antes = self.escritas() if ao_palpitar else 0
            tabuleiro, segundos = self.palpite(letra)
            if not tabuleiro:
                break
            if ao_palpitar:
                self.sossegar()
                ao_palpitar(segundos, self.escritas() - antes)
        antes = len(self.saida)
        self.digitar(b" ")
        self.esperar([MENU_SIM], antes)

    def sim(self):
        antes = len(self.saida)
        self.digitar(b"\r")
        self.esperar([PROMPT], antes)


# --- the banner's pauses, as the game's own source has them ----------------

def _fechamento(texto, inicio):
    """Index just past the bracket that closes the one at `inicio`."""
    abre = texto[inicio]
    fecha = {"(": ")", "{": "}"}[abre]
    nivel = 0
    for i in range(inicio, len(texto)):
        if texto[i] == abre:
            nivel += 1
        elif texto[i] == fecha:
            nivel -= 1
            if nivel == 0:
                return i + 1
    raise RuntimeError("unbalanced %r" % abre)


def _celulas_do_titulo(texto):
    """Cells that percorrerTitulo walks, from LetrasTitulo.cpp: every cell of
    every slot that is not a blank one."""
    constantes = {nome: int(valor) for nome, valor in re.findall(r"constexpr int (\w+) = (\d+);", texto)}
    lacuna = re.search(r"bool ehLacuna\(int slot\) \{ return ([^;]*); \}", texto)
    if lacuna is None or not {"slots", "linhasPorSlot", "celulasPorLinha"} <= constantes.keys():
        raise RuntimeError("src/menu/LetrasTitulo.cpp: the banner's layout is not where this script looks")
    lacunas = [int(n) for n in re.findall(r"slot == (\d+)", lacuna.group(1))]
    # The glyph table agrees: the blank slots are the ones whose rows are all 0.
    tabela = texto[texto.index("letrasTitulo = {"):]
    valores = [int(v) for v in re.findall(r"\b\d+\b", re.sub(r"//[^\n]*", "", tabela[:_fechamento(tabela, tabela.index("{"))]))]
    linhas = constantes["linhasPorSlot"]
    vazias = [i for i in range(constantes["slots"]) if not any(valores[i * linhas:(i + 1) * linhas])]
    if vazias != lacunas:
        raise RuntimeError("LetrasTitulo.cpp: blank slots %s, but ehLacuna names %s" % (vazias, lacunas))
    return (constantes["slots"] - len(lacunas)) * linhas * constantes["celulasPorLinha"]


def pausas_do_titulo_ms():
    """The sum of the pauses that Menu::showTitle makes, read from the source:
    a dormir() in the cell callback of percorrerTitulo counts once per cell of
    the large banner, one in a `for (int i = 0; i < N; ++i)` loop N times, any
    other once. A cell's pause taken from pausasDoTitulo counts as the large
    banner's pausaPorCelula: the narrow banner spreads the same total over its
    fewer cells. Returns (total in ms, how it adds up)."""
    with open(os.path.join(RAIZ, "src", "menu", "Menu.cpp")) as f:
        menu = f.read()
    with open(os.path.join(RAIZ, "src", "menu", "LetrasTitulo.cpp")) as f:
        letras = f.read()
    celulas = _celulas_do_titulo(letras)
    por_celula = re.search(r"constexpr int pausaPorCelula = (\d+);", letras)
    if por_celula is None:
        raise RuntimeError("src/menu/LetrasTitulo.cpp: no pausaPorCelula")
    inicio = menu.index("void Menu::showTitle()")
    corpo = menu[inicio:_fechamento(menu, menu.index("{", inicio))]
    partes = []

    def tirar(trecho, vezes, nome):
        for argumento in re.findall(r"dormir\(([^)]*\]?)\)", trecho):
            if nome == "cells" and re.fullmatch(r"pausas\[\w+\+\+\]", argumento.strip()):
                argumento = por_celula.group(1)
            if not argumento.strip().isdigit():
                raise RuntimeError("Menu::showTitle: dormir(%s) is not a number of milliseconds" % argumento)
            partes.append((int(argumento), vezes, nome))

    abre = corpo.index("percorrerTitulo(") + len("percorrerTitulo")
    fim = _fechamento(corpo, abre)
    tirar(corpo[abre:fim], celulas, "cells")
    corpo = corpo[:abre] + corpo[fim:]
    for laco in list(re.finditer(r"for \(int (\w+) = 0; \1 < (\d+); \+\+\1\) \{", corpo))[::-1]:
        fim = _fechamento(corpo, laco.end() - 1)
        tirar(corpo[laco.end():fim], int(laco.group(2)), "times")
        corpo = corpo[:laco.start()] + corpo[fim:]
    if "for (" in corpo or "while (" in corpo:
        raise RuntimeError("Menu::showTitle: a loop this script cannot count")
    tirar(corpo, 1, "")
    if not partes:
        raise RuntimeError("Menu::showTitle: no pauses found")
    total = sum(ms * vezes for ms, vezes, _ in partes)
    conta = " + ".join("%d %s x %d ms" % (vezes, nome, ms) if vezes > 1 else "%d ms" % ms
                       for ms, vezes, nome in partes)
    return total, conta


def pasta_com_listas(palavras=None):
    pasta = tempfile.mkdtemp(prefix="forca-figuras-")
    shutil.copy(os.path.join(DADOS, "frases.txt"), pasta)
    if palavras is None:
        shutil.copy(os.path.join(DADOS, "dicionario.txt"), pasta)
    else:
        sorteio = random.Random(1)
        with open(os.path.join(pasta, "dicionario.txt"), "w") as f:
            for _ in range(palavras):
                f.write("".join(sorteio.choice("ABCDEFGHIJKLMNOPRSTUVWXYZ")
                                for _ in range(sorteio.randint(4, 12))) + "\n")
    return pasta


def mediana(valores):
    return statistics.median(valores)


def percentil(valores, p):
    """Nearest-rank percentile."""
    ordenados = sorted(valores)
    posicao = max(1, -(-len(ordenados) * p // 100))
    return ordenados[int(posicao) - 1]


# --- the figures ----------------------------------------------------------

def inicio_ate_o_jogo(real, vezes=5, colunas=120, linhas=30):
    pasta = pasta_com_listas()
    tempos = []
    try:
        for _ in range(vezes):
            jogo = Forca(real, pasta, colunas, linhas)
            try:
                _, visto = jogo.esperar([PROMPT], 0)
                tempos.append(visto - jogo.inicio)
            finally:
                jogo.fechar()
    finally:
        shutil.rmtree(pasta)
    return tempos


def cpu_parado(rapido, segundos):
    pasta = pasta_com_listas()
    resultado = {}
    jogo = Forca(rapido, pasta)
    try:
        jogo.ate_o_prompt()
        for onde in ("prompt", "menu"):
            if onde == "menu":
                jogo.jogar_ate_o_menu()
            antes = jogo.cpu_s()
            time.sleep(segundos)
            resultado[onde] = (jogo.cpu_s() - antes) / segundos * 100
    finally:
        jogo.fechar()
        shutil.rmtree(pasta)
    return resultado


def memoria(rapido, palavras=200000, jogos=(5, 500)):
    pasta = pasta_com_listas(palavras)
    rss = {}
    jogo = Forca(rapido, pasta)
    try:
        jogo.ate_o_prompt()
        for n in range(1, max(jogos) + 1):
            jogo.jogar_ate_o_menu()
            if n in jogos:
                rss[n] = jogo.rss_kb()
            if n < max(jogos):
                jogo.sim()
    finally:
        jogo.fechar()
        shutil.rmtree(pasta)
    return rss


def palpites_e_menu(rapido, quantos=200, teclas_menu=100):
    pasta = pasta_com_listas()
    tempos, escritas_palpite, escritas_tecla = [], [], []

    def anotar(segundos, escritas):
        if len(tempos) < quantos:
            tempos.append(segundos)
            escritas_palpite.append(escritas)

    jogo = Forca(rapido, pasta)
    try:
        jogo.ate_o_prompt()
        while True:
            jogo.jogar_ate_o_menu(anotar)
            if len(tempos) >= quantos:
                break
            jogo.sim()
        # At the menu, "Sim" highlighted: every arrow toggles; another key
        # redraws the same options.
        teclas = [(SETA_BAIXO, MENU_NAO), (SETA_CIMA, MENU_SIM), (SETA_ESQUERDA, MENU_NAO),
                  (SETA_DIREITA, MENU_SIM), (b"x", MENU_SIM)]
        for i in range(teclas_menu):
            tecla, esperado = teclas[i % len(teclas)]
            antes, escritas = len(jogo.saida), jogo.escritas()
            jogo.digitar(tecla)
            jogo.esperar([esperado], antes)
            jogo.sossegar()
            escritas_tecla.append(jogo.escritas() - escritas)
    finally:
        jogo.fechar()
        shutil.rmtree(pasta)
    return tempos, escritas_palpite, escritas_tecla


REPETICOES = 10


def leitura_das_listas(bench, repeticoes=REPETICOES):
    """CPU times of the list benchmark in ms, every repetition, the benchmarks
    interleaved in random order so that the machine's changing load falls on
    both alike: {(benchmark, its arguments...): {repetition: time}}; a list
    with themes or not is (benchmark, lines, 1 or 0)."""
    saida = subprocess.run([bench, "--benchmark_repetitions=%d" % repeticoes,
                            "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
                           check=True, capture_output=True, text=True).stdout
    tempos = {}
    for b in json.loads(saida)["benchmarks"]:
        if b.get("run_type") == "iteration":
            nome, *argumentos = b["run_name"].split("/")
            chave = (nome,) + tuple(int(a) for a in argumentos)
            tempos.setdefault(chave, {})[b["repetition_index"]] = b["cpu_time"]
    return tempos


def espalhamento(valores, formato):
    """min / median / max of `valores`."""
    return "min %s, median %s, max %s" % tuple(formato % v for v in (min(valores), mediana(valores), max(valores)))


def maquina():
    modelo = "?"
    with open("/proc/cpuinfo") as f:
        for linha in f:
            if linha.startswith("model name"):
                modelo = linha.split(":", 1)[1].strip()
                break
    return "%s, %d logical CPUs" % (modelo, os.cpu_count())


def main():
    opcoes = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    opcoes.add_argument("--build", default=os.path.join(RAIZ, "build"))
    opcoes.add_argument("--rapido", action="store_true")
    opcoes.add_argument("--release", help="a Release build folder: the list figure measured there too (no goal)")
    args = opcoes.parse_args()
    args.build = os.path.abspath(args.build)
    real = os.path.join(args.build, "forca")
    rapido = os.path.join(args.build, "tests", "forca_sem_pausas")
    bench = os.path.join(args.build, "bench", "bench_listas")

    linhas = []

    def linha(figura, medido, meta, build):
        linhas.append("| %s | %s | %s | %s |" % (figura, medido, meta, build))
        print("  " + linhas[-1], file=sys.stderr)

    print("Measuring on %s ..." % maquina(), file=sys.stderr)

    erros = []

    # The list figure in the default build, which holds the goal, and in a
    # Release build when one is given (--release), for comparison.
    bancadas = [(bench, "", True)]
    if args.release:
        bancadas.append((os.path.join(os.path.abspath(args.release), "bench", "bench_listas"), ", Release build",
                         False))
    for bench, qual, comMeta in bancadas:
        if not os.path.exists(bench):
            print("  (no %s: Google Benchmark was not found at build time)" % bench, file=sys.stderr)
            continue
        tempos = leitura_das_listas(bench)
        for n, temas in ((10000, False), (100000, False), (1000000, False), (1000000, True)):
            dicionario = tempos[("BM_ConstruirDicionario", n, temas)]
            base = tempos[("BM_LerArquivosEContarLinhas", n, temas)]
            # Each repetition's ratio: the two ran in the same round.
            razoes = [dicionario[r] / base[r] for r in sorted(dicionario) if r in base]
            medido = "%s (medians %.2f ms / %.2f ms)" % (espalhamento(razoes, "%.2f x"), mediana(dicionario.values()),
                                                         mediana(base.values()))
            meta = ""
            if n == 1000000 and not temas and comMeta:
                meta = "<= 1.5 x at 1,000,000, on the median"
                if mediana(razoes) > 1.5:
                    erros.append("the list loader misses its goal: median %.2f x" % mediana(razoes))
            linha("Building a Dicionario from %s lines%s / reading the file whole and counting its lines"
                  % (format(n, ","), " (a theme line every 50, a fifth of the words accented first)" if temas else ""),
                  medido, meta,
                  "bench_listas%s, CPU time, %d repetitions interleaved" % (qual, len(razoes)))
        # The draw with --tema and --tamanho curta, against reading the word list alone.
        for acentos in (0, 1):
            base = tempos[("BM_LerListaEContarLinhas", 1000000, 100, acentos)]
            primeiro = tempos[("BM_SortearComTemaETamanho", 1000000, 100, acentos)]
            seguinte = tempos[("BM_SortearDeNovoComTemaETamanho", 1000000, 100, acentos)]
            razoes = [primeiro[r] / base[r] for r in sorted(primeiro) if r in base]
            meta = ""
            if comMeta and not acentos:
                meta = "<= 1.5 x, on the median"
                if mediana(razoes) > 1.5:
                    erros.append("the draw with --tema and --tamanho misses its goal: median %.2f x" % mediana(razoes))
            linha("The draw before the first game with --tema and --tamanho curta (the list read, the choice "
                  "checked, a word drawn), 1,000,000 lines in 100 themes%s / reading the file whole and counting "
                  "its lines" % (", a fifth of the words accented first" if acentos else ""),
                  "%s (medians %.2f ms / %.2f ms); each later game's draw (the list read again, a word drawn): "
                  "median %.2f ms" % (espalhamento(razoes, "%.2f x"), mediana(primeiro.values()),
                                      mediana(base.values()), mediana(seguinte.values())),
                  meta, "bench_listas%s, CPU time, %d repetitions interleaved" % (qual, len(razoes)))
        temas10 = tempos[("BM_LerTemas", 10000)]
        temas40 = tempos[("BM_LerTemas", 40000)]
        linha("Reading a word list of 10,000 / 40,000 themes (5 words each)",
              "medians %.2f ms / %.2f ms (%.1f x for 4 x the themes)"
              % (mediana(temas10.values()), mediana(temas40.values()),
                 mediana(temas40.values()) / mediana(temas10.values())),
              "", "bench_listas%s, CPU time" % qual)

    nominal_ms, conta = pausas_do_titulo_ms()
    nominal = nominal_ms / 1000
    print("  The banner's pauses, from src/menu: %s = %d ms" % (conta, nominal_ms), file=sys.stderr)

    if not args.rapido:
        # The large banner in 120 x 30; the narrow one in 80 x 24, in the same time.
        for colunas, linhas, janela in ((120, 30, ""), (80, 24, " (80 x 24, the narrow banner)")):
            tempos = inicio_ate_o_jogo(real, colunas=colunas, linhas=linhas)
            razoes = [t / nominal for t in tempos]
            medido = "%s (median %.3f s; runs %s)" % (espalhamento(razoes, "%.4f"), mediana(tempos),
                                                      ", ".join("%.3f" % t for t in tempos))
            if min(razoes) < 1:
                # No start can be quicker than the pauses it makes: the banner
                # skipped or shortened some.
                medido = "ERROR: below 1: " + medido
                erros.append("a start%s took %.3f s, less than the banner's own pauses (%.3f s)"
                             % (janela, min(tempos), nominal))
            elif mediana(razoes) > 1.02:
                erros.append("the start%s misses its goal: median %.4f" % (janela, mediana(razoes)))
            linha("Start to first game screen%s / the banner's pauses, %.3f s" % (janela, nominal), medido,
                  "<= 1.02, never < 1", "forca (real pauses), %d runs" % len(tempos))

        cpu = cpu_parado(rapido, 10.0)
        for onde, nome in (("prompt", "guess prompt"), ("menu", "replay menu")):
            linha("CPU while waiting 10 s at the %s" % nome, "%.2f %%" % cpu[onde], "< 0.5 %", "forca_sem_pausas")

    rss = memoria(rapido)
    crescimento = (rss[500] - rss[5]) / rss[5] * 100
    linha("VmRSS after game 5 / game 500, 200,000-word list",
          "%d kB / %d kB (%+.2f %%)" % (rss[5], rss[500], crescimento), "growth < 1 %", "forca_sem_pausas")

    tempos, por_palpite, por_tecla = palpites_e_menu(rapido)
    linha("write system calls per guess", "%.2f (min %d, max %d, %d guesses)"
          % (statistics.mean(por_palpite), min(por_palpite), max(por_palpite), len(por_palpite)),
          "1 per screen", "forca_sem_pausas")
    linha("write system calls per menu key (arrows and others)", "%.2f (min %d, max %d, %d keys)"
          % (statistics.mean(por_tecla), min(por_tecla), max(por_tecla), len(por_tecla)),
          "1 per screen", "forca_sem_pausas")
    ms = [t * 1000 for t in tempos]
    linha("Guess's Enter to the whole next screen (up to the prompt)",
          "median %.3f ms, p99 %.3f ms (%d guesses)" % (mediana(ms), percentil(ms, 99), len(ms)),
          "median < 1 ms", "forca_sem_pausas")

    print("Machine: %s" % maquina())
    print()
    print("| figure | measured | goal | build |")
    print("| --- | --- | --- | --- |")
    for l in linhas:
        print(l)
    for erro in erros:
        print("ERROR: %s" % erro, file=sys.stderr)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
