#!/usr/bin/env bash
# --compare end to end: two censuses of the same seeds, whole and in shards,
# compared run for run; the counts and both p against an independent count
# of the CSV files and exact rational arithmetic (vorzeichentest.py); shards
# in any order and standard input give the same text as the whole files; and
# the files that do not make two settings of the same seeds are refused.
set -uo pipefail

gensuche=$(realpath "$1")
read -ra emulator <<< "${GENSUCHE_EMULATOR:-}"
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3
cd "$arbeit" || exit 1
g() { "${emulator[@]}" "$gensuche" "$@"; }

# A: the classic setting; B: the best kept; M: 20 mutation passes.
for fall in "a|" "b|--keep-best" "m|--mutations=20"; do
  IFS='|' read -r name parameter <<< "$fall"
  read -ra p <<< "$parameter"
  for teil in "|0-1999" "1|0-999" "2|1000-1999" "3|1500-1999"; do
    IFS='|' read -r nummer saaten <<< "$teil"
    g --all-seeds --seeds="$saaten" --jobs=2 "${p[@]}" --csv="$name$nummer.csv" > /dev/null ||
      scheitern "the census $name$nummer: status $?"
  done
done

# ---- The counts and p, from the two CSV files alone.
pruefen() {
  python3 - "$hier" "$@" << 'PY' || scheitern "--compare $2 $3 differs from the count of the files"
import re, struct, sys
sys.path.insert(0, sys.argv[1])
from vorzeichentest import drei_stellen, p_wert

ausgabe, datei_a, datei_b = sys.argv[2:]
single = lambda text: struct.unpack("<f", struct.pack("<f", float(text)))[0]
def zeilen(datei):
    return {int(z[0]): z for z in (l.split(",") for l in open(datei).read().split("\n")[1:-1])}
def einstellung(z):
    return "population %s, generations %s, pairs %s, mutations %s, keep-best %s" % (
        z[9], z[10], z[11], z[12], "on" if z[13] == "1" else "off")
a, b = zeilen(datei_a), zeilen(datei_b)
assert a.keys() == b.keys()
saaten = sorted(a)
zahl = dict.fromkeys(["B better", "B worse", "equal", "A and B", "A only", "B only", "neither"], 0)
for s in saaten:
    betrag_a, betrag_b = abs(single(a[s][5])), abs(single(b[s][5]))
    zahl["B better" if betrag_b < betrag_a else "B worse" if betrag_b > betrag_a else "equal"] += 1
    null_a, null_b = single(a[s][6]) == 0, single(b[s][6]) == 0
    zahl["A and B" if null_a and null_b else "A only" if null_a else "B only" if null_b else "neither"] += 1
n = len(saaten)
soll = ["%d runs, seeds %d to %d, each with two settings" % (n, saaten[0], saaten[-1]),
        "A: " + einstellung(a[saaten[0]]), "B: " + einstellung(b[saaten[0]])]
soll += ["  %-14s%6d  %8s" % (was, anzahl, "%.2f %%" % (100.0 * anzahl / n)) for was, anzahl in zahl.items()]
soll.append("sign test, better against worse: p = " + drei_stellen(p_wert(zahl["B better"], zahl["B worse"])))
soll.append("McNemar's exact test, A only against B only: p = " + drei_stellen(p_wert(zahl["A only"], zahl["B only"])))
ist = open(ausgabe).read().split("\n")
fehlt = [z for z in soll if z not in ist]
if fehlt:
    sys.exit("not in the output: %s" % fehlt)
PY
}
for paar in "a b" "b a" "m a" "m b"; do
  read -r x y <<< "$paar"
  g --compare "$x.csv" "$y.csv" > "$x$y.txt" 2> "$x$y.err" || scheitern "--compare $x.csv $y.csv: status $?"
  pruefen "$x$y.txt" "$x.csv" "$y.csv"
