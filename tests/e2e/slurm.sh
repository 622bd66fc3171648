#!/usr/bin/env bash
# The README's Slurm job array, taken from it word for word and submitted to
# the cluster of one node that scripts/slurm-cluster starts (as root, before
# this script). A census split into four parts completes, one part requeued
# while it runs among them, and the parts put together are the census itself;
# a census whose one part needs more than its time limit is cut (TIMEOUT,
# the program ending by itself on TERM), and submitted again with the same
# command continues from its journal, to the census's CSV. Says what it does
# step by step.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig sbatch squeue scontrol sinfo scancel
cd "$arbeit" || exit 1

schritt() { printf '[%3d s] %s\n' "$SECONDS" "$*"; }
# A job's field as scontrol shows it, for one job or one task of an array.
feld() { scontrol -o show job "$1" 2> /dev/null | grep -o " $2=[^ ]*" | head -n 1 | cut -d= -f2; }
# Waits until a job or task has ended, at most $2 s, and gives its state.
ende() {
  local zustand
  for _ in $(seq "$2"); do
    zustand=$(feld "$1" JobState)
    case $zustand in
      PENDING | CONFIGURING | RUNNING | COMPLETING | REQUEUED | RESIZING | SUSPENDED | '') sleep 1 ;;
      *) echo "$zustand"; return ;;
    esac
  done
  echo "still $zustand after $2 s"
}
jobs_=()
nachher() { [ "${#jobs_[@]}" -eq 0 ] || scancel "${jobs_[@]}"; }
# sbatch in a folder of its own (where the job's files land); the job's id
# is in id, and noted to be cancelled at the end.
id=
einreichen() {
  local ordner=$1
  shift
  id=$(cd "$ordner" && sbatch --parsable "$@") || { scheitern "sbatch $*: status $?"; return 1; }
  jobs_+=("$id")
}

schritt "the cluster and the README's script"
knoten=$(sinfo -h -o '%D %t' 2> /dev/null)
[ -n "$knoten" ] || {
  scheitern "no Slurm cluster answers: start one with scripts/slurm-cluster start (as root)"
  exit 1
}
echo "         nodes: $knoten"
awk '/^or as a Slurm job array/ { suchen = 1 } suchen && /^```sh/ { lesen = 1; next } lesen && /^```/ { exit } lesen' \
  "$hier/../../README.md" > teile.sh
grep -q '^#SBATCH ' teile.sh || { scheitern "the README has no Slurm script: $(cat teile.sh)"; exit 1; }
sed 's/^/         | /' teile.sh
mkdir bin teile zeit
ln -s "$gensuche" bin/gensuche
# sbatch hands its environment to the job: this program is the job's gensuche.
export PATH="$arbeit/bin:$PATH"

# The census to be cut first, in one part for the whole of it, beside the
# other census: 65,536 runs of 3,500 generations take about 130 s on one
# processor of this machine when nothing else runs, and twice that when it
# is shared, while Slurm ends a job 60 to 90 s after it started with a limit
# of one minute (it looks every 30 s).
zeit_befehl=(--array=0 --cpus-per-task=1 ../teile.sh -p 100 -g 3500)
schritt "submitted with a time limit of one minute: sbatch --time=1 ${zeit_befehl[*]}"
einreichen zeit --time=1 "${zeit_befehl[@]}" || exit 1
zeit=$id

teile_befehl=(--array=0-3 --cpus-per-task=1 --open-mode=append ../teile.sh -p 100 -g 500)
schritt "submitted a census in four parts: sbatch ${teile_befehl[*]}"
einreichen teile "${teile_befehl[@]}" || exit 1
teile=$id

schritt "waiting for part 1 to run, to requeue it"
for _ in $(seq 600); do
  [ "$(feld "${teile}_1" JobState)" = RUNNING ] && break
  sleep 0.2
done
if [ "$(feld "${teile}_1" JobState)" = RUNNING ]; then
  scontrol requeue "${teile}_1" || scheitern "scontrol requeue ${teile}_1: status $?"
  schritt "requeued ${teile}_1 while it ran"
else
  scheitern "part 1 did not run within 120 s: $(feld "${teile}_1" JobState) ($(feld "${teile}_1" Reason))"
fi

