#!/usr/bin/env bash
# The plot script on fresh CSV files: an SVG that an XML parser takes, titled
# with the seed, with exact zeros drawn on a line of their own; and the
# refusals, with nothing half-written left behind.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
plot=$(realpath "$hier/../../scripts/plot-history")
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3 gnuplot
cd "$arbeit" || exit 1

# Seed 536 ends with a best result of exactly 0 for its last 50 generations;
# seed 4711 never reaches 0.
for saat in 536 4711; do
  "$gensuche" --seed=$saat --csv=lauf.csv < /dev/null > /dev/null || scheitern "seed $saat: no CSV"
  if ! "$plot" lauf.csv "bild $saat.svg" 2> fehler; then
    scheitern "seed $saat: plot-history failed: $(cat fehler)"
    continue
  fi
  [ ! -s fehler ] || scheitern "seed $saat: plot-history says: $(cat fehler)"
  python3 - "bild $saat.svg" "$saat" <<'PY' || scheitern "seed $saat: not the expected SVG"
import sys
import xml.etree.ElementTree as ET
wurzel = ET.parse(sys.argv[1]).getroot()
assert wurzel.tag.endswith("svg"), wurzel.tag
texte = " ".join(t.strip() for t in wurzel.itertext())
assert "seed %s" % sys.argv[2] in texte, "no title with the seed"
assert ("exactly 0" in texte) == (sys.argv[2] == "536"), "zeros drawn where there are none, or not drawn"
assert len(wurzel.findall(".//{http://www.w3.org/2000/svg}path")) >= 2, "no curves"
PY
done

# Refusals: a usage line, or one line naming what is wrong; no SVG, no rest.
rm -f ./*.svg
status=0
"$plot" lauf.csv 2> fehler || status=$?
[ "$status" -eq 2 ] && grep -q '^usage: plot-history CSV SVG$' fehler || scheitern "one argument: status $status, $(cat fehler)"
printf 'seed,x0,x1,x2,x3,result\n1,2,3,4,5,6\n' > zensus.csv
for eingabe in zensus.csv fehlt.csv; do
  status=0
  "$plot" "$eingabe" bild.svg 2> fehler || status=$?
  [ "$status" -eq 1 ] && grep -q "^plot-history: .*$eingabe" fehler || scheitern "$eingabe: status $status, $(cat fehler)"
done
[ -z "$(ls -A | grep -v -x -e lauf.csv -e zensus.csv -e fehler)" ] || scheitern "files left: $(ls -A)"

[ "$fehler" -eq 0 ] && echo "plot end to end: all checks passed"
exit "$fehler"
