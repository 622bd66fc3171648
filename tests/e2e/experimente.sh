#!/usr/bin/env bash
# Experiments over every run: a census split into shards by GNU parallel and
# put together by --summarize is the census itself, byte for byte; files that
# do not belong together or are damaged are refused with the file and line;
# every row of a sweep is the census of its setting; the per-generation
# figures are the model's; and none of it depends on the number of threads.
set -uo pipefail

gensuche=$(realpath "$1")
read -ra emulator <<< "${GENSUCHE_EMULATOR:-}"
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3 parallel
cd "$arbeit" || exit 1
g() { "${emulator[@]}" "$gensuche" "$@"; }

# ---- Shards on GNU parallel, as on several machines, against the census.
g --all-seeds > direkt.txt || scheitern "the census: status $?"
export GENSUCHE="$gensuche"
parallel --halt now,fail=1 '$GENSUCHE --all-seeds --jobs=1 --seeds={} --csv=teil-{#}.csv > /dev/null' \
  ::: 0-9999 10000-29999 30000-30000 30001-65535 < /dev/null || scheitern "the shards under GNU parallel: status $?"
g --summarize teil-3.csv teil-1.csv teil-4.csv teil-2.csv > zusammen.txt || scheitern "--summarize: status $?"
cmp -s direkt.txt zusammen.txt || { scheitern "the shards' summary differs from the census"; diff direkt.txt zusammen.txt | head >&2; }
g --summarize --seeds=0-29999 teil-1.csv teil-2.csv > teil.txt || scheitern "--summarize --seeds: status $?"
g --all-seeds --seeds=0-29999 | cmp -s - teil.txt || scheitern "the summary of two shards differs from their census"

# ---- The README's GNU parallel form word for word, but on this machine
# (parallel's ":" for the hosts) and with a small setting; it ends with the
# census's summary, and its parts joined are the census's CSV.
mkdir readme readme/bin
printf '#!/bin/sh\nexec %s "%s" "$@"\n' "${emulator[*]}" "$gensuche" > readme/bin/gensuche
chmod +x readme/bin/gensuche
awk '/with GNU parallel on two hosts/ { suchen = 1 } suchen && /^```sh/ { lesen = 1; next } lesen && /^```/ { exit } lesen' \
  "$hier/../../README.md" > readme/parallel.sh
grep -q -- '-S host1,host2 ' readme/parallel.sh && grep -q -- ' -p 10000 -g 10000 ' readme/parallel.sh ||
  scheitern "the README's GNU parallel form has no hosts or no setting to replace: $(cat readme/parallel.sh)"
sed -i 's/-S host1,host2 /-S : /; s/ -p 10000 -g 10000 / -p 60 -g 30 /' readme/parallel.sh
g --all-seeds -p 60 -g 30 --csv=readme/direkt.csv > readme/direkt.txt
if (cd readme && PATH="$arbeit/readme/bin:$PATH" bash -e parallel.sh < /dev/null > aus.txt 2> fehler.txt); then
  tail -c "$(wc -c < readme/direkt.txt)" readme/aus.txt | cmp -s - readme/direkt.txt ||
    scheitern "the README's GNU parallel form does not end with the census's summary"
  { cat readme/teil-1.csv; tail -q -n +2 readme/teil-{2,3,4}.csv; } | cmp -s - readme/direkt.csv ||
    scheitern "the README's GNU parallel parts joined differ from the census's CSV"
  # With --seeds, as the README gives it, the summary has no note that the
  # files hold fewer seeds than a census.
  ! grep -q '^gensuche:' readme/fehler.txt || scheitern "the README's GNU parallel form: $(grep '^gensuche:' readme/fehler.txt)"
else
  scheitern "the README's GNU parallel form: status $?, $(grep -v 'return ignored' readme/fehler.txt)"
fi