schritt "waiting for the four parts"
for i in 0 1 2 3; do
  zustand=$(ende "${teile}_$i" 300)
  code=$(feld "${teile}_$i" ExitCode)
  echo "         part $i: $zustand, exit code $code, restarts $(feld "${teile}_$i" Restarts)"
  [ "$zustand" = COMPLETED ] && [ "$code" = 0:0 ] || {
    scheitern "part $i ended $zustand with $code"
    cat "teile/slurm-${teile}_$i.out" >&2
  }
done
[ "$(feld "${teile}_1" Restarts)" = 1 ] || scheitern "part 1 was not run again after its requeue"
grep -q 'DUE TO JOB REQUEUE' "teile/slurm-${teile}_1.out" ||
  scheitern "Slurm did not cut part 1 for its requeue: $(cat "teile/slurm-${teile}_1.out")"

schritt "the census itself, and the parts put together: gensuche --summarize --seeds=0-65535 teil-*.csv"
gensuche --all-seeds -p 100 -g 500 --csv=direkt.csv > direkt.txt || scheitern "the census: status $?"
(cd teile && gensuche --summarize --seeds=0-65535 teil-*.csv) > zusammen.txt ||
  scheitern "--summarize of the parts: status $?"
cmp -s direkt.txt zusammen.txt || {
  scheitern "the parts' summary differs from the census's"
  diff direkt.txt zusammen.txt | head -n 20 >&2
}
{ cat teile/teil-0.csv; tail -q -n +2 teile/teil-{1,2,3}.csv; } | cmp -s - direkt.csv ||
  scheitern "the parts joined differ from the census's CSV"

schritt "waiting for the time limit to cut ${zeit}_0"
zustand=$(ende "${zeit}_0" 300)
code=$(feld "${zeit}_0" ExitCode)
echo "         ${zeit}_0: $zustand after $(feld "${zeit}_0" RunTime), exit code $code"
[ "$zustand" = TIMEOUT ] || scheitern "the part with a time limit ended $zustand, not TIMEOUT"
# Slurm sends TERM, and the program ends by itself: with status 143, or by
# TERM once its journal is safe. Killed after Slurm's wait it would be 0:9,
# and 0:0 is a part that ended before the limit was enforced.
case $code in
  143:0 | 0:15) ;;
  *) scheitern "the cut part ended with exit code $code, not by TERM" ;;
esac
[ ! -e zeit/teil-0.csv ] || scheitern "the cut part left a CSV file"
journal=$(find zeit -mindepth 1 -maxdepth 1 ! -name 'slurm-*.out' -printf '%f ')
[ -n "$journal" ] || scheitern "the cut part left no journal beside its CSV"
echo "         beside its CSV: $journal"

# The same command without the limit, and the same census uninterrupted on
# the other processor at the same time: continuing, the part has at least
# the minute it ran before less to do, while afresh it would take as long.
schritt "submitted again without the limit: sbatch ${zeit_befehl[*]}; beside it the census uninterrupted"
einreichen zeit "${zeit_befehl[@]}" || exit 1
wieder=$id
anfang=$SECONDS
gensuche --all-seeds -p 100 -g 3500 -j 1 --csv=zeit-direkt.csv > /dev/null || scheitern "the census uninterrupted: status $?"
direkt=$((SECONDS - anfang))
zustand=$(ende "${wieder}_0" 300)
code=$(feld "${wieder}_0" ExitCode)
IFS=: read -r h m s <<< "$(feld "${wieder}_0" RunTime)"
dauer=$((10#$h * 3600 + 10#$m * 60 + 10#$s))
echo "         ${wieder}_0: $zustand after $dauer s, exit code $code; the census uninterrupted: $direkt s"
[ "$zustand" = COMPLETED ] && [ "$code" = 0:0 ] || scheitern "the part submitted again ended $zustand with $code"
[ $((dauer * 100)) -le $((direkt * 85)) ] ||
  scheitern "the part submitted again took $dauer s, its census uninterrupted $direkt s: it did not continue"
cmp -s zeit/teil-0.csv zeit-direkt.csv || scheitern "the part that was cut and continued differs from its census"

schritt "done"
[ "$fehler" -eq 0 ] && echo "Slurm job array end to end: all checks passed"
exit "$fehler"
