#!/usr/bin/env bash
# Censuses and sweeps cut short and resumed: by SIGINT, SIGTERM and SIGKILL,
# one after another on different numbers of threads, each time continued
# with --resume from the journal beside the CSV, and in the end the CSV, the
# per-generation file and the summary byte for byte those of the census run
# in one go. What a cut leaves (the journal, a summary marked as partial, no
# CSV), what the next run takes from it, and the journals that are refused
# and left as they are. The journal is read here by a reader of its own,
# with Python's CRC-32.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3
cd "$arbeit" || exit 1
dateien() { ls -A | tr '\n' ' '; }

# unterbrechen SIGNAL RUNS JOURNAL ARGS...: runs gensuche ARGS (standard
# output to aus, standard error to err) until its journal holds RUNS runs,
# sends SIGNAL, and prints the status and the runs the journal held just
# before the signal.
cat > unterbrechen.py << 'PY'
import os, signal, struct, subprocess, sys, time, zlib

def laeufe(pfad):
    try:
        daten = open(pfad, "rb").read()
    except FileNotFoundError:
        return 0
    kopf = b"gensuche journal 1\n"
    if not daten.startswith(kopf):
        return 0
    stelle, saetze = len(kopf), 0
    while stelle + 8 <= len(daten):
        (laenge,) = struct.unpack_from("<I", daten, stelle)
        if laenge == 0 or stelle + 8 + laenge > len(daten):
            break
        (crc,) = struct.unpack_from("<I", daten, stelle + 4 + laenge)
        if crc != zlib.crc32(daten[stelle:stelle + 4 + laenge]):
            break
        saetze += 1
        stelle += 8 + laenge
    return max(saetze - 1, 0)

