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
                                       first generation with it, the
                                       generations run, parameters
modell.py [PARAMETERS] --population SEED
                                       after every ranking, every row: the
                                       generation, the rank, the genes, the
                                       result, where the individual came
                                       from (first, kept, child, mutated),
                                       the seed and the parameters
modell.py [PARAMETERS] --lineage SEED  every ancestor of the last best
                                       individual, itself last: id, birth
                                       generation, genes, result, parents'
                                       ids, the cut, the mutations of its
                                       birth generation, seed, parameters
modell.py [PARAMETERS] --redraws SEED  how many mutation draws gave a gene the
                                       value it already had, which changes
                                       nothing and is no birth

Individuals: one is born in the first generation, as a crossover child, or
where mutation changes a gene of one born in an earlier generation; one that
stays as it is keeps its id. Ids are counted in the order of birth: the
first generation as it is drawn, then each generation's children in the
order they are bred, then the individuals mutation makes, in the order of
their first changed gene.

PARAMETERS: --population=N --generations=N --pairs=N --mutations=N
--elite=N --keep-best --selection=S --crossover=C --mutation-rate=R
--stop=S, as the program takes them (the = form only).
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
# The mutation draws that gave a gene the value it had: they change nothing.
GLEICH_GEZOGEN = [0]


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


# The parameters as the program's CSV columns name them, in their order, and
# their defaults as the columns write them.
PARAMETER_SPALTEN = ["population", "generations", "pairs", "mutations", "elite", "selection", "crossover",
                     "mutation_rate", "stop"]
STANDARD = {"population": 150, "generations": 100, "pairs": 13, "mutations": 5, "elite": 0, "selection": "top",
            "crossover": "one-point", "mutation-rate": "0", "stop": "none"}


def schwelle(rate):
    """The raw values (0 to 32767) below which a gene is drawn anew: the rate
    times 32768, rounded to nearest with halves up, exactly from the decimal."""
    if rate == "0":
        return 0
    r = Fraction(rate)
    return int(r * 32768 + Fraction(1, 2))


