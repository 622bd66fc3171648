#!/usr/bin/env python3
"""An independent model of one run: prints the transcript for a seed.

Written from the rules of the run alone, with exact rational arithmetic and
rounding by hand, so that it shares no code and no floating-point shortcut
with the program it checks.

modell.py [PARAMETERS] SEED            the transcript
modell.py [PARAMETERS] --verlauf SEED  after every ranking (generation 0 to
                                       the last): the generation, row 0's
                                       genes, its result, the median and the
                                       largest magnitude, the number of
                                       distinct individuals, the seed and the
                                       parameters, comma-separated, the reals
                                       as Python writes the exact value of
                                       the double
modell.py [PARAMETERS] --ende SEED     the census row of the seed: seed,
                                       genes, result, best |result| and the
                                       first generation with it, parameters

PARAMETERS: --population=N --generations=N --pairs=N --mutations=N
--keep-best, as the program takes them (the = form only).
"""

import sys
from fractions import Fraction

MULTIPLIKATOR = 22695477
GRENZEN = [(1, 500), (-300, 300), (-500, 10), (1, 30000)]


class Zufall:
    def __init__(self, saat):
        self.zustand = saat & 0xFFFF

    def roh(self):
        self.zustand = (self.zustand * MULTIPLIKATOR + 1) % 2**32
        return (self.zustand >> 16) & 0x7FFF

    def index(self, anzahl):
        return self.roh() * anzahl // 32768

    def wert(self, grenzen):
        lo, hi = grenzen
        return lo + (hi - lo) * self.roh() // 32768


def runden(x, bits):
    """x rounded to `bits` significant bits, nearest, ties to even."""
    if x == 0:
        return Fraction(0)
    vorzeichen = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while a >= Fraction(2) ** e:
        e += 1
    while a < Fraction(2) ** (e - 1):
        e -= 1
    # now 2^(e-1) <= a < 2^e; keep `bits` bits
    skala = Fraction(2) ** (bits - e)
    s = a * skala
    q = s.numerator // s.denominator
    rest = s - q
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and q % 2 == 1):
        q += 1
    return vorzeichen * q / skala


ERGEBNISSE = {}


def ergebnis(x0, x1, x2, x3):
    schluessel = (x0, x1, x2, x3)
    if schluessel not in ERGEBNISSE:
        q1 = runden(Fraction(x1, x3), 64)
        q2 = runden(Fraction(x2, x0), 64)
        d = runden(q1 - q2, 64)
        r = runden(d * (x0 * x0), 64)
        ERGEBNISSE[schluessel] = runden(r, 24)
    return ERGEBNISSE[schluessel]


def fixpunkt(x):
    """%f: six decimals, nearest, ties to even, from the exact value."""
    vorzeichen = "-" if x < 0 else ""
    s = abs(x) * 10**6
    q = s.numerator // s.denominator
    rest = s - q
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and q % 2 == 1):
        q += 1
    return "%s%d.%06d" % (vorzeichen, q // 10**6, q % 10**6)


def kurz(x):
    """The shortest decimal that reads back as the single x, as Python finds it."""
    import struct
    wert = float(x)
    for stellen in range(1, 10):
        for text in ("%.*g" % (stellen, wert),):
            if struct.unpack("<f", struct.pack("<f", float(text)))[0] == wert:
                return text
    raise ValueError(x)


def parameter_lesen(argumente):
    p = {"population": 150, "generations": 100, "pairs": 13, "mutations": 5, "keep-best": 0}
    rest = []
    for argument in argumente:
        if argument == "--keep-best":
            p["keep-best"] = 1
        elif argument.startswith("--") and "=" in argument and argument[2:].split("=")[0] in p:
            name, wert = argument[2:].split("=")
            p[name] = int(wert)
        else:
            rest.append(argument)
    return p, rest


def laufen(saat, p):
    """The run of a seed: its transcript lines, its per-generation rows (as
    --verlauf prints them) and its census row (as --ende prints it)."""
    saat &= 0xFFFF
    n_zeilen = p["population"]
    zufall = Zufall(saat)
    zeilen = []
    staende = []
    parameterspalten = [str(p[k]) for k in ("population", "generations", "pairs", "mutations", "keep-best")]
    bestes = [None, 0]

    def stand(generation):
        betraege = [abs(e) for e in ergebnisse]
        mitte = n_zeilen // 2
        median = betraege[mitte] if n_zeilen % 2 else (betraege[mitte - 1] + betraege[mitte]) / 2
        staende.append(",".join(
            [str(generation)] + [str(g) for g in variablen[0]] +
            [repr(float(ergebnisse[0])), repr(float(median)), repr(float(betraege[-1])),
             str(len(set(tuple(v) for v in variablen))), str(saat)] + parameterspalten))
        if bestes[0] is None or betraege[0] < bestes[0]:
            bestes[0], bestes[1] = betraege[0], generation

    variablen = [[zufall.wert(GRENZEN[m]) for m in range(4)] for _ in range(n_zeilen)]
    ergebnisse = [None] * n_zeilen

    def fitness():
        zeilen.append("Fitness berechnen")
        for n in range(n_zeilen):
            ergebnisse[n] = ergebnis(*variablen[n])

    def sortieren():
        zeilen.append("Sortieren")
        paare = sorted(zip(ergebnisse, variablen), key=lambda paar: abs(paar[0]))  # stable
        for n, (e, v) in enumerate(paare):
            ergebnisse[n], variablen[n] = e, v

    zeilen.append("Anfangspopulation erstellen")
    fitness()
    sortieren()
    stand(0)
    for generation in range(1, p["generations"] + 1):
        zeilen.append("Kreuzen")
        for n in range(0, 2 * p["pairs"], 2):
            for kind in (n_zeilen - 1 - n, n_zeilen - 2 - n):
                teilung = zufall.index(4)
                variablen[kind] = variablen[n][:teilung] + variablen[n + 1][teilung:]
        zeilen.append("Mutation")
        for _ in range(p["mutations"]):
            welche = zufall.index(n_zeilen)
            for _ in range(2):
                gen = zufall.index(4)
                wert = zufall.wert(GRENZEN[gen])
                if welche == 0 and p["keep-best"]:
                    continue
                variablen[welche] = list(variablen[welche])
                variablen[welche][gen] = wert
        fitness()
        sortieren()
        zeilen.append("Ausgabe")
        zeilen.append("Variablen")
        for n in range(4):
            zeilen.append(" Variable %d: %d" % (n, variablen[0][n]))
        zeilen.append("bestes Ergebnis: " + fixpunkt(ergebnisse[0]))
        stand(generation)
    zeilen.append("!TASTE!")
    ende = ",".join([str(saat)] + [str(g) for g in variablen[0]] +
                    [kurz(ergebnisse[0]), kurz(bestes[0]), str(bestes[1])] + parameterspalten)
    return zeilen, staende, ende


def main():
    p, rest = parameter_lesen(sys.argv[1:])
    art = rest[0] if rest[0].startswith("--") else None
    zeilen, staende, ende = laufen(int(rest[-1]), p)
    if art == "--verlauf":
        sys.stdout.write("\n".join(staende) + "\n")
    elif art == "--ende":
        sys.stdout.write(ende + "\n")
    else:
        sys.stdout.write("\n".join(zeilen) + "\n")


if __name__ == "__main__":
    main()
