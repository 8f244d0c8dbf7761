#!/usr/bin/env python3
"""The checks of the shipped word list fail on lists that break their rules:
tests/temas.py on copies of data/dicionario.txt broken one rule at a time, and
tests/ortografia.sh (which needs hunspell with pt_BR and pt_PT) on small lists
of themes and comments."""
import os
import subprocess
import sys
import tempfile
import unittest

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ENVIADA = os.path.join(RAIZ, "data", "dicionario.txt")
ACENTOS = set("ÁÀÂÃÉÊÍÓÔÕÚÜÇ")


def secoes():
    """The shipped list as [(theme line, [words])], the lines before the first
    theme apart."""
    with open(ENVIADA, "rb") as arquivo:
        linhas = arquivo.read().decode("cp1252").split("\n")
    cabecalho, temas = [], []
    for linha in linhas:
        if linha.startswith("# Tema:"):
            temas.append((linha, []))
        elif temas and linha and not linha.startswith("#"):
            temas[-1][1].append(linha)
        elif not temas:
            cabecalho.append(linha)
    return cabecalho, temas


def media(palavra):
    """Whether the game draws the word for --tamanho media: 6 to 8 letters."""
    return 6 <= sum(c.isalpha() for c in palavra) <= 8


def sem_medias_sem_acento(palavras):
    """The theme's words without its words of 6 to 8 letters with no accent,
    down to 40 words and 10 of those lengths: fewer words in all, the same
    lengths and accents in each theme."""
    palavras = list(palavras)
    for palavra in reversed(list(palavras)):
        medias = sum(map(media, palavras))
        if len(palavras) > 40 and medias > 10 and media(palavra) and not ACENTOS & set(palavra):
            palavras.remove(palavra)
    return palavras


def longa(palavra):
    """Whether the game draws the word for --tamanho longa: 9 letters or more,
    accents folded, hyphens not counted."""
    return sum(c.isalpha() for c in palavra) >= 9


def com_longas(temas, indice, longas):
    """The themes with the long words of theme `indice` replaced by `longas`."""
    tema, palavras = temas[indice]
    copia = list(temas)
    copia[indice] = (tema, [w for w in palavras if not longa(w)] + longas)
    return copia


def montar(cabecalho, temas, fim="\n"):
    linhas = list(cabecalho)
    for tema, palavras in temas:
        linhas.append(tema)
        linhas.extend(palavras)
    return fim.join(linhas) + fim


class Pasta(unittest.TestCase):
    def setUp(self):
        self.pasta = tempfile.TemporaryDirectory(prefix="forca-temas-")
        self.addCleanup(self.pasta.cleanup)

    def escrever(self, texto, codificacao="cp1252"):
        caminho = os.path.join(self.pasta.name, "dicionario.txt")
        with open(caminho, "wb") as arquivo:
            arquivo.write(texto.encode(codificacao))
        return caminho

    def rodar(self, *comando):
        return subprocess.run(comando, cwd=RAIZ, capture_output=True, text=True, encoding="utf-8")


