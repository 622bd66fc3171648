#!/usr/bin/env bash
# What the README, the man page and the design note claim, against the
# program: every output they show, every figure they quote, and the arrows
# between the folders against the build's own link graph.
set -uo pipefail

gensuche=$(realpath "$1")
quelle=$(realpath "$2")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3 cmake
cd "$arbeit" || exit 1

# ---- Every block marked as a command's output is that command's output.
# The census files the README's comparison reads.
"$gensuche" --all-seeds --csv=default.csv > /dev/null || scheitern "the census: status $?"
"$gensuche" --all-seeds --keep-best --csv=keep-best.csv > /dev/null || scheitern "the census --keep-best: status $?"
python3 - "$quelle/README.md" > befehle << 'PY'
import re, sys
text = open(sys.argv[1]).read()
for n, (befehl, block) in enumerate(re.findall(r"<!-- output of: (.*?) -->\n```text\n(.*?)```", text, re.S)):
    open("soll-%d" % n, "w").write(block)
    print(befehl)
PY
[ -s befehle ] || scheitern "the README shows no command's output"
n=0
while read -r befehl; do
  read -ra woerter <<< "$befehl"
  [ "${woerter[0]}" = gensuche ] || { scheitern "not a gensuche command: $befehl"; continue; }
  "$gensuche" "${woerter[@]:1}" > "ist-$n" < /dev/null || scheitern "$befehl: status $?"
  cmp -s "soll-$n" "ist-$n" || { scheitern "the README's output of '$befehl' differs"; diff "soll-$n" "ist-$n" | head >&2; }
  n=$((n + 1))
done < befehle

# ---- Every summary of shards the README and the man page show as an
# example names the seeds of the census, so that a shard that is missing at
# either end is named as missing.
for datei in "$quelle/README.md" "$quelle/man/gensuche.1"; do
  sed 's/\\-/-/g' "$datei" | grep -oE 'gensuche --summarize[^`"]*\.csv' > zusammenfassungen
  [ -s zusammenfassungen ] || scheitern "$(basename "$datei") shows no --summarize"
  ! grep -v -- '--seeds=' zusammenfassungen || scheitern "$(basename "$datei") summarizes shards without --seeds"
done

# ---- Figures quoted in the text.
behauptet() { grep -qF -- "$2" "$1" || scheitern "$(basename "$1") no longer says '$2'"; }
zaehlen() { "$gensuche" --all-seeds "$@" | sed -n 's/^runs that end with a result of exactly 0: \([0-9]*\) .*/\1/p'; }
for datei in "$quelle/README.md" "$quelle/man/gensuche.1"; do
  # The experiment over the first 4096 seeds, in both.
  for fall in "219|" "994|-m 20" "1105|-m 20 --keep-best" "3116|-m 20 --keep-best -g 1000"; do
    IFS='|' read -r zahl parameter <<< "$fall"
    read -ra p <<< "$parameter"
    [ "$(zaehlen --seeds=0-4095 "${p[@]}")" = "$zahl" ] || scheitern "the census --seeds=0-4095 $parameter does not end at 0 $zahl times"
    # Written with or without the comma that groups thousands.
    grep -qP "(?<![\d,])(${zahl}|${zahl%???},${zahl: -3})(?!\d|,\d)" "$datei" ||
      scheitern "$(basename "$datei") no longer quotes $zahl"
  done
done
# The ends of the README's sweep of all runs.
"$gensuche" --sweep=mutations:0:20:20 --csv=sweep.csv > /dev/null
for fall in "0|64" "20|16113"; do
  IFS='|' read -r m zahl <<< "$fall"
  grep -q "^150,100,13,$m,0,top,one-point,0,none,65536,$zahl," sweep.csv || scheitern "the sweep's row for mutations $m does not end at 0 $zahl times"
  grep -qP "(?<![\d,])(${zahl}|${zahl%???},${zahl: -3})(?!\d|,\d)" "$quelle/README.md" || scheitern "the README no longer quotes $zahl"