# ---- Files that do not belong together or are damaged: one line naming the
# file (and the line where there is one), status 1, nothing on standard output.
g -p 20 --pairs=5 --all-seeds --seeds=5000-5009 --csv=anders.csv > /dev/null
head -c 2000 teil-1.csv > abgeschnitten.csv
sed 's/$/\r/' teil-3.csv > crlf.csv
{ echo 'seed,x0,x1,x2,x3,result'; sed 1d teil-3.csv | cut -d, -f1-6; } > alt.csv
{ head -n 3 teil-1.csv; echo 'Unsinn'; } > unsinn.csv
awk -F, 'BEGIN { OFS = "," } NR == 4 { $6 = "1.5" } { print }' teil-1.csv > falsch.csv
# files | the message, a regular expression
while IFS='|' read -r dateien meldung; do
  read -ra d <<< "$dateien"
  status=0
  g --summarize "${d[@]}" > aus 2> err || status=$?
  [ "$status" -eq 1 ] || scheitern "--summarize $dateien: status $status"
  [ ! -s aus ] || scheitern "--summarize $dateien: wrote a summary"
  [ "$(wc -l < err)" -eq 1 ] && grep -qE "^gensuche: $meldung" err ||
    scheitern "--summarize $dateien: '$(cat err)'"
done << 'FAELLE'
teil-1.csv teil-2.csv teil-4.csv|seeds missing: 30000$
teil-1.csv teil-4.csv|seeds missing: 10000-30000$
teil-1.csv teil-1.csv|teil-1.csv is named twice$
teil-1.csv ./teil-1.csv|./teil-1.csv is the same file as teil-1.csv$
--seeds=0-9999 teil-1.csv teil-2.csv|the files hold seeds 0-29999, beyond --seeds=0-9999$
teil-1.csv anders.csv|anders.csv: another setting than teil-1.csv
teil-3.csv abgeschnitten.csv|abgeschnitten.csv:[0-9]+: the last line is cut off
crlf.csv|crlf.csv:1: a line ends in CR LF
alt.csv|alt.csv:1: not the header of a census CSV file of this version
unsinn.csv|unsinn.csv:4: 1 fields where a row has 18
falsch.csv|falsch.csv:4: the result is not the one the genes give
fehlt.csv|cannot read fehlt.csv: No such file or directory
FAELLE
g --summarize --seeds=0-65535 teil-1.csv teil-2.csv > /dev/null 2> err
grep -qx 'gensuche: seeds missing: 30000-65535' err || scheitern "--summarize with --seeds: '$(cat err)'"
# Standard input as a file; without --seeds, a note that the files hold
# fewer seeds than a whole census.
g --summarize - teil-2.csv < teil-1.csv 2> err | cmp -s - teil.txt || scheitern "--summarize -: not the summary"
grep -qx 'gensuche: the files hold seeds 0-29999, not all of 0-65535; --seeds=FROM-TO says which seeds the census has' err ||
  scheitern "--summarize without --seeds: '$(cat err)'"
# A name from outside cannot steer the terminal: its control characters,
# the C1 ones too, are escaped in the message.
g --summarize $'ein\xc2\x9b2J\e[1m.csv' > /dev/null 2> err
[ "$(cat err)" = 'gensuche: cannot read ein\xc2\x9b2J\x1b[1m.csv: No such file or directory' ] ||
  scheitern "a file name with control characters: '$(cat err)'"
cp teil-2.csv ueberlappt.csv
g --summarize teil-2.csv teil-3.csv ueberlappt.csv > /dev/null 2> err
grep -qx 'gensuche: ueberlappt.csv: seed 10000 is in teil-2.csv as well' err || scheitern "overlap: '$(cat err)'"

# ---- A sweep: every row is the census of that setting run on its own.
g --sweep=mutations:0:20:10 --keep-best --seeds=0-1999 --jobs=2 --csv=sweep.csv > sweep.txt || scheitern "--sweep: status $?"
[ "$(head -n 1 sweep.csv)" = "population,generations,pairs,mutations,elite,selection,crossover,mutation_rate,stop,runs,zero_end,zero_nontrivial,zero_ever,median_abs" ] ||
  scheitern "the sweep's header: $(head -n 1 sweep.csv)"
