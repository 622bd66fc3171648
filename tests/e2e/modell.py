#!/usr/bin/env python3
"""An independent model of one run: prints the transcript for a seed.

Written from the rules of the run alone, with exact rational arithmetic and
rounding by hand, so that it shares no code and no floating-point shortcut
with the program it checks.

modell.py SEED            the transcript
modell.py --verlauf SEED  after every ranking (generation 0 to 100): the
                          generation, row 0's genes, its result, the median
                          and the largest magnitude, and the number of
                          distinct individuals and the seed,
                          comma-separated, the reals
                          as Python writes the exact value of the double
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


def ergebnis(x0, x1, x2, x3):
    q1 = runden(Fraction(x1, x3), 64)
    q2 = runden(Fraction(x2, x0), 64)
    d = runden(q1 - q2, 64)
    r = runden(d * (x0 * x0), 64)
    return runden(r, 24)


def fixpunkt(x):
    """%f: six decimals, nearest, ties to even, from the exact value."""
    vorzeichen = "-" if x < 0 else ""
    s = abs(x) * 10**6
    q = s.numerator // s.denominator
    rest = s - q
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and q % 2 == 1):
        q += 1
    return "%s%d.%06d" % (vorzeichen, q // 10**6, q % 10**6)


def main():
    verlauf = sys.argv[1] == "--verlauf"
    saat = int(sys.argv[-1]) & 0xFFFF
    zufall = Zufall(saat)
    zeilen = []
    staende = []

    def stand(generation):
        betraege = [abs(e) for e in ergebnisse]
        median = (betraege[74] + betraege[75]) / 2
        staende.append(",".join(
            [str(generation)] + [str(g) for g in variablen[0]] +
            [repr(float(ergebnisse[0])), repr(float(median)), repr(float(betraege[149])),
             str(len(set(tuple(v) for v in variablen))), str(saat)]))
    variablen = [[zufall.wert(GRENZEN[m]) for m in range(4)] for _ in range(150)]
    ergebnisse = [None] * 150

    def fitness():
        zeilen.append("Fitness berechnen")
        for n in range(150):
            ergebnisse[n] = ergebnis(*variablen[n])

    def sortieren():
        zeilen.append("Sortieren")
        paare = sorted(zip(ergebnisse, variablen), key=lambda p: abs(p[0]))  # stable
        for n, (e, v) in enumerate(paare):
            ergebnisse[n], variablen[n] = e, v

    zeilen.append("Anfangspopulation erstellen")
    fitness()
    sortieren()
    stand(0)
    for generation in range(1, 101):
        zeilen.append("Kreuzen")
        for n in range(0, 25, 2):
            for kind in (149 - n, 148 - n):
                teilung = zufall.index(4)
                variablen[kind] = variablen[n][:teilung] + variablen[n + 1][teilung:]
        zeilen.append("Mutation")
        for _ in range(5):
            welche = zufall.index(150)
            for _ in range(2):
                gen = zufall.index(4)
                variablen[welche] = list(variablen[welche])
                variablen[welche][gen] = zufall.wert(GRENZEN[gen])
        fitness()
        sortieren()
        zeilen.append("Ausgabe")
        zeilen.append("Variablen")
        for n in range(4):
            zeilen.append(" Variable %d: %d" % (n, variablen[0][n]))
        zeilen.append("bestes Ergebnis: " + fixpunkt(ergebnisse[0]))
        stand(generation)
    zeilen.append("!TASTE!")
    sys.stdout.write("\n".join(staende if verlauf else zeilen) + "\n")


main()
