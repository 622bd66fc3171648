#!/usr/bin/env bash
# The algorithm's parameters, end to end against the independent model: for
# a table of settings, the edges among them, the whole transcript, every row
# of the per-generation CSV, every individual of the population CSV, the
# lineage of the final best and the census rows of a few seeds are what the
# model computes for that setting. Following the family tree changes nothing
# of the run.
set -uo pipefail

gensuche=$(realpath "$1")
read -ra emulator <<< "${GENSUCHE_EMULATOR:-}"
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3
cd "$arbeit" || exit 1

# seed | parameters | what the setting stands for | what its family tree
# must show besides (redraw: a mutation draws the value a gene has, which is
# no birth; mutated-child: the lineage has a child mutated in its birth
# generation)
while IFS='|' read -r saat parameter was zeigen; do
  read -ra p <<< "$parameter"
  "${emulator[@]}" "$gensuche" --seed="$saat" "${p[@]}" --csv=lauf.csv --population-csv=population.csv \
    --lineage=abstammung.csv < /dev/null > ist 2> fehler || { scheitern "$was: status $?: $(cat fehler)"; continue; }
  python3 "$hier/modell.py" "${p[@]}" "$saat" > soll
  cmp -s soll ist || { scheitern "$was: the transcript differs from the model"; diff soll ist | head -n 5 >&2; }
  python3 "$hier/modell.py" "${p[@]}" --verlauf "$saat" > verlauf
  python3 "$hier/csv_pruefen.py" lauf.csv verlauf > /dev/null || scheitern "$was: the CSV rows differ from the model"
  python3 "$hier/modell.py" "${p[@]}" --population "$saat" > population
  python3 "$hier/csv_pruefen.py" population.csv population > /dev/null ||
    scheitern "$was: the population CSV differs from the model"
  python3 "$hier/modell.py" "${p[@]}" --lineage "$saat" > abstammung
  python3 "$hier/csv_pruefen.py" abstammung.csv abstammung > /dev/null ||
    scheitern "$was: the lineage differs from the model: $(python3 "$hier/csv_pruefen.py" abstammung.csv abstammung)"
  # Rank 0 of each generation is that generation's row of --csv.
  [ "$(awk -F, 'NR > 1 && $2 == 0 { print $1","$3","$4","$5","$6","$7 }' population.csv)" = \
    "$(cut -d, -f1-6 lauf.csv | tail -n +2)" ] || scheitern "$was: rank 0 of the population is not the run's best"
  for merkmal in $zeigen; do
    case $merkmal in
      redraw) [ "$(python3 "$hier/modell.py" "${p[@]}" --redraws "$saat")" -gt 0 ] ;;
      mutated-child) awk -F, '$9 != "" && $11 != "" { n++ } END { exit n == 0 }' abstammung.csv ;;
    esac || scheitern "$was: the family tree shows no $merkmal"
  done
  # The line that repeats the run names the setting.
  [ "$(cat fehler)" = "repeat this run: $gensuche --seed=$saat${parameter:+ $parameter}" ] ||
    scheitern "$was: '$(cat fehler)'"
  "${emulator[@]}" "$gensuche" --all-seeds --seeds="$saat-$((saat + 2))" "${p[@]}" --csv=zensus.csv > /dev/null ||
    { scheitern "$was: the census failed"; continue; }
  for s in "$saat" $((saat + 1)) $((saat + 2)); do
    python3 "$hier/modell.py" "${p[@]}" --ende "$s"
  done > enden
  python3 "$hier/csv_pruefen.py" zensus.csv enden > /dev/null || scheitern "$was: the census rows differ from the model"
done << 'TABELLE'
4711||the classic setting
7|--population=4 --generations=30 --pairs=1 --mutations=3|population 4, pairs = population/4
11|--generations=20 --pairs=0|no crossover
3|--population=60 --generations=25 --pairs=15|pairs = population/4
5|--generations=20 --mutations=0|no mutation
9|--generations=0|the first generation alone
2|--population=5 --generations=30 --pairs=1 --mutations=6 --keep-best|the best kept where row 0 is drawn|mutated-child
9|--population=5 --generations=30 --pairs=1 --mutations=6 --keep-best|the best kept, a gene drawn twice as it was|redraw mutated-child
65533|--population=33 --generations=15 --pairs=8 --mutations=40 --keep-best|an odd population, many mutations
1|--population=300 --generations=10|a larger population
17|--generations=30 --selection=tournament:2|a tournament of two
23|--population=40 --generations=15 --pairs=10 --selection=tournament:16|a tournament of sixteen
29|--generations=20 --selection=roulette|the roulette
31|--population=37 --generations=20 --pairs=9 --selection=rank|by rank, an odd population
37|--generations=25 --crossover=two-point|two cut points
41|--generations=25 --selection=tournament:3 --crossover=uniform|uniform crossover after a tournament
43|--generations=20 --mutation-rate=0.05|mutation by a rate
47|--population=8 --generations=5 --pairs=2 --mutation-rate=1|every gene drawn anew
10|--population=8 --generations=5 --pairs=2 --mutation-rate=1|every gene drawn anew, one as it was|redraw mutated-child
53|--population=20 --generations=25 --pairs=5 --mutations=60 --elite=5|an elite of five
67|--population=10 --generations=10 --pairs=2 --elite=3 --mutation-rate=0.2|an elite under a rate
536|--generations=300 --stop=zero|ended at the first 0
61|--stop=stagnation:5|ended by stagnation
71|--population=12 --generations=40 --pairs=3 --mutations=8 --keep-best --selection=roulette --crossover=two-point --stop=stagnation:3|roulette, two cuts, the best kept, stagnation
TABELLE

# Keeping the best changes what mutation writes, never what it draws: with
# row 0 drawn in every generation the two runs part, yet each is the model's.
"${emulator[@]}" "$gensuche" --seed=2 --population=5 --pairs=1 --generations=30 --mutations=6 < /dev/null > ohne 2> /dev/null
"${emulator[@]}" "$gensuche" --seed=2 --population=5 --pairs=1 --generations=30 --mutations=6 --keep-best \
  < /dev/null > mit 2> /dev/null
cmp -s ohne mit && scheitern "--keep-best changed nothing where row 0 is drawn"

[ "$fehler" -eq 0 ] && echo "parameters end to end: all checks passed"
exit "$fehler"