for m in 0 10 20; do
  g --all-seeds --seeds=0-1999 --mutations=$m --keep-best --csv=einzeln.csv > /dev/null
  # The counts from the census's own rows: ends at 0, those not on the
  # trivial root, runs that were ever at 0, and the median final |result|.
  soll=$(python3 - einzeln.csv << 'PY'
import statistics, struct, sys
single = lambda text: struct.unpack("<f", struct.pack("<f", float(text)))[0]
zeilen = [z.split(",") for z in open(sys.argv[1]).read().split("\n")[1:-1]]
ende = [z for z in zeilen if float(z[5]) == 0]
print("150,100,13,%s,1,top,one-point,0,none,%d,%d,%d,%d,%r" % (zeilen[0][12], len(zeilen), len(ende),
      sum(1 for z in ende if not (z[2] == "0" and z[3] == "0")), sum(1 for z in zeilen if float(z[6]) == 0),
      statistics.median(abs(single(z[5])) for z in zeilen)))
PY
  )
  ist=$(grep "^150,100,13,$m,1," sweep.csv)
  python3 -c 'import sys; a, b = (s.split(",") for s in sys.argv[1:]); sys.exit(not (a[:13] == b[:13] and float(a[13]) == float(b[13])))' \
    "$ist" "$soll" || scheitern "sweep row for mutations $m: '$ist', its census: '$soll'"
  grep -qE "^ +$m +2000 " sweep.txt || scheitern "the sweep's table has no line for mutations $m"
done

# ---- A grid over a choice and a number: every row is the census of its
# cell run on its own, and the table names both values.
g --sweep=selection:top,tournament:3 --sweep=elite:0,2 --crossover=uniform --seeds=0-499 --csv=gitter.csv > gitter.txt ||
  scheitern "a grid: status $?"
[ "$(wc -l < gitter.csv)" -eq 5 ] || scheitern "a grid of 2 by 2: $(wc -l < gitter.csv) lines"
while IFS=, read -r _ _ _ _ elite auswahl _ _ _ laeufe null_ende _ null_jemals _; do
  g --all-seeds --seeds=0-499 --crossover=uniform --selection="$auswahl" --elite="$elite" > zelle.txt
  grep -q "exactly 0: $null_ende (" zelle.txt || scheitern "grid cell $auswahl, elite $elite: not its census's $null_ende"
  grep -qE "^ +$auswahl +$elite +$laeufe +$null_ende +[0-9]+ +$null_jemals " gitter.txt ||
    scheitern "the grid's table has no line for $auswahl, elite $elite"
done < <(sed 1d gitter.csv)

# ---- The census's convergence, against the model, on one thread and three.
parameter=(--population=12 --pairs=3 --generations=8 --mutations=4)
for j in 1 3; do
  g --all-seeds --seeds=100-123 "${parameter[@]}" --jobs=$j --per-generation=generationen-$j.csv \
    --csv=enden-$j.csv > zusammenfassung-$j.txt || scheitern "--per-generation -j $j: status $?"
done
(cd "$hier" && python3 konvergenz_pruefen.py "$arbeit/generationen-1.csv" 100 123 "${parameter[@]}") > /dev/null ||
  scheitern "the per-generation figures differ from the model"
for datei in generationen enden zusammenfassung; do
  cmp -s "$datei-1".* "$datei-3".* || scheitern "$datei differs between one thread and three"
done
# Runs that their stop rule ends early count with their last population in
# the generations after.
parameter=(--population=12 --pairs=3 --generations=30 --selection=tournament:2 --stop=stagnation:3)
g --all-seeds --seeds=200-215 "${parameter[@]}" --jobs=2 --per-generation=gestoppt.csv > /dev/null ||
  scheitern "--per-generation with a stop rule: status $?"
(cd "$hier" && python3 konvergenz_pruefen.py "$arbeit/gestoppt.csv" 200 215 "${parameter[@]}") > /dev/null ||
  scheitern "the per-generation figures of runs that stop early differ from the model"

[ "$fehler" -eq 0 ] && echo "experiments end to end: all checks passed"
exit "$fehler"
