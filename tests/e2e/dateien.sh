#!/usr/bin/env bash
# How the program writes its files: a CSV that is its own standard output or
# error, written in place and in order with the rest; an existing file
# replaced without changing who may use it, or written in place where it
# cannot be, or refused where > refuses it, as root and as an unprivileged
# user; links and the longest names; temporary files that SIGKILL leaves and
# the next run removes; a file-size limit in a single run and in a census.
# Runs as root (as CI does), and drops to user 65534 where it says so.
set -uo pipefail
# ls sorts the hidden files' names as they are.
export LC_ALL=C

hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3 setpriv flock setfacl getfacl stat script
[ "$(id -u)" -eq 0 ] || { echo "FAIL: runs as root, to write as root and as user 65534" >&2; exit 1; }
# A copy the unprivileged user can reach wherever the build is.
chmod 755 "$arbeit"
install -m 755 "$1" "$arbeit/gensuche"
gensuche=$arbeit/gensuche
als_nutzer() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
halter=()
nachher() { ((${#halter[@]} == 0)) || kill "${halter[@]}" 2> /dev/null; }

# Every case in a directory of its own, where every file left over shows.
nummer=0
neuer_ort() {
  nummer=$((nummer + 1))
  mkdir -m 755 "$arbeit/$nummer"
  cd "$arbeit/$nummer" || exit 1
}
dateien() { ls -A | tr '\n' ' '; }
rechte() { stat -c '%U:%G %a %i' "$1"; }
warten_auf() {
  local grenze=$((SECONDS + $2))
  until eval "$1"; do
    ((SECONDS < grenze)) || return 1
    sleep 0.05
  done
}

python3 "$hier/modell.py" 1 > "$arbeit/modell"
"$gensuche" --seed=1 --csv="$arbeit/lauf.csv" < /dev/null > /dev/null 2>&1 || scheitern "no CSV to compare with"
python3 "$hier/csv_pruefen.py" "$arbeit/lauf.csv" <(python3 "$hier/modell.py" --verlauf 1) > /dev/null ||
  scheitern "the CSV to compare with differs from the model"

# ---- The CSV of a run never goes where the run itself goes: standard
# output by any of its names (or the terminal it shares) is refused before
# anything runs, and the file stays as it was.
neuer_ort
for name in - /dev/stdout /dev/fd/1 /proc/self/fd/1 protokoll.txt "$PWD/protokoll.txt"; do
  echo frueher > protokoll.txt
  inode=$(stat -c %i protokoll.txt)
  status=0
  "$gensuche" --seed=1 --csv="$name" < /dev/null >> protokoll.txt 2> ../fehler || status=$?
  [ "$status" = 2 ] && [ "$(cat ../fehler)" = "gensuche: --csv=$name is standard output, where the run itself is shown; name a file for the CSV; try 'gensuche --help'" ] ||
    scheitern "--csv=$name >>: status $status, '$(cat ../fehler)'"
  [ "$(cat protokoll.txt)" = frueher ] && [ "$(stat -c %i protokoll.txt)" = "$inode" ] || scheitern "--csv=$name >>: the file changed"
  [ "$(dateien)" = "protokoll.txt " ] || scheitern "--csv=$name >>: files left: $(dateien)"
done
script -qec "$gensuche --seed=1 --csv=/dev/stderr; echo status \$?" /dev/null < /dev/null > terminal 2>&1
grep -q "gensuche: --csv=/dev/stderr is standard output, where the run itself is shown" terminal &&
  grep -q 'status 2' terminal && ! grep -q 'Variable' terminal ||
  scheitern "--csv=/dev/stderr on the screen's terminal: $(tr -d '\r' < terminal)"
# Standard error elsewhere: the CSV, then the line that tells how to repeat
# the run.
"$gensuche" --seed=1 --csv=/dev/stderr < /dev/null > ausgabe 2> fehler || scheitern "--csv=/dev/stderr: status $?"
cmp -s ../modell ausgabe || scheitern "--csv=/dev/stderr: the transcript changed"
{
  cat ../lauf.csv
  echo "repeat this run: $gensuche --seed=1"
} | cmp -s - fehler || scheitern "--csv=/dev/stderr: not the CSV and then the line to repeat the run"
# The census: its CSV, then its summary, as each is alone.
"$gensuche" --all-seeds --seeds=0-99 --csv=../zensus.csv < /dev/null > ../zusammenfassung || scheitern "census: status $?"
for name in - /dev/stdout; do
  echo frueher > zensus.txt
  "$gensuche" --all-seeds --seeds=0-99 --csv="$name" < /dev/null >> zensus.txt || scheitern "census --csv=$name: status $?"
  cat <(echo frueher) ../zensus.csv ../zusammenfassung | cmp -s - zensus.txt ||
    scheitern "census --csv=$name >>: not the earlier line, the CSV and the summary"
done

# ---- As root: a replaced file keeps its owner, group and permissions, but
# no set-ID bit; > would write even a read-only file, and so does it.
neuer_ort
for fall in "nobody:nogroup 600 nobody:nogroup 600" "root:root 4755 root:root 755" \
  "nobody:root 2640 nobody:root 640" "root:root 444 root:root 444"; do
  read -r vorher_wer vorher_modus nachher_wer nachher_modus <<< "$fall"
  echo alt > lauf.csv
  chown "$vorher_wer" lauf.csv
  chmod "$vorher_modus" lauf.csv
  inode=$(stat -c %i lauf.csv)
  "$gensuche" --seed=1 --csv=lauf.csv < /dev/null > /dev/null 2>&1 || scheitern "root, $fall: status $?"
  cmp -s ../lauf.csv lauf.csv || scheitern "root, $fall: the CSV is not written"
  [ "$(stat -c '%U:%G %a' lauf.csv)" = "$nachher_wer $nachher_modus" ] ||
    scheitern "root, $fall: the file is now $(rechte lauf.csv)"
  [ "$(stat -c %i lauf.csv)" != "$inode" ] || scheitern "root, $fall: written in place, not replaced"
  [ "$(dateien)" = "lauf.csv " ] || scheitern "root, $fall: files left: $(dateien)"
done
# An access ACL says more than the permissions: the file is replaced all
# the same, with the ACL as it was.
echo alt > acl.csv
chmod 640 acl.csv
setfacl -m u:65534:rw acl.csv
acl=$(getfacl -c acl.csv)
inode=$(stat -c %i acl.csv)
"$gensuche" --seed=1 --csv=acl.csv < /dev/null > /dev/null 2>&1 || scheitern "an ACL: status $?"
cmp -s ../lauf.csv acl.csv || scheitern "an ACL: the CSV is not written"
[ "$(getfacl -c acl.csv)" = "$acl" ] || scheitern "an ACL: now $(getfacl -c acl.csv | tr '\n' ' ')"
[ "$(stat -c %i acl.csv)" != "$inode" ] || scheitern "an ACL: written in place, not replaced"
# In a directory with a default ACL every new file has an access ACL, the
# program's own CSV of an earlier run too: until a new one is complete, it
# keeps its contents, whatever ends the run before.
mkdir standard
setfacl -d -m u:65534:rw standard
"$gensuche" --seed=2 --csv=standard/lauf.csv < /dev/null > /dev/null 2>&1 || scheitern "a default ACL: status $?"
cp standard/lauf.csv frueher.csv
acl=$(getfacl -c standard/lauf.csv)
for befehl in "--seed=1 --delay=60000" "--all-seeds --seeds=0-9 --generations=1000000"; do
  # shellcheck disable=SC2086 # the words of befehl are options
  "$gensuche" $befehl --csv=standard/lauf.csv < /dev/null > /dev/null 2>&1 &
  pid=$!
  warten_auf "[ -e standard/.lauf.csv.gensuche-$pid.tmp ]" 30 || scheitern "a default ACL, $befehl: not replaced"
  kill -TERM "$pid"
  wait "$pid"
  cmp -s frueher.csv standard/lauf.csv || scheitern "a default ACL, $befehl: SIGTERM left $(wc -c < standard/lauf.csv) bytes"
  # What a census keeps of runs that had ended.
  rm -f standard/lauf.csv.journal
done
"$gensuche" --seed=1 --csv=standard/lauf.csv < /dev/null > /dev/null 2>&1 || scheitern "a default ACL: status $?"
cmp -s ../lauf.csv standard/lauf.csv && [ "$(getfacl -c standard/lauf.csv)" = "$acl" ] ||
  scheitern "a default ACL: not the CSV, or now $(getfacl -c standard/lauf.csv | tr '\n' ' ')"
[ "$(ls -A standard)" = lauf.csv ] || scheitern "a default ACL: files left: $(ls -A standard)"

# ---- Links are followed, also where the file they name does not exist
# yet, and stay links; names up to the longest the file system takes.
neuer_ort
mkdir unter
ln -s ../neu.csv unter/leer
ln -s unter/leer link.csv
"$gensuche" --seed=1 --csv=link.csv < /dev/null > /dev/null 2>&1 || scheitern "a dangling link: status $?"
[ -L link.csv ] && [ -L unter/leer ] || scheitern "a dangling link: the link was replaced"
cmp -s ../lauf.csv neu.csv || scheitern "a dangling link: the file it names was not created"
[ "$(dateien)" = "link.csv neu.csv unter " ] || scheitern "a dangling link: files left: $(dateien)"
for laenge in 248 255; do
  name=$(printf "%${laenge}s" "" | tr ' ' x)
  "$gensuche" --seed=1 --csv="$name" < /dev/null > /dev/null 2> ../fehler || scheitern "a name of $laenge bytes: $(cat ../fehler)"
  [ "$(dateien)" = "link.csv neu.csv unter $name " ] || scheitern "a name of $laenge bytes: files left: $(dateien)"
  rm -f "$name"
done

# ---- As an unprivileged user.
# Refused as > refuses it, before the run, the file untouched.
neuer_ort
echo alt > nur_lesen.csv
chown 65534:65534 nur_lesen.csv .
chmod 444 nur_lesen.csv
status=0
als_nutzer "$gensuche" --seed=1 --csv=nur_lesen.csv < /dev/null > ausgabe 2> ../fehler || status=$?
[ "$status" = 1 ] && [ "$(cat ../fehler)" = "gensuche: cannot create nur_lesen.csv: Permission denied" ] ||
  scheitern "a read-only file: status $status, '$(cat ../fehler)'"
[ "$(cat nur_lesen.csv)" = alt ] && [ ! -s ausgabe ] || scheitern "a read-only file: written, or the run went on"
# Its own file, in a group of its own: replaced, owner, group and
# permissions kept.
echo alt > eigen.csv
chown 65534:65534 eigen.csv
chmod 640 eigen.csv
inode=$(stat -c %i eigen.csv)
als_nutzer "$gensuche" --seed=1 --csv=eigen.csv < /dev/null > /dev/null 2>&1 || scheitern "its own file: status $?"
cmp -s ../lauf.csv eigen.csv || scheitern "its own file: the CSV is not written"
[ "$(stat -c '%U:%G %a' eigen.csv)" = "nobody:nogroup 640" ] && [ "$(stat -c %i eigen.csv)" != "$inode" ] ||
  scheitern "its own file: now $(rechte eigen.csv), before inode $inode"
# A file whose owner or group a new file could not get, or whose name a
# sticky directory keeps: written in place, so it stays whose it was.
echo alt > gruppe.csv
chown 65534:0 gruppe.csv
chmod 640 gruppe.csv
echo alt > fremd.csv
chmod 666 fremd.csv
mkdir -m 1777 klebrig
echo alt > klebrig/fremd.csv
chmod 666 klebrig/fremd.csv
for name in gruppe.csv fremd.csv klebrig/fremd.csv; do
  vorher=$(rechte "$name")
  # Not emptied before the end: a signal before it leaves the old contents.
  # (setpriv itself, not the function, so that $! is the program.)
  setpriv --reuid=65534 --regid=65534 --clear-groups "$gensuche" --seed=1 --delay=60000 --csv="$name" < /dev/null > /dev/null 2>&1 &
  pid=$!
  warten_auf "[ -n \"\$(find /proc/$pid/fd -lname '*/$name' 2> /dev/null)\" ]" 30 || scheitern "$name: never opened"
  kill -TERM "$pid"
  wait "$pid"
  [ "$(cat "$name")" = alt ] || scheitern "$name: SIGTERM left '$(head -c 40 "$name")'"
  als_nutzer "$gensuche" --seed=1 --csv="$name" < /dev/null > /dev/null 2> ../fehler || scheitern "$name: $(cat ../fehler)"
  cmp -s ../lauf.csv "$name" || scheitern "$name: the CSV is not written"
  [ "$(rechte "$name")" = "$vorher" ] || scheitern "$name: was $vorher, is $(rechte "$name")"
done
[ "$(dateien)" = "ausgabe eigen.csv fremd.csv gruppe.csv klebrig nur_lesen.csv " ] || scheitern "files left: $(dateien)"
[ "$(ls -A klebrig)" = fremd.csv ] || scheitern "files left: $(ls -A klebrig)"
# A directory it may not write in: a new file is refused; a file it may
# write is written in place, and emptied when it cannot be written whole.
mkdir ro
echo alt > ro/lauf.csv
chown -R 65534:65534 ro
chmod 555 ro
als_nutzer "$gensuche" --seed=1 --csv=ro/lauf.csv < /dev/null > /dev/null 2> ../fehler ||
  scheitern "a read-only directory: $(cat ../fehler)"
cmp -s ../lauf.csv ro/lauf.csv || scheitern "a read-only directory: the CSV is not written"
status=0
als_nutzer "$gensuche" --seed=1 --csv=ro/neu.csv < /dev/null > /dev/null 2> ../fehler || status=$?
[ "$status" = 1 ] && [ "$(cat ../fehler)" = "gensuche: cannot create ro/neu.csv: Permission denied" ] ||
  scheitern "a new file in a read-only directory: status $status, '$(cat ../fehler)'"
status=0
als_nutzer bash -c 'ulimit -f 1; exec "$0" --seed=1 --csv=ro/lauf.csv' "$gensuche" < /dev/null > /dev/null 2> ../fehler ||
  status=$?
[ "$status" = 1 ] && [ "$(cat ../fehler)" = "gensuche: cannot write ro/lauf.csv: File too large" ] ||
  scheitern "in place over the size limit: status $status, '$(cat ../fehler)'"
[ ! -s ro/lauf.csv ] || scheitern "in place over the size limit: $(wc -c < ro/lauf.csv) bytes left"
[ "$(ls -A ro)" = lauf.csv ] || scheitern "a read-only directory: files left: $(ls -A ro)"

# ---- A file-size limit (ulimit -f) in a single run and in a census: one
# line, status 1, the old file as it was. The program ignores SIGXFSZ
# itself; nothing here does it for it. A census whose journal reaches the
# limit stops there; one whose CSV does still prints its summary, and keeps
# every run in its journal for --resume to write the files from.
neuer_ort
"$gensuche" --all-seeds --seeds=0-99 --csv=../zensus-100.csv > ../zensus-100.txt
# limit in KiB | command line | the file named | files left
while IFS='|' read -r grenze befehl datei bleiben; do
  echo alt > lauf.csv
  rm -f lauf.csv.journal ausgabe
  status=0
  # A run's transcript is larger than the limit: it goes nowhere.
  [[ $befehl == --seed* ]] && ziel=/dev/null || ziel=ausgabe
  bash -c 'ulimit -f "$1"; exec "$0" $2 --csv=lauf.csv' "$gensuche" "$grenze" "$befehl" < /dev/null > "$ziel" 2> ../fehler ||
    status=$?
  [ "$status" = 1 ] && [ "$(cat ../fehler)" = "gensuche: cannot write $datei: File too large" ] ||
    scheitern "$befehl over $grenze KiB: status $status, '$(cat ../fehler)'"
  [ "$(cat lauf.csv)" = alt ] || scheitern "$befehl over $grenze KiB: the old file changed"
  [ "$(dateien)" = "$bleiben" ] || scheitern "$befehl over $grenze KiB: files left: $(dateien)"
done << 'FAELLE'
1|--seed=1|lauf.csv|lauf.csv 
1|--all-seeds --seeds=0-99|lauf.csv.journal|ausgabe lauf.csv lauf.csv.journal 
4|--all-seeds --seeds=0-99|lauf.csv|ausgabe lauf.csv lauf.csv.journal 
FAELLE
cmp -s ausgabe ../zensus-100.txt || scheitern "a census whose CSV is over the limit: no summary"
"$gensuche" --all-seeds --seeds=0-99 --csv=lauf.csv --resume < /dev/null > ausgabe 2> ../fehler || scheitern "--resume: status $?"
[ "$(cat ../fehler)" = "gensuche: resuming from lauf.csv.journal: 100 of 100 runs done before" ] || scheitern "--resume: '$(cat ../fehler)'"
cmp -s ../zensus-100.csv lauf.csv && cmp -s ../zensus-100.txt ausgabe || scheitern "--resume: not the census's CSV and summary"
[ "$(dateien)" = "ausgabe lauf.csv " ] || scheitern "--resume: files left: $(dateien)"

# ---- Two options that name one file (by one name or two, by a link, a
# hard link, or as the other's journal) are refused before anything runs.
neuer_ort
echo alt > o.csv
ln -s o.csv weich.csv
ln o.csv hart.csv
# --csv | --per-generation | what the message says of them
while IFS='|' read -r csv generationen meldung; do
  status=0
  "$gensuche" --all-seeds --seeds=0-9 --csv="$csv" --per-generation="$generationen" < /dev/null > ausgabe 2> ../fehler ||
    status=$?
  [ "$status" = 2 ] && [ "$(cat ../fehler)" = "gensuche: --per-generation=$generationen $meldung --csv=$csv; try 'gensuche --help'" ] ||
    scheitern "--csv=$csv --per-generation=$generationen: status $status, '$(cat ../fehler)'"
  [ "$(cat o.csv)" = alt ] && [ ! -s ausgabe ] || scheitern "--csv=$csv --per-generation=$generationen: something was written"
  [ "$(dateien)" = "ausgabe hart.csv o.csv weich.csv " ] || scheitern "--csv=$csv --per-generation=$generationen: files left: $(dateien)"
done << 'FAELLE'
o.csv|o.csv|names the same file as
o.csv|./o.csv|names the same file as
o.csv|weich.csv|names the same file as
weich.csv|hart.csv|names the same file as
neu.csv|neu.csv|names the same file as
o.csv|o.csv.journal|names the journal kept beside
FAELLE

# ---- Standard output or error closed at the start: no file of the
# program takes their numbers, so nothing else lands in it.
"$gensuche" --all-seeds --seeds=0-99 --csv=zu.csv < /dev/null >&- 2>&- || scheitern "closed standard output: status $?"
cmp -s ../zensus-100.csv zu.csv || scheitern "closed standard output: the census's CSV differs"
"$gensuche" --seed=1 --csv=zu.csv < /dev/null >&- 2>&- || scheitern "closed standard output, one run: status $?"
cmp -s ../lauf.csv zu.csv || scheitern "closed standard output: the run's CSV differs"

# ---- Temporary files: a run killed by SIGKILL leaves one, named for the
# file and the process; the next run of the name removes it, but not one
# whose process still runs, nor one whose lock is held (a writer on another
# machine), nor one of another name.
neuer_ort
"$gensuche" --seed=1 --delay=60000 --csv=lauf.csv < /dev/null > /dev/null 2>&1 &
getoetet=$!
warten_auf "[ -e .lauf.csv.gensuche-$getoetet.tmp ]" 30 || scheitern "no temporary file named for the file and the process"
kill -KILL "$getoetet"
wait "$getoetet" 2> /dev/null
[ "$(dateien)" = ".lauf.csv.gensuche-$getoetet.tmp " ] || scheitern "after SIGKILL: $(dateien)"
# Whose processes run: one holds the lock of the file of a process gone.
sleep 600 &
lebt=$!
halter+=("$lebt")
true &
tot=$!
wait "$tot"
touch ".lauf.csv.gensuche-$lebt.tmp" ".lauf.csv.gensuche-$tot.tmp" ".anders.csv.gensuche-$getoetet.tmp"
flock --no-fork ".lauf.csv.gensuche-$tot.tmp" sleep 600 &
halter+=("$!")
warten_auf "! flock -n .lauf.csv.gensuche-$tot.tmp true" 30 || scheitern "the lock was not taken"
"$gensuche" --seed=1 --csv=lauf.csv < /dev/null > /dev/null 2>&1 || scheitern "after SIGKILL: status $?"
cmp -s ../lauf.csv lauf.csv || scheitern "after SIGKILL: the CSV is not written"
[ "$(dateien)" = ".anders.csv.gensuche-$getoetet.tmp .lauf.csv.gensuche-$lebt.tmp .lauf.csv.gensuche-$tot.tmp lauf.csv " ] ||
  scheitern "abandoned temporary files: $(dateien)"
# A signal that ends the run removes its temporary file.
rm -f lauf.csv
"$gensuche" --seed=1 --delay=60000 --csv=lauf.csv < /dev/null > /dev/null 2>&1 &
beendet=$!
warten_auf "[ -e .lauf.csv.gensuche-$beendet.tmp ]" 30 || scheitern "no temporary file for SIGTERM"
kill -TERM "$beendet"
status=0
wait "$beendet" || status=$?
[ "$status" = 143 ] || scheitern "SIGTERM: status $status"
[ ! -e ".lauf.csv.gensuche-$beendet.tmp" ] && [ ! -e lauf.csv ] || scheitern "SIGTERM: files left: $(dateien)"

[ "$fehler" -eq 0 ] && echo "files end to end: all checks passed"
exit "$fehler"