done
# The man page shows this very comparison.
python3 - "$hier/../../man/gensuche.1" ab.txt << 'PY' || scheitern "the man page's comparison is not the program's"
import re, sys
beispiel = re.search(r"\.EX\n(2000 runs.*?)\.EE\n", open(sys.argv[1]).read(), re.S).group(1)
sys.exit(beispiel.replace("\\-", "-") != open(sys.argv[2]).read())
PY
# Without --seeds, a note that the files hold fewer seeds than a census; with
# it, none.
grep -qx 'gensuche: the files hold seeds 0-1999, not all of 0-65535; --seeds=FROM-TO says which seeds the census has' ab.err ||
  scheitern "--compare without --seeds: '$(cat ab.err)'"
g --compare --seeds=0-1999 a.csv b.csv 2> err | cmp -s - ab.txt || scheitern "--compare --seeds: not the comparison"
[ ! -s err ] || scheitern "--compare --seeds: '$(cat err)'"
# Shards in any order, of both settings mixed, one on standard input: A is
# the setting of the first file named.
g --compare b2.csv a1.csv - a2.csv < b1.csv 2> /dev/null | cmp -s - ba.txt || scheitern "the shards' comparison differs"
g --compare a1.csv b.csv a2.csv 2> /dev/null | cmp -s - ab.txt || scheitern "the shards of A and the whole B differ"

# ---- Files that are not two settings of the same seeds, or damaged: one
# line, status 1, nothing on standard output.
{ head -n 40 b.csv; sed -n 41p b.csv | head -c 10; } > abgeschnitten.csv
# the files | the message, a regular expression
while IFS='|' read -r dateien meldung; do
  read -ra d <<< "$dateien"
  status=0
  g --compare "${d[@]}" > aus 2> err || status=$?
  [ "$status" -eq 1 ] || scheitern "--compare $dateien: status $status"
  [ ! -s aus ] || scheitern "--compare $dateien: wrote a comparison"
  [ "$(wc -l < err)" -eq 1 ] && grep -qE "^gensuche: $meldung" err || scheitern "--compare $dateien: '$(cat err)'"
done << 'FAELLE'
a.csv b1.csv|seed 1000 is in a.csv but in no file of the other setting$
b1.csv a.csv|seed 1000 is in a.csv but in no file of the other setting$
a1.csv b2.csv|seed 0 is in a1.csv but in no file of the other setting$
a.csv b.csv m.csv|m.csv: another setting than those of a.csv and b.csv$
a.csv b.csv m1.csv|m1.csv: another setting than those of a.csv and b.csv$
a.csv a1.csv b.csv|a1.csv: seed 0 is in a.csv as well$
a.csv b1.csv b3.csv b2.csv|b2.csv: seed 1500 is in b3.csv as well$
a.csv b.csv b.csv|b.csv is named twice$
a.csv b.csv ./a.csv|./a.csv is the same file as a.csv$
a1.csv a3.csv b1.csv b3.csv|seeds missing: 1000-1499$
--seeds=0-999 a.csv b.csv|the files hold seeds 0-1999, beyond --seeds=0-999$
--seeds=0-2999 a.csv b.csv|seeds missing: 2000-2999$
a.csv abgeschnitten.csv|abgeschnitten.csv:[0-9]+: the last line is cut off
a.csv fehlt.csv|cannot read fehlt.csv: No such file or directory$
FAELLE

# ---- Fewer than two settings is a bad command line: status 2, also for two
# copies of one census, whose seeds are all there twice.
cp a.csv kopie.csv
while IFS='|' read -r dateien meldung; do
  read -ra d <<< "$dateien"
  status=0
  g --compare "${d[@]}" > aus 2> err || status=$?
  [ "$status" -eq 2 ] && [ ! -s aus ] && grep -qxF "gensuche: $meldung; try 'gensuche --help'" err ||
    scheitern "--compare $dateien: status $status, '$(cat err)'"
done << 'FAELLE'
a.csv|--compare needs the census CSV files of two settings, one file or more of each
a1.csv a2.csv|--compare needs the census CSV files of two settings; these are all of one: population 150, generations 100, pairs 13, mutations 5, keep-best off
a.csv kopie.csv|--compare needs the census CSV files of two settings; these are all of one: population 150, generations 100, pairs 13, mutations 5, keep-best off
FAELLE

[ "$fehler" -eq 0 ] && echo "comparison end to end: all checks passed"
exit "$fehler"