name, ziel, journal = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open("aus", "wb") as aus, open("err", "wb") as err:
    prozess = subprocess.Popen(sys.argv[4:], stdin=subprocess.DEVNULL, stdout=aus, stderr=err,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    while prozess.poll() is None and laeufe(journal) < ziel:
        time.sleep(0.002)
    if prozess.poll() is not None:
        sys.exit("ended before its journal held %d runs" % ziel)
    gezaehlt = laeufe(journal)
    prozess.send_signal(getattr(signal, "SIG" + name))
    status = prozess.wait()
print(128 - status if status < 0 else status, gezaehlt)
PY
unterbrechen() {
  local ergebnis
  ergebnis=$(python3 "$arbeit/unterbrechen.py" "$1" "$2" "$3" "$gensuche" "${@:4}") || { scheitern "SIG$1: $ergebnis"; return 1; }
  read -r status gezaehlt <<< "$ergebnis"
}
# The runs a resumed census says it took from its journal.
genommen() { sed -n 's/^gensuche: resuming from [^:]*: \([0-9]*\) of [0-9]* runs done before$/\1/p' err; }
# The runs a census cut short says it had done.
geschafft() { sed -n 's/^PARTIAL: cut short with \([0-9]*\) of [0-9]* runs done.*/\1/p' aus; }

# ---- A census with its convergence, cut three times, resumed each time.
einstellung=(--all-seeds --seeds=0-999 --population=100 --pairs=10 --mutations=4 --generations=1000)
"$gensuche" "${einstellung[@]}" --jobs=1 --csv=soll.csv --per-generation=soll-g.csv > soll.txt ||
  scheitern "the census in one go: status $?"
mkdir zensus
cd zensus || exit 1
ausgaben=(--csv=z.csv --per-generation=g.csv --resume)
vorher=0
# signal | runs in the journal before it | threads
while IFS='|' read -r signal ab jobs; do
  fall="SIG$signal with $ab runs in the journal, on $jobs threads"
  unterbrechen "$signal" "$ab" z.csv.journal "${einstellung[@]}" "${ausgaben[@]}" --jobs="$jobs" || continue
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || scheitern "$fall: status $status"
  [ "$(genommen)" = "$( ((vorher > 0)) && echo "$vorher")" ] || scheitern "$fall: took '$(genommen)' runs, not $vorher"
  # SIGKILL leaves the temporary files too; the next run removes them.
  [ "$(dateien | sed -E 's/\.[gz]\.csv\.gensuche-[0-9]+\.tmp //g')" = "aus err z.csv.journal " ] ||
    scheitern "$fall: files left: $(dateien)"
  if [ "$signal" = KILL ]; then
    [ ! -s aus ] || scheitern "$fall: wrote $(head -c 100 aus)"
    vorher=$gezaehlt
  else
    # The summary of the runs done, marked, with the seeds not run; every
    # run it counts is in the journal.
    head -n 1 aus | grep -qE '^PARTIAL: cut short with [0-9]+ of 1000 runs done \(seeds 0 to 999\); the figures are of those alone$' &&
      sed -n 2p aus | grep -qE '^seeds not run: [0-9]' && grep -q '^runs that end with a result of exactly 0' aus ||
      scheitern "$fall: no partial summary: $(head -n 3 aus)"
    (($(geschafft) >= gezaehlt)) || scheitern "$fall: the summary has $(geschafft) runs, the journal had $gezaehlt"
    vorher=$(geschafft)
  fi
done << 'FAELLE'
INT|150|2
TERM|450|3
KILL|700|1
FAELLE
fall="resumed to the end"
"$gensuche" "${einstellung[@]}" "${ausgaben[@]}" --jobs=2 > aus 2> err || scheitern "$fall: status $?"
# After SIGKILL at most the runs under way are lost.
(($(genommen) >= vorher)) || scheitern "$fall: took $(genommen) runs, the journal held $vorher"
cmp -s ../soll.csv z.csv && cmp -s ../soll-g.csv g.csv && cmp -s ../soll.txt aus ||
  scheitern "$fall: not the census in one go"
[ "$(dateien)" = "aus err g.csv z.csv " ] || scheitern "$fall: files left: $(dateien)"
cd .. || exit 1

# ---- Journals that are refused, in one line with status 1, and left as
# they are; one whose last record a crash cut off is taken without it.
mkdir abgelehnt
cd abgelehnt || exit 1
fall="refused"
unterbrechen TERM 250 z.csv.journal "${einstellung[@]}" "${ausgaben[@]}" --jobs=2
cp z.csv.journal ../journal
nicht="gensuche: cannot resume from z.csv.journal: it is"
python3 -c 'import sys; d = bytearray(open(sys.argv[1], "rb").read()); d[len(d) // 2] ^= 1; open(sys.argv[2], "wb").write(d)' \
  ../journal ../beschaedigt
# journal | options | message
while IFS='|' read -r journal optionen meldung; do
  read -ra o <<< "$optionen"
  cp "../$journal" z.csv.journal
  status=0
  "$gensuche" "${einstellung[@]}" "${o[@]}" < /dev/null > aus 2> err || status=$?
  [ "$status" = 1 ] && [[ $(cat err) =~ ^$meldung$ ]] || scheitern "$optionen: status $status, '$(cat err)'"
  [ ! -s aus ] && [ "$(dateien)" = "aus err z.csv.journal " ] || scheitern "$optionen: wrote $(head -c 100 aus) $(dateien)"
  cmp -s "../$journal" z.csv.journal || scheitern "$optionen: the journal changed"
done << FAELLE
journal|--csv=z.csv --per-generation=g.csv|gensuche: z.csv.journal holds the runs of a census cut short: --resume continues it; remove it to start afresh
journal|--csv=z.csv --per-generation=g.csv --resume --generations=999|$nicht the journal of another census \(setting population=100,generations=1000,pairs=10,mutations=4,elite=0,selection=top,crossover=one-point,mutation_rate=0,stop=none there, setting population=100,generations=999,pairs=10,mutations=4,elite=0,selection=top,crossover=one-point,mutation_rate=0,stop=none here\)
journal|--csv=z.csv --resume|$nicht the journal of another census \(per-generation yes there, per-generation no here\)
journal|--csv=z.csv --per-generation=g.csv --resume --seeds=0-998|$nicht the journal of another census \(seeds 0-999 there, seeds 0-998 here\)
beschaedigt|--csv=z.csv --per-generation=g.csv --resume|$nicht damaged at byte [0-9]+
FAELLE
# What a crash leaves of the last record.
head -c -7 ../journal > z.csv.journal
"$gensuche" "${einstellung[@]}" "${ausgaben[@]}" --jobs=2 > aus 2> err || scheitern "a torn last record: status $?"
cmp -s ../soll.csv z.csv && cmp -s ../soll-g.csv g.csv && cmp -s ../soll.txt aus ||
  scheitern "a torn last record: not the census in one go"
# Another census writes the journal: refused while it does.
rm -f ./*
"$gensuche" --all-seeds --seeds=0-9 --generations=1000000 --csv=z.csv < /dev/null > /dev/null 2>&1 &
pid=$!
grenze=$((SECONDS + 30))
until [ -e z.csv.journal ] || ((SECONDS > grenze)); do sleep 0.01; done
status=0
"$gensuche" --all-seeds --seeds=0-9 --generations=1000000 --csv=z.csv --resume < /dev/null > aus 2> err || status=$?
[ "$status" = 1 ] && [ "$(cat err)" = "gensuche: cannot resume from z.csv.journal: another gensuche is writing it" ] ||
  scheitern "a journal in use: status $status, '$(cat err)'"
kill -TERM "$pid"
wait "$pid"
# Without a file to keep it beside there is no journal: --resume is
# refused as a wrong command line.
for optionen in "" "--csv=-" "--csv=/dev/null --per-generation=/dev/stdout"; do
  read -ra o <<< "$optionen"
  status=0
  "$gensuche" --all-seeds --seeds=0-9 "${o[@]}" --resume < /dev/null > aus 2> err || status=$?
  [ "$status" = 2 ] &&
    [ "$(cat err)" = "gensuche: --resume continues the journal kept beside the --csv file; give --csv=FILE; try 'gensuche --help'" ] ||
    scheitern "--resume $optionen: status $status, '$(cat err)'"
done
cd .. || exit 1

# ---- A sweep, cut twice and resumed.
mkdir sweep
cd sweep || exit 1
sweep=(--sweep=mutations:2:6:2 --seeds=0-399 --population=100 --pairs=10 --generations=1000)
"$gensuche" "${sweep[@]}" --jobs=1 --csv=../soll-sweep.csv > ../soll-sweep.txt || scheitern "the sweep in one go: status $?"
fall="a sweep cut by SIGTERM"
if unterbrechen TERM 500 s.csv.journal "${sweep[@]}" --csv=s.csv --resume --jobs=2; then
  [ "$status" = 143 ] || scheitern "$fall: status $status"
  grep -qE '^PARTIAL: cut short in the census of mutations (4 with [0-9]+ of 400 runs done \(seeds not run: [0-9].*\); 1 census after it not begun|6 with .*\))$' aus ||
    scheitern "$fall: no partial line: $(tail -n 2 aus)"
  head -n 5 aus | cmp -s - <(head -n 5 ../soll-sweep.txt) || scheitern "$fall: not the sweep's head and first value"
fi
fall="a sweep cut by SIGKILL"
unterbrechen KILL 900 s.csv.journal "${sweep[@]}" --csv=s.csv --resume --jobs=1 && { [ "$status" = 137 ] || scheitern "$fall: status $status"; }
"$gensuche" "${sweep[@]}" --csv=s.csv --resume --jobs=3 > aus 2> err || scheitern "the sweep resumed: status $?"
(($(genommen) >= gezaehlt)) || scheitern "the sweep resumed: took $(genommen) runs, the journal held $gezaehlt"
cmp -s ../soll-sweep.csv s.csv && cmp -s ../soll-sweep.txt aus || scheitern "the sweep resumed: not the sweep in one go"
[ "$(dateien)" = "aus err s.csv " ] || scheitern "the sweep resumed: files left: $(dateien)"

[ "$fehler" -eq 0 ] && echo "journal end to end: all checks passed"
exit "$fehler"
