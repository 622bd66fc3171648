#!/usr/bin/env python3
"""Checks a census's per-generation CSV (--per-generation) against the model.

konvergenz_pruefen.py CSV FROM TO [PARAMETERS]  runs the model for the seeds
FROM to TO with the parameters (as modell.py takes them) and compares every
row: the runs leading with exactly 0, the median |result| of the leading rows
(the mean of the middle two for an even count) and the mean number of
distinct individuals, exactly as doubles; and the run count and the
parameter columns.
"""

import sys

import modell


def main():
    p, rest = modell.parameter_lesen(sys.argv[2:])
    von, bis = int(rest[0]), int(rest[1])
    laeufe = bis - von + 1
    fuehrend = []
    verschieden = []
    for saat in range(von, bis + 1):
        staende = modell.laufen(saat, p)[1]
        # A run its stop rule ended counts with its last population after.
        staende += staende[-1:] * (p["generations"] + 1 - len(staende))
        felder = [stand.split(",") for stand in staende]
        fuehrend.append([abs(float(f[5])) for f in felder])
        verschieden.append([int(f[8]) for f in felder])
    parameterspalten = modell.parameterspalten(p)
    zeilen = open(sys.argv[1], encoding="ascii").read().split("\n")
    if zeilen[0] != "generation,runs_at_zero,median_abs,mean_distinct,runs," + ",".join(modell.PARAMETER_SPALTEN) \
            or zeilen[-1] != "":
        sys.exit("not the header of a per-generation census file, or no LF at the end")
    zeilen = zeilen[1:-1]
    if len(zeilen) != p["generations"] + 1:
        sys.exit("%d rows for %d generations" % (len(zeilen), p["generations"] + 1))
    for g, zeile in enumerate(zeilen):
        werte = sorted(lauf[g] for lauf in fuehrend)
        mitte = laeufe // 2
        median = werte[mitte] if laeufe % 2 else (werte[mitte - 1] + werte[mitte]) / 2
        soll = [str(g), str(sum(1 for w in werte if w == 0.0)), median,
                sum(lauf[g] for lauf in verschieden) / laeufe, str(laeufe)] + parameterspalten
        ist = zeile.split(",")
        gleich = len(ist) == len(soll) and ist[:2] == soll[:2] and float(ist[2]) == soll[2] and \
            float(ist[3]) == soll[3] and ist[4:] == soll[4:]
        if not gleich:
            sys.exit("generation %d: %s where the model has %s" % (g, zeile, soll))
    print("%d generations as the model has them" % len(zeilen))


main()
