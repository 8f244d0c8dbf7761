#!/usr/bin/env python3
"""Measures forca as a player meets it and prints the table of figures.

Runs the built game in a pseudo-terminal (standard library only) and the list
benchmark, then prints one Markdown table. Build first, from the project's
folder:

    cmake -S . -B build && cmake --build build --parallel && python3 bench/figuras.py

Options: --build DIR (default: build), --rapido (skips the slow figures: the
banner runs and the 10 s waits; for trying the script out).
"""

import argparse
import json
import os
import pty
import random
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

PAUSAS_NOMINAIS_S = 616 * 0.004 + 1.0 + 3 * 0.4 + 1.0  # the banner: 5.664 s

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
    """One forca process in a pseudo-terminal of 120 x 30, LANG=C.UTF-8."""

    def __init__(self, programa, pasta):
        self.inicio = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(pasta)
                os.execve(programa, [programa], {"LANG": "C.UTF-8", "TERM": "xterm"})
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 120, 0, 0))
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

def inicio_ate_o_jogo(real, vezes=5):
    pasta = pasta_com_listas()
    tempos = []
    try:
        for _ in range(vezes):
            jogo = Forca(real, pasta)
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


def leitura_das_listas(bench):
    """Medians of five repetitions of the list benchmark, CPU time in ms:
    {(benchmark, lines): time}."""
    saida = subprocess.run([bench, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                            "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    medianas = {}
    for b in json.loads(saida)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            nome, linhas = b["run_name"].split("/")
            medianas[(nome, int(linhas))] = b["cpu_time"]
    return medianas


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
    args = opcoes.parse_args()
    args.build = os.path.abspath(args.build)
    real = os.path.join(args.build, "forca")
    rapido = os.path.join(args.build, "forca_sem_pausas")
    bench = os.path.join(args.build, "bench", "bench_listas")

    linhas = []

    def linha(figura, medido, meta, build):
        linhas.append("| %s | %s | %s | %s |" % (figura, medido, meta, build))
        print("  " + linhas[-1], file=sys.stderr)

    print("Measuring on %s ..." % maquina(), file=sys.stderr)

    if os.path.exists(bench):
        medianas = leitura_das_listas(bench)
        for n in (10000, 100000, 1000000):
            dicionario = medianas[("BM_ConstruirDicionario", n)]
            base = medianas[("BM_LerArquivosEContarLinhas", n)]
            linha("Building a Dicionario from %s lines / reading the file whole and counting its lines"
                  % format(n, ","), "%.2f x (%.2f ms / %.2f ms)" % (dicionario / base, dicionario, base),
                  "<= 1.5 x at 1,000,000" if n == 1000000 else "", "bench_listas, CPU time, median of 5")
    else:
        print("  (no %s: Google Benchmark was not found at build time)" % bench, file=sys.stderr)

    if not args.rapido:
        tempos = inicio_ate_o_jogo(real)
        linha("Start to first game screen / nominal %.3f s" % PAUSAS_NOMINAIS_S,
              "%.4f (median %.3f s; runs %s)" % (mediana(tempos) / PAUSAS_NOMINAIS_S, mediana(tempos),
                                                 ", ".join("%.3f" % t for t in tempos)),
              "<= 1.02", "forca (real pauses), median of 5")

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


if __name__ == "__main__":
    main()