def rate_text(t):
    """The shortest decimal whose threshold is t, as the program writes it."""
    if t == 0:
        return "0"
    for stellen in range(0, 10):
        c = (2 * t * 10**stellen + 32768) // 65536
        if (2 * t - 1) * 10**stellen <= 65536 * c < (2 * t + 1) * 10**stellen:
            text = "%d.%0*d" % (c // 10**stellen, stellen, c % 10**stellen) if stellen else str(c)
            return text.rstrip("0").rstrip(".") if "." in text else text
    raise ValueError(t)


def parameter_lesen(argumente):
    p = dict(STANDARD)
    rest = []
    for argument in argumente:
        if argument == "--keep-best":
            p["elite"] = 1
        elif argument.startswith("--") and "=" in argument and argument[2:].split("=")[0] in p:
            name, wert = argument[2:].split("=", 1)
            p[name] = int(wert) if isinstance(STANDARD[name], int) else wert
        else:
            rest.append(argument)
    if p["mutation-rate"] != "0":
        p["mutations"] = 0
    p["mutation-rate"] = rate_text(schwelle(p["mutation-rate"]))
    return p, rest


def parameterspalten(p):
    return [str(p[k.replace("_", "-")]) for k in PARAMETER_SPALTEN]


def eltern_waehlen(p, zufall, ergebnisse, n_zeilen, paar, gewichte):
    """The rows of one pair's parents, a then b, as the selection draws them."""
    art = p["selection"]
    if art == "top":
        return 2 * paar, 2 * paar + 1
    eltern = []
    for _ in range(2):
        if art.startswith("tournament:"):
            eltern.append(min(zufall.index(n_zeilen) for _ in range(int(art.split(":")[1]))))
            continue
        hoch, tief = zufall.roh(), zufall.roh()
        wert = hoch * 32768 + tief
        if art == "roulette":
            v = (wert / 2**30) * gewichte[-1]
            eltern.append(next(i for i, s in enumerate(gewichte) if s > v))
        else:
            gesamt = n_zeilen * (n_zeilen + 1) // 2
            v = wert * gesamt // 2**30
            summe = 0
            for i in range(n_zeilen):
                summe += n_zeilen - i
                if summe > v:
                    eltern.append(i)
                    break
    return eltern[0], eltern[1]


def kind_machen(p, zufall, a, b):
    """A child of the genes a and b, with the crossover's draws, and how it
    was cut: one cut point as drawn, two as drawn with ':' between them, or
    for uniform crossover the parent of each gene, 'a' or 'b'."""
    art = p["crossover"]
    if art == "one-point":
        teilung = zufall.index(4)
        maske = [k < teilung for k in range(4)]
        schnitt = str(teilung)
    elif art == "two-point":
        c1, c2 = zufall.index(5), zufall.index(5)
        anfang, ende = min(c1, c2), max(c1, c2)
        maske = [not (anfang <= k < ende) for k in range(4)]
        schnitt = "%d:%d" % (c1, c2)
    else:
        r = zufall.roh()
        maske = [bool(r >> (14 - k) & 1) for k in range(4)]
        schnitt = "".join("a" if m else "b" for m in maske)
    return [a[k] if maske[k] else b[k] for k in range(4)], schnitt


class Individuum:
    """One individual of the family tree: its id, its birth generation, its
    genes, its parents and how it was born."""

    def __init__(self, nummer, generation, gene, a=None, b=None, schnitt=""):
        self.nummer = nummer
        self.generation = generation
        self.gene = list(gene)
        self.a = a
        self.b = b
        self.schnitt = schnitt
        self.wechsel = []


def laufen(saat, p):
    """The run of a seed: its transcript lines, its per-generation rows (as
    --verlauf prints them), its census row (as --ende prints it), its
    population rows (--population) and its lineage (--lineage)."""
    saat &= 0xFFFF
    n_zeilen = p["population"]
    zufall = Zufall(saat)
    zeilen = []
    staende = []
    spalten = parameterspalten(p)
    bestes = [None, 0]
    halt = p["stop"]
    t_mutation = schwelle(p["mutation-rate"])

    def stand(generation):
        betraege = [abs(e) for e in ergebnisse]
        mitte = n_zeilen // 2
        median = betraege[mitte] if n_zeilen % 2 else (betraege[mitte - 1] + betraege[mitte]) / 2
        staende.append(",".join(
            [str(generation)] + [str(g) for g in variablen[0]] +
            [repr(float(ergebnisse[0])), repr(float(median)), repr(float(betraege[-1])),
             str(len(set(tuple(v) for v in variablen))), str(saat)] + spalten))
        if bestes[0] is None or betraege[0] < bestes[0]:
            bestes[0], bestes[1] = betraege[0], generation

    def vorbei(generation):
        if halt == "zero":
            return ergebnisse[0] == 0
        if halt.startswith("stagnation:"):
            return generation - bestes[1] >= int(halt.split(":")[1])
        return False

    variablen = [[zufall.wert(GRENZEN[m]) for m in range(4)] for _ in range(n_zeilen)]
    ergebnisse = [None] * n_zeilen
    individuen = [Individuum(n, 0, variablen[n]) for n in range(n_zeilen)]
    gezaehlt = [n_zeilen]
    gleich_gezogen = GLEICH_GEZOGEN
    population = []

    def geboren(generation, gene, a=None, b=None, schnitt=""):
        neu = Individuum(gezaehlt[0], generation, gene, a, b, schnitt)
        gezaehlt[0] += 1
        return neu

    def volkszaehlung(generation):
        for rang in range(n_zeilen):
            ind = individuen[rang]
            if ind.generation != generation:
                woher = "kept"
            elif generation == 0:
                woher = "first"
            else:
                woher = "mutated" if ind.wechsel else "child"
            population.append(",".join(
                [str(generation), str(rang)] + [str(g) for g in variablen[rang]] +
                [repr(float(ergebnisse[rang])), woher, str(saat)] + spalten))

    def veraendern(generation, welche, gen, wert):
        """Mutation gives the gene the value; where that changes it, an
        individual born earlier gives way to a new one."""
        alt = variablen[welche][gen]
        if alt == wert:
            gleich_gezogen[0] += 1
            return
        ind = individuen[welche]
        if ind.generation != generation:
            ind = geboren(generation, ind.gene, a=ind)
            individuen[welche] = ind
        ind.wechsel.append("%d:%d>%d" % (gen, alt, wert))
        variablen[welche] = list(variablen[welche])
        variablen[welche][gen] = wert
        ind.gene = list(variablen[welche])

    def fitness():
        zeilen.append("Fitness berechnen")
        for n in range(n_zeilen):
            ergebnisse[n] = ergebnis(*variablen[n])

    def sortieren():
        zeilen.append("Sortieren")
        paare = sorted(zip(ergebnisse, variablen, individuen), key=lambda paar: abs(paar[0]))  # stable
        for n, (e, v, ind) in enumerate(paare):
            ergebnisse[n], variablen[n], individuen[n] = e, v, ind

    def ausgabe():
        zeilen.append("Ausgabe")
        zeilen.append("Variablen")
        for n in range(4):
            zeilen.append(" Variable %d: %d" % (n, variablen[0][n]))
        zeilen.append("bestes Ergebnis: " + fixpunkt(ergebnisse[0]))

    zeilen.append("Anfangspopulation erstellen")
    fitness()
    sortieren()
    stand(0)
    volkszaehlung(0)
    gelaufen = 0
    for generation in range(1, p["generations"] + 1):
        if vorbei(generation - 1):
            break
        zeilen.append("Kreuzen")
        gewichte = []
        if p["selection"] == "roulette":
            summe = 0.0
            for e in ergebnisse:
                summe += 1.0 / (1.0 + abs(float(e)))
                gewichte.append(summe)
        kinder = []
        for paar in range(p["pairs"]):
            a, b = eltern_waehlen(p, zufall, ergebnisse, n_zeilen, paar, gewichte)
            for kind in (n_zeilen - 1 - 2 * paar, n_zeilen - 2 - 2 * paar):
                gene, schnitt = kind_machen(p, zufall, variablen[a], variablen[b])
                kinder.append((kind, gene, geboren(generation, gene, individuen[a], individuen[b], schnitt)))
        for kind, gene, ind in kinder:
            variablen[kind] = gene
            individuen[kind] = ind
        zeilen.append("Mutation")
        if t_mutation:
            for welche in range(n_zeilen):
                for gen in range(4):
                    if zufall.roh() < t_mutation:
                        wert = zufall.wert(GRENZEN[gen])
                        if welche >= p["elite"]:
                            veraendern(generation, welche, gen, wert)
        for _ in range(p["mutations"]):
            welche = zufall.index(n_zeilen)
            for _ in range(2):
                gen = zufall.index(4)
                wert = zufall.wert(GRENZEN[gen])
                if welche < p["elite"]:
                    continue
                veraendern(generation, welche, gen, wert)
        fitness()
        sortieren()
        ausgabe()
        stand(generation)
        volkszaehlung(generation)
        gelaufen = generation
    # A run of no generation after the first shows the first one's best.
    if gelaufen == 0:
        ausgabe()
    zeilen.append("!TASTE!")
    ende = ",".join([str(saat)] + [str(g) for g in variablen[0]] +
                    [kurz(ergebnisse[0]), kurz(bestes[0]), str(bestes[1]), str(gelaufen)] + spalten)
    return zeilen, staende, ende, population, abstammung(individuen[0], saat, spalten)


def abstammung(bester, saat, spalten):
    """The lines of every ancestor of the individual, itself included."""
    alle = {}
    offen = [bester]
    while offen:
        ind = offen.pop()
        if ind.nummer in alle:
            continue
        alle[ind.nummer] = ind
        offen.extend(e for e in (ind.a, ind.b) if e is not None)
    zeilen = []
    for nummer in sorted(alle):
        ind = alle[nummer]
        zeilen.append(",".join(
            [str(ind.nummer), str(ind.generation)] + [str(g) for g in ind.gene] +
            [repr(float(ergebnis(*ind.gene))), "" if ind.a is None else str(ind.a.nummer),
             "" if ind.b is None else str(ind.b.nummer), ind.schnitt, " ".join(ind.wechsel), str(saat)] + spalten))
    return zeilen


def main():
    p, rest = parameter_lesen(sys.argv[1:])
    art = rest[0] if rest[0].startswith("--") else None
    zeilen, staende, ende, population, linie = laufen(int(rest[-1]), p)
    if art == "--verlauf":
        sys.stdout.write("\n".join(staende) + "\n")
    elif art == "--ende":
        sys.stdout.write(ende + "\n")
    elif art == "--population":
        sys.stdout.write("\n".join(population) + "\n")
    elif art == "--lineage":
        sys.stdout.write("\n".join(linie) + "\n")
    elif art == "--redraws":
        sys.stdout.write("%d\n" % GLEICH_GEZOGEN[0])
    else:
        sys.stdout.write("\n".join(zeilen) + "\n")


if __name__ == "__main__":
    main()
