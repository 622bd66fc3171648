#!/usr/bin/env bash
# The plot script on fresh CSV files of every kind (one run, a census's
# convergence, a sweep): an SVG that an XML parser takes, with its title and
# curves, exact zeros drawn on a line of their own; the same from where
# `cmake --install` puts it; and the refusals, with nothing half-written left.
set -uo pipefail

gensuche=$(realpath "$1")
quelle=$(realpath "$2")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3 gnuplot cmake
cd "$arbeit" || exit 1

# Installed as cmake --install installs it: the script in bin, its gnuplot
# files in share/gensuche.
cmake --install "$(dirname "$gensuche")" --prefix "$arbeit/prefix" > /dev/null || scheitern "cmake --install failed"
for plot in "$hier/../../scripts/gensuche-plot" "$arbeit/prefix/bin/gensuche-plot"; do
  rm -f ./*.svg
  # Seed 536 ends with a best result of exactly 0 for its last 50
  # generations; seed 4711 never reaches 0.
  "$gensuche" --seed=536 --csv=536.csv < /dev/null > /dev/null 2>&1
  "$gensuche" --seed=4711 --csv=4711.csv < /dev/null > /dev/null 2>&1
  "$gensuche" --all-seeds --seeds=0-999 --per-generation=zensus.csv > /dev/null
  "$gensuche" --sweep=mutations:0:20:10 --seeds=0-499 --csv=sweep.csv > /dev/null
  # CSV # SVG # words the plot must show # whether it marks a best result of exactly 0 (- where it has no such mark)
  while IFS='#' read -r csv svg worte null; do
    if ! "$plot" "$csv" "$svg" 2> fehler; then
      scheitern "$plot $csv: $(cat fehler)"
      continue
    fi
    [ ! -s fehler ] || scheitern "$plot $csv says: $(cat fehler)"
    python3 - "$svg" "$worte" "$null" << 'PY' || scheitern "$plot $csv: not the expected SVG"
import sys
import xml.etree.ElementTree as ET
wurzel = ET.parse(sys.argv[1]).getroot()
assert wurzel.tag.endswith("svg"), wurzel.tag
texte = " ".join(t.strip() for t in wurzel.itertext())
for wort in sys.argv[2].split(";"):
    assert wort in texte, "no '%s' in the plot" % wort
if sys.argv[3] != "-":
    assert ("best result exactly 0" in texte) == (sys.argv[3] == "ja"), "zeros drawn where there are none, or not drawn"
assert len(wurzel.findall(".//{http://www.w3.org/2000/svg}path")) >= 2, "no curves"
PY
  done << 'FAELLE'
536.csv#bild 536.svg#seed 536;best |result|;median |result|#ja
4711.csv#bild 4711.svg#seed 4711;best |result|#nein
zensus.csv#zensus.svg#1000 runs;population 150, pairs 13, mutations 5;runs at exactly 0#-
sweep.csv#sweep.svg#500 runs for each value of mutations;end at exactly 0;median final |result|#-
FAELLE
done

# Refusals: a usage line, or one line naming what is wrong; no SVG, no rest.
plot="$hier/../../scripts/gensuche-plot"
rm -f ./*.svg
status=0
"$plot" 536.csv 2> fehler || status=$?
[ "$status" -eq 2 ] && grep -q '^usage: gensuche-plot CSV SVG$' fehler || scheitern "one argument: status $status, $(cat fehler)"
printf 'seed,x0,x1,x2,x3,result\n1,2,3,4,5,6\n' > alt.csv
printf 'generation,runs_at_zero,median_abs,mean_distinct,runs,population,generations,pairs,mutations,elite,selection,crossover,mutation_rate,stop\n' > leer.csv
head -n 1 536.csv > ohne.csv
echo '0,"; system(""touch boese""); ",1,2,3,4,5,6,7,8,9,10,11,12,13' >> ohne.csv
for eingabe in alt.csv fehlt.csv leer.csv ohne.csv .; do
  status=0
  "$plot" "$eingabe" bild.svg 2> fehler || status=$?
  [ "$status" -eq 1 ] && grep -q "^gensuche-plot: .*$eingabe" fehler || scheitern "$eingabe: status $status, $(cat fehler)"
done
[ ! -e boese ] || scheitern "a CSV field reached gnuplot as code"
[ -z "$(ls -A | grep -v -x -e '.*\.csv' -e fehler -e prefix)" ] || scheitern "files left: $(ls -A)"

[ "$fehler" -eq 0 ] && echo "plot end to end: all checks passed"
exit "$fehler"
