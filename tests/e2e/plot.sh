#!/usr/bin/env bash
# The plot script on fresh CSV files of every kind (one run, a census, a
# census's convergence, a sweep of numbers, of choices and a grid of two, a
# population, a lineage): an SVG that an XML parser takes, with a title that
# names the setting and the seeds, its curves, cells or nodes, exact zeros
# drawn below a break; the same from where `cmake --install` puts it; and the
# refusals, with nothing half-written left.
set -uo pipefail

gensuche=$(realpath "$1")
quelle=$(realpath "$2")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3 gnuplot dot cmake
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
  "$gensuche" --all-seeds --seeds=100-399 --keep-best --csv=ende.csv > ende.txt
  "$gensuche" --sweep=selection:top,tournament:3,roulette --seeds=0-99 -g 30 --csv=wahl.csv > /dev/null
  "$gensuche" --sweep=mutations:0:10:5 --sweep=crossover:one-point,uniform --seeds=0-49 -g 20 --csv=gitter.csv > /dev/null
  "$gensuche" --seed=536 -g 60 --elite=3 --population-csv=population.csv --lineage=abstammung.csv < /dev/null > /dev/null 2>&1
  "$gensuche" --seed=7 -p 20 --pairs=5 -g 15 --crossover=two-point --lineage=zwei.csv < /dev/null > /dev/null 2>&1
  bester=$(tail -n 1 abstammung.csv | cut -d, -f1)
  # CSV # SVG # words the picture must show # whether it marks a result of exactly 0 (- where it has no such mark)
  while IFS='#' read -r csv svg worte null; do
    if ! "$plot" "$csv" "$svg" 2> fehler; then
      scheitern "$plot $csv: $(cat fehler)"
      continue
    fi
    [ ! -s fehler ] || scheitern "$plot $csv says: $(cat fehler)"
    python3 - "$svg" "$worte" "$null" "$bester" << 'PY' || scheitern "$plot $csv: not the expected SVG"
import sys
import xml.etree.ElementTree as ET
wurzel = ET.parse(sys.argv[1]).getroot()
assert wurzel.tag.endswith("svg"), wurzel.tag
texte = " ".join(t.strip() for t in wurzel.itertext())
for wort in sys.argv[2].split(";"):
    assert wort.replace("BESTER", "#" + sys.argv[4]) in texte, "no '%s' in the plot" % wort
if sys.argv[3] != "-":
    assert ("best result exactly 0" in texte) == (sys.argv[3] == "ja"), "zeros drawn where there are none, or not drawn"
assert len(wurzel.findall(".//{http://www.w3.org/2000/svg}path")) >= 2, "no curves"
PY
  done << 'FAELLE'
536.csv#bild 536.svg#seed 536;population 150, generations 100, pairs 13, mutations 5, keep-best off;best |result|;median |result|;0;//#ja
4711.csv#bild 4711.svg#seed 4711;best |result|#nein
zensus.csv#zensus.svg#1000 runs;population 150, generations 100, pairs 13, mutations 5, keep-best off;runs at exactly 0;//#-
sweep.csv#sweep.svg#a census for each value of mutations;500 runs for each value, population 150, generations 100, pairs 13, keep-best off;end at exactly 0;median final |result|;//#-
ende.csv#ende.svg#a census of 300 runs, seeds 100 to 399;population 150, generations 100, pairs 13, mutations 5, keep-best on;exactly 0;[1e-01, 1e+00);//;how soon the runs reach their best#-
wahl.csv#wahl.svg#a census for each value of selection;100 runs for each value, population 150, generations 30, pairs 13, mutations 5, keep-best off;top;tournament:3;roulette#-
gitter.csv#gitter.svg#a census for each pair of mutations and crossover;50 runs for each cell, population 150, generations 20, pairs 13, keep-best off;one-point;uniform;0;//#-
population.csv#population.svg#seed 536;population 150, generations 60, pairs 13, mutations 5, elite 3;rank;generation;0;//#-
abstammung.csv#abstammung.svg#seed 536: the ancestry of the final best;population 150, generations 60, pairs 13, mutations 5, elite 3;BESTER, generation;first generation;the final best;a, cut#-
zwei.csv#zwei.svg#seed 7;population 20, generations 15, pairs 5, mutations 5, keep-best off, crossover two-point;a, cut#-
FAELLE
  # The census's decades are the summary's, decided on the stored single.
  python3 - ende.svg ende.txt << 'PY' || scheitern "$plot: the census's decades are not its summary's"
import re, sys
import xml.etree.ElementTree as ET
texte = [t.strip() for t in ET.parse(sys.argv[1]).getroot().itertext() if t.strip()]
for zeile in open(sys.argv[2]):
    treffer = re.match(r"^  (exactly 0|\[1e[-+]\d\d, 1e[-+]\d\d\)) +(\d+) ", zeile)
    if treffer:
        assert treffer.group(1) in texte, "no bar for %s" % treffer.group(1)
        assert treffer.group(2) in texte, "no bar of %s runs for %s" % (treffer.group(2), treffer.group(1))
PY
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
# A lineage line that would reach dot's labels as anything but numbers.
cp abstammung.csv fremd.csv
sed -n '$p' abstammung.csv | sed 's/^\([0-9]*\),[0-9]*,/\1,x"];y[label=",/' >> fremd.csv
for eingabe in alt.csv fehlt.csv leer.csv ohne.csv fremd.csv .; do
  status=0
  "$plot" "$eingabe" bild.svg 2> fehler || status=$?
  [ "$status" -eq 1 ] && grep -q "^gensuche-plot: .*$eingabe" fehler || scheitern "$eingabe: status $status, $(cat fehler)"
done
[ ! -e boese ] || scheitern "a CSV field reached gnuplot as code"
[ -z "$(ls -A | grep -v -x -e '.*\.csv' -e ende.txt -e fehler -e prefix)" ] || scheitern "files left: $(ls -A)"

[ "$fehler" -eq 0 ] && echo "plot end to end: all checks passed"
exit "$fehler"