class TemasTeste(Pasta):
    def verificar(self, texto, codificacao="cp1252"):
        return self.rodar(sys.executable, "tests/temas.py", self.escrever(texto, codificacao))

    def test_lista_enviada_passa_tambem_com_cr_lf_e_linhas_de_tema_escritas_de_outro_jeito(self):
        cabecalho, temas = secoes()
        self.assertEqual(self.rodar(sys.executable, "tests/temas.py").returncode, 0)
        # "#TEMA :  Animais" is the same theme line, and a comment among the
        # words breaks no theme.
        temas[0] = ("  #TEMA :  " + temas[0][0][len("# Tema: "):] + " \t",
                    ["  # um coment\u00e1rio"] + temas[0][1])
        resultado = self.verificar(montar(cabecalho, temas, "\r\n"))
        self.assertEqual(resultado.returncode, 0, resultado.stdout)
        self.assertIn("%d themes, " % len(temas), resultado.stdout)

    def test_cada_regra_quebrada_falha_com_sua_mensagem(self):
        cabecalho, temas = secoes()
        casos = []
        # The theme lines after the eleventh taken out: their words fall in it.
        onze = temas[:11]
        onze[10] = (onze[10][0], [w for _, p in temas[10:] for w in p])
        casos.append(("eleven themes", onze, "11 themes with words, fewer than 12"))
        curto = list(temas)
        curto[1] = (curto[1][0], curto[1][1][:39])
        casos.append(("a theme of 39 words", curto, "39 words, fewer than 40"))
        poucas = [(t, sem_medias_sem_acento(p)) for t, p in temas]
        casos.append(("fewer words, as many of each length", poucas, "words, fewer than 2000"))
        sem_acento = [(t, [w for w in p if not ACENTOS & set(w)] if t.endswith(("Adjetivos", "Escola")) else p)
                      for t, p in temas]
        casos.append(("accents taken out", sem_acento, "with an accent or \u00e7"))
        repetida = list(temas)
        repetida[1] = (repetida[1][0], repetida[1][1] + [temas[0][1][0].lower()])
        casos.append(("a word again in lower case", repetida, "again (first on line"))
        casos.append(("a word before the first theme", temas, "CADAFALSO is under no theme"))
        vazio = list(temas)
        vazio.insert(3, ("# Tema:", ["CADAFALSO"]))
        casos.append(("a word after an empty theme line", vazio, "CADAFALSO is under no theme"))
        geral = list(temas)
        geral[2] = ("# Tema: Diversos", geral[2][1])
        casos.append(("a catch-all theme", geral, "theme Diversos: a catch-all"))
        # Words the game plays as one puzzle: accents folded, hyphens shown.
        primeira = temas[0][1][0]
        for nome, outra in (("an accent", primeira.replace("A", "\u00c1", 1)),
                            ("a hyphen", primeira[:2] + "-" + primeira[2:])):
            mesma = list(temas)
            mesma[3] = (mesma[3][0], mesma[3][1] + [outra])
            casos.append(("the same letters but " + nome, mesma, "%s plays as %s" % (outra, primeira)))
        # Four long words in the first theme, then a fifth that is only the
        # feminine or the plural of one of them.
        longas = [w for w in temas[0][1] if longa(w)]
        em_o = next(w for w in longas if w.endswith("O"))
        quatro = [em_o] + [w for w in longas if w != em_o][:3]
        casos.append(("four long words", com_longas(temas, 0, quatro), "4 words longa, fewer than 5"))
        for nome, flexao in (("feminine", em_o[:-1] + "A"), ("plural", em_o + "S")):
            casos.append(("four long words and a " + nome, com_longas(temas, 0, quatro + [flexao]),
                          "4 words longa, fewer than 5"))
        for nome, lista, mensagem in casos:
            with self.subTest(nome):
                texto = montar(cabecalho + ["CADAFALSO"] if nome == "a word before the first theme" else cabecalho, lista)
                resultado = self.verificar(texto)
                self.assertEqual(resultado.returncode, 1, resultado.stdout)
                self.assertIn(mensagem, resultado.stdout)
                self.assertEqual(len(resultado.stdout.splitlines()), 1, resultado.stdout)

    def test_tema_com_menos_de_dez_de_um_tamanho_passa_e_e_relatado(self):
        cabecalho, temas = secoes()
        nome = temas[0][0][len("# Tema: "):]
        longas = [w for w in temas[0][1] if longa(w)]
        for quantas, relatado in ((5, True), (9, True), (10, False)):
            with self.subTest(quantas):
                resultado = self.verificar(montar(cabecalho, com_longas(temas, 0, longas[:quantas])))
                self.assertEqual(resultado.returncode, 0, resultado.stdout)
                linha = "  %s: %d words longa" % (nome, quantas)
                self.assertEqual(linha in resultado.stdout.splitlines(), relatado, resultado.stdout)

    def test_temas_que_o_jogo_le_de_outro_jeito_falham(self):
        # A stand-in for the game that reads one word fewer in the first theme.
        _, temas = secoes()
        contagens = ["%s: %d" % (t[len("# Tema: "):], len(p)) for t, p in temas]
        for nome, saida, falha in (("the same themes", contagens, False),
                                   ("one word fewer", [contagens[0].rsplit(" ", 1)[0] + " %d" % (len(temas[0][1]) - 1)]
                                    + contagens[1:], True)):
            with self.subTest(nome):
                jogo = os.path.join(self.pasta.name, "jogo")
                with open(jogo, "w", encoding="utf-8") as arquivo:
                    arquivo.write("#!/bin/sh\ncat <<'FIM'\n%s\nFIM\n" % "\n".join(saida))
                os.chmod(jogo, 0o755)
                resultado = self.rodar(sys.executable, "tests/temas.py", "--jogo", jogo)
                self.assertEqual(resultado.returncode, 1 if falha else 0, resultado.stdout)
                if falha:
                    self.assertIn("the game reads other themes", resultado.stdout)

    def test_lista_em_utf8_falha(self):
        cabecalho, temas = secoes()
        resultado = self.verificar(montar(cabecalho, temas), "utf-8")
        self.assertEqual(resultado.returncode, 1)
        self.assertIn("the list is UTF-8", resultado.stdout)


class OrtografiaTeste(Pasta):
    def conferir(self, texto):
        frases = os.path.join(RAIZ, "data", "frases.txt")
        return self.rodar("bash", "tests/ortografia.sh", self.escrever(texto), frases)

    def test_comentarios_sao_pulados_e_nomes_de_temas_e_paises_conferidos_como_escritos(self):
        casos = [
            # (name, list, fails, unknown words reported)
            ("comments skipped", "# xyzzy qwfp\n  # Tema xyzzy\n# Tema: Frutas\n  #zzqx\nPERA\n", False, []),
            ("countries capitalised", "# Tema: Pa\u00edses\nBRASIL\nGUIN\u00c9-BISSAU\n", False, []),
            ("theme name misspelled", "# Tema: Frutass\nPERA\n", True, ["Frutass"]),
            ("country outside its theme", "# Tema: Frutas\nPORTUGAL\n", True, ["portugal"]),
            ("word misspelled", "# Tema: Frutas\nPERAA\n", True, ["peraa"]),
        ]
        for nome, texto, falha, desconhecidas in casos:
            with self.subTest(nome):
                resultado = self.conferir(texto)
                self.assertEqual(resultado.returncode, 1 if falha else 0, resultado.stdout + resultado.stderr)
                for palavra in desconhecidas:
                    self.assertIn("unknown to pt_BR: " + palavra, resultado.stdout)
                    self.assertIn("unknown to pt_PT: " + palavra, resultado.stdout)
                if not falha:
                    self.assertNotIn("unknown", resultado.stdout)


if __name__ == "__main__":
    unittest.main()