done
"$gensuche" --all-seeds --csv=alle.csv > /dev/null
python3 - alle.csv << 'PY' > anteile
import struct, sys
single = lambda t: struct.unpack("<f", struct.pack("<f", float(t)))[0]
zeilen = [z.split(",") for z in open(sys.argv[1]).read().split("\n")[1:-1]]
mitte = sum(1 for z in zeilen if 0.1 <= abs(single(z[5])) < 10)
null = sum(1 for z in zeilen if single(z[5]) == 0)
print("%.1f %%" % (100 * mitte / len(zeilen)))
print("one run in %s" % {18: "eighteen"}.get(round(len(zeilen) / null), round(len(zeilen) / null)))
PY
while read -r satz; do behauptet "$quelle/README.md" "$satz"; done < anteile
# Seed 536, as the README tells its plot.
"$gensuche" --seed=536 --csv=536.csv < /dev/null > /dev/null 2>&1
python3 - 536.csv << 'PY' > s536
import sys
z = [l.split(",") for l in open(sys.argv[1]).read().split("\n")[1:-1]]
print("%s to %.2f in ten generations" % (format(round(float(z[0][6])), ","), float(z[10][6])))
erste = min(int(r[0]) for r in z if float(r[5]) == 0)
assert all(float(r[5]) == 0 for r in z if int(r[0]) >= erste), "the best leaves 0 again"
print("from\ngeneration %d on it is exactly 0" % erste)
print("x0 = %s, x1 = %s, x2 = %s, x3 = %s" % tuple(z[-1][1:5]))
PY
python3 - "$quelle/README.md" s536 << 'PY' || scheitern "the README's account of seed 536 differs: $(cat s536)"
import sys
text = " ".join(open(sys.argv[1]).read().split())
saetze = [" ".join(s.split()) for s in open(sys.argv[2]).read().replace("from\ng", "from g").split("\n") if s]
sys.exit(0 if all(s in text for s in saetze) else 1)
PY
# A closed pipe is status 1 with a message, also for the help. The pipe's
# reading end is closed before the program starts: with a reader that ends
# on its own, the help could fit into the pipe before it does.
status=0
python3 - "$gensuche" << 'PY' || status=$?
import os, subprocess, sys
lesen, schreiben = os.pipe()
os.close(lesen)
with open("fehler", "w") as fehler:
    sys.exit(subprocess.run([sys.argv[1], "--help"], stdout=schreiben, stderr=fehler).returncode)
PY
[ "$status" -eq 1 ] && grep -q '^gensuche: cannot write standard output: Broken pipe$' fehler ||
  scheitern "--help into a closed pipe: status $status, $(cat fehler)"

# Memory that runs out is status 1 with one line, as the man page says: the
# convergence's notes for a million generations on 1,024 threads need far
# more than a limit of 1 GiB. (Here, not where the sanitizers run: they
# reserve more address space than any limit leaves.)
status=0
(ulimit -v 1048576 && exec "$gensuche" --all-seeds --generations=1000000 --jobs=1024 --per-generation=g.csv) \
  < /dev/null > aus 2> fehler || status=$?
[ "$status" -eq 1 ] && [ "$(cat fehler)" = "gensuche: out of memory" ] && [ ! -s aus ] && [ ! -e g.csv ] ||
  scheitern "out of memory: status $status, '$(cat fehler)'"
grep -q 'the memory ran out' "$quelle/man/gensuche.1" || scheitern "the man page no longer says that memory may run out"

# ---- The arrows of docs/aufbau.md are the build's.
cmake -S "$quelle" -B graph -G Ninja -DGENSUCHE_TESTS=OFF -DGENSUCHE_BENCHMARKS=OFF --graphviz=graph/bild.dot > /dev/null ||
  scheitern "cmake --graphviz failed"
python3 - "$quelle/docs/aufbau.md" graph/bild.dot << 'PY' || scheitern "docs/aufbau.md's arrows are not the build's"
import re, sys
tabelle = {}
pfeile = open(sys.argv[1]).read().split("\n## ")[0]
for ordner, nutzt in re.findall(r"^\| (\w+) \| ([\w, ]+) \|$", pfeile, re.M):
    if ordner != "folder":
        tabelle[ordner] = set() if nutzt == "nothing" else set(nutzt.split(", "))
dot = open(sys.argv[2]).read()
namen = dict(re.findall(r'"(node\d+)" \[ label = "gensuche_(\w+)"', dot))
direkt = {n: set() for n in namen.values()}
for von, nach in re.findall(r'"(node\d+)" -> "(node\d+)"', dot):
    if von in namen and nach in namen:
        direkt[namen[von]].add(namen[nach])
def alle(o):
    erreicht = set()
    for n in direkt[o]:
        erreicht |= {n} | alle(n)
    return erreicht
gebaut = {o: alle(o) for o in direkt}
if tabelle != gebaut:
    print("doc:", tabelle, "\nbuild:", gebaut, file=sys.stderr)
    sys.exit(1)
PY

[ "$fehler" -eq 0 ] && echo "documentation against the program: all checks passed"
exit "$fehler"
