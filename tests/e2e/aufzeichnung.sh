#!/usr/bin/env bash
# What a run records: the per-generation CSV checked row by row against the
# independent model, the transcript unchanged by --csv and --delay, files that
# cannot be written, and the census of every seed with its CSV. The census in
# a terminal is zensus_terminal.sh's.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3
# The program writes its files in a directory of their own, where every
# file left over shows; the test keeps its own files one level up.
mkdir "$arbeit/ort"
cd "$arbeit/ort" || exit 1
dateien() { ls -A | tr '\n' ' '; }

# ---- The per-generation CSV and the transcript beside it.
for saat in 0 1 4711 65535; do
  python3 "$hier/modell.py" "$saat" > ../modell
  python3 "$hier/modell.py" --verlauf "$saat" > ../verlauf
  "$gensuche" --seed="$saat" --csv=lauf.csv < /dev/null > ../ausgabe 2> ../fehler || scheitern "--csv, seed $saat: status $?"
  cmp -s ../modell ../ausgabe || scheitern "--csv, seed $saat: the transcript changed"
  [ "$(cat ../fehler)" = "repeat this run: $gensuche --seed=$saat" ] || scheitern "--csv, seed $saat: $(cat ../fehler)"
  python3 "$hier/csv_pruefen.py" lauf.csv ../verlauf > /dev/null || scheitern "--csv, seed $saat: rows differ from the model"
  [ "$(dateien)" = "lauf.csv " ] || scheitern "--csv, seed $saat: files left: $(dateien)"
  rm -f lauf.csv
done

# A pause after each panel changes nothing of what is written.
"$gensuche" --seed=4711 --delay=2 --csv=lauf.csv < /dev/null > ../ausgabe || scheitern "--delay: status $?"
python3 "$hier/modell.py" 4711 | cmp -s - ../ausgabe || scheitern "--delay: the transcript changed"
python3 "$hier/csv_pruefen.py" lauf.csv <(python3 "$hier/modell.py" --verlauf 4711) > /dev/null ||
  scheitern "--delay: the CSV differs"
rm -f lauf.csv

# ---- Files that cannot be written: one line naming the file, status 1,
# nothing left behind.
schreibfehler() {
  local beschreibung=$1 meldung=$2 status=$3
  shift 3
  local ist=0
  "$@" < /dev/null > ../ausgabe 2> ../fehler || ist=$?
  [ "$ist" -eq "$status" ] || scheitern "$beschreibung: status $ist instead of $status"
  grep -qx -- "$meldung" ../fehler || scheitern "$beschreibung: message '$(cat ../fehler)'"
  [ -z "$(dateien)" ] || scheitern "$beschreibung: files left: $(dateien)"
}
schreibfehler "a full device" "gensuche: cannot write /dev/full: No space left on device" 1 \
  "$gensuche" --seed=1 --csv=/dev/full
schreibfehler "a missing directory" "gensuche: cannot create fehlt/lauf.csv: No such file or directory" 1 \
  "$gensuche" --seed=1 --csv=fehlt/lauf.csv
[ ! -s ../ausgabe ] || scheitern "a file that cannot be created still costs a run"
schreibfehler "a directory" "gensuche: cannot create ..: is a directory" 1 \
  "$gensuche" --all-seeds --csv=..

# ---- The census on one thread.
"$gensuche" --all-seeds --jobs=1 --csv=../eins.csv < /dev/null > ../eins.txt 2> ../fehler || scheitern "--all-seeds --jobs=1: status $?"
[ ! -s ../fehler ] || scheitern "--all-seeds writes to a standard error that is no terminal: $(head -c 200 ../fehler)"
python3 "$hier/csv_pruefen.py" ../eins.csv > /dev/null || scheitern "the census CSV is malformed"
[ "$(wc -l < ../eins.csv)" -eq 65537 ] || scheitern "the census CSV has $(wc -l < ../eins.csv) lines"
# Its rows are the ends of the single runs, as the model has them.
for saat in 0 1 4562 4711 65535; do
  sed -n "$((saat + 2))p" ../eins.csv > ../ist
  python3 "$hier/modell.py" --ende "$saat" > ../soll
  python3 "$hier/csv_pruefen.py" <(head -n 1 ../eins.csv; cat ../ist) ../soll > /dev/null ||
    scheitern "census row of seed $saat: '$(cat ../ist)', the model: '$(cat ../soll)'"
done
# The summary's counts add up to every run.
summe=$(awk '/^  (exactly 0|\[)/ { s += $(NF - 2) } END { print s }' ../eins.txt)
[ "$summe" = 65536 ] || scheitern "the decades add up to $summe"
grep -q '^runs that end with a result of exactly 0: [0-9]* (' ../eins.txt || scheitern "no count of exact zeros"

[ "$fehler" -eq 0 ] && echo "records end to end: all checks passed"
exit "$fehler"
