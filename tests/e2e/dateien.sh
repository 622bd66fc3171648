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
werkzeuge_noetig python3 setpriv flock setfacl getfacl stat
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
# A run whose CSV goes into its own output: the transcript up to the last
# panel, the CSV rows, then the prompt.
{
  echo frueher
  head -n -1 "$arbeit/modell"
  cat "$arbeit/lauf.csv"
  tail -n 1 "$arbeit/modell"
} > "$arbeit/gemischt"

# ---- The CSV is the program's own standard output, by any of its names:
# the lines that were there stay, and everything comes in order.
neuer_ort
for name in - /dev/stdout /dev/fd/1 /proc/self/fd/1 protokoll.txt "$PWD/protokoll.txt"; do
  echo frueher > protokoll.txt
  inode=$(stat -c %i protokoll.txt)
  "$gensuche" --seed=1 --csv="$name" < /dev/null >> protokoll.txt 2> ../fehler || scheitern "--csv=$name >>: status $?"
  cmp -s ../gemischt protokoll.txt || scheitern "--csv=$name >>: not the earlier line, the transcript and the CSV in order"
  [ "$(stat -c %i protokoll.txt)" = "$inode" ] || scheitern "--csv=$name >>: the file was replaced"
  [ "$(dateien)" = "protokoll.txt " ] || scheitern "--csv=$name >>: files left: $(dateien)"
done
# Standard error: the CSV, then the line that tells how to repeat the run.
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
# An access ACL says more than the permissions: the file is written in
# place and keeps it.
echo alt > acl.csv
chmod 640 acl.csv
setfacl -m u:65534:rw acl.csv
acl=$(getfacl -c acl.csv)
inode=$(stat -c %i acl.csv)
"$gensuche" --seed=1 --csv=acl.csv < /dev/null > /dev/null 2>&1 || scheitern "an ACL: status $?"
cmp -s ../lauf.csv acl.csv || scheitern "an ACL: the CSV is not written"
[ "$(getfacl -c acl.csv)" = "$acl" ] && [ "$(stat -c %i acl.csv)" = "$inode" ] ||
  scheitern "an ACL: the file was replaced: $(getfacl -c acl.csv | tr '\n' ' ')"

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
# itself; nothing here does it for it.
neuer_ort
for befehl in "--seed=1" "--all-seeds --seeds=0-99"; do
  echo alt > lauf.csv
  status=0
  bash -c 'ulimit -f 1; exec "$0" $1 --csv=lauf.csv' "$gensuche" "$befehl" < /dev/null > /dev/null 2> ../fehler ||
    status=$?
  [ "$status" = 1 ] && [ "$(cat ../fehler)" = "gensuche: cannot write lauf.csv: File too large" ] ||
    scheitern "$befehl over the size limit: status $status, '$(cat ../fehler)'"
  [ "$(cat lauf.csv)" = alt ] || scheitern "$befehl over the size limit: the old file changed"
  [ "$(dateien)" = "lauf.csv " ] || scheitern "$befehl over the size limit: files left: $(dateien)"
done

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
