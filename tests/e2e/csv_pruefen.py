#!/usr/bin/env python3
"""Checks a CSV file of gensuche against the rows the model gives.

csv_pruefen.py CSV MODEL  compares row for row: integers exactly, and every
real as the value it reads back as: results and the largest magnitude as
singles, the median as a double. A single must also be written as the
shortest text that reads back as it. Every line must end in LF alone, the
header first.
"""

import struct
import sys

from modell import PARAMETER_SPALTEN

PARAMETER = ",".join(PARAMETER_SPALTEN)
# The parameter columns: whole numbers, then texts compared as they stand.
PARAMETERARTEN = "i" * 5 + "t" * 4
# The kinds of the columns: i a whole number, f a single, d a double, t a text
# compared as it stands (empty where the file has nothing to say).
KOEPFE = {
    "generation,x0,x1,x2,x3,result,median_abs,worst_abs,distinct,seed," + PARAMETER: "iiiiifdfii" + PARAMETERARTEN,
    "seed,x0,x1,x2,x3,result,best_abs,best_generation,generations_run," + PARAMETER: "iiiiiffii" + PARAMETERARTEN,
    "generation,rank,x0,x1,x2,x3,result,origin,seed," + PARAMETER: "iiiiiifti" + PARAMETERARTEN,
    "id,generation,x0,x1,x2,x3,result,parent_a,parent_b,cut,gene_changes,seed," + PARAMETER:
        "iiiiiiftttti" + PARAMETERARTEN,
}


def single(text):
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def kuerzeste(wert):
    """The shortest texts of a single, in the two notations a reader takes."""
    for stellen in range(1, 10):
        for text in ("%.*g" % (stellen, wert), "%.*e" % (stellen - 1, wert)):
            if single(text) == wert:
                return len(text)
    raise ValueError(wert)


def main():
    roh = open(sys.argv[1], "rb").read().decode("ascii")
    if not roh.endswith("\n") or "\r" in roh:
        sys.exit("lines must end in LF alone")
    zeilen = roh[:-1].split("\n")
    modell = open(sys.argv[2]).read().split("\n")[:-1] if len(sys.argv) > 2 else None
    kopf = zeilen[0]
    if kopf not in KOEPFE:
        sys.exit("unknown header: " + kopf)
    arten = KOEPFE[kopf]
    if modell is not None and len(zeilen) - 1 != len(modell):
        sys.exit("%d rows, the model has %d" % (len(zeilen) - 1, len(modell)))
    for nummer, zeile in enumerate(zeilen[1:]):
        felder = zeile.split(",")
        soll = modell[nummer].split(",") if modell is not None else felder
        if len(felder) != len(arten):
            sys.exit("row %d: %d fields" % (nummer, len(felder)))
        for art, text, erwartet in zip(arten, felder, soll):
            if art == "i":
                gleich = int(text) == int(erwartet)
            elif art == "t":
                gleich = text == erwartet
            elif art == "f":
                wert = single(text)
                gleich = wert == single(erwartet)
                if len(text.lstrip("-")) > kuerzeste(abs(wert)):
                    sys.exit("row %d: %s is not the shortest form" % (nummer, text))
            else:
                gleich = float(text) == float(erwartet)
            if not gleich:
                sys.exit("row %d: %s where the model has %s" % (nummer, text, erwartet))
    print("%d rows as the model has them" % (len(zeilen) - 1))


main()
