#!/usr/bin/env bash
# Every figure in one go: the engine against its baseline, both evaluation
# paths, the whole process against the least a process can do, the terminal
# figures and the peak memory, a sweep against its censuses, the memory a
# run's family tree takes.
# Usage: messen.sh GENSUCHE GENSUCHE_BENCH MITSCHRIFT_MINIMAL
set -euo pipefail
gensuche=$1
bench=$2
minimal=$3
hier=$(cd "$(dirname "$0")" && pwd)
for werkzeug in hyperfine strace python3 /usr/bin/time; do
  command -v "$werkzeug" > /dev/null || { echo "$werkzeug is not installed" >&2; exit 1; }
done

echo "== engine (Google Benchmark)"
"$bench" --benchmark_color=false 2>&1 | grep -v '^\*\*\*WARNING'

echo
echo "== whole process: output and input /dev/null"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
# Without a shell; hyperfine gives both commands /dev/null for input and output.
hyperfine -N --warmup 20 --runs 300 --style none --export-json "$json" \
  "$gensuche" "$minimal" > /dev/null 2>&1
python3 - "$json" << 'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
g, m = r[0]["mean"], r[1]["mean"]
print("gensuche:            %.3f ms" % (g * 1e3))
print("minimal transcript:  %.3f ms" % (m * 1e3))
print("ratio (target <= 1.5): %.2f" % (g / m))
PY

echo
echo "== terminal"
python3 "$hier/pty_messung.py" "$gensuche"

echo
echo "== a sweep of 21 censuses against 21 times one census"
# generations 90 to 110 cost on average what the default's 100 cost, so the
# sweep's time over 21 times the census's is what a sweep adds per value.
json_sweep=$(mktemp)
trap 'rm -f "$json" "$json_sweep"' EXIT
hyperfine -N --runs 3 --style none --export-json "$json_sweep" \
  "$gensuche --all-seeds" "$gensuche --sweep=generations:90:110" > /dev/null 2>&1
python3 - "$json_sweep" << 'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
zensus, sweep = r[0]["mean"], r[1]["mean"]
print("one census:              %.2f s" % zensus)
print("sweep of 21 censuses:    %.2f s" % sweep)
print("sweep / (21 x census):   %.3f" % (sweep / (21 * zensus)))
PY
echo
echo "== one run's peak memory, without and with its family tree (--lineage)"
for setting in "--population=32768 --generations=10000" "--generations=1000000"; do
  for abstammung in "" "--lineage=/dev/null"; do
    # shellcheck disable=SC2086 # the setting is words by design
    /usr/bin/time -f "$setting ${abstammung:-(no tree)}: %M KiB, %e s" "$gensuche" --seed=1 $setting $abstammung \
      < /dev/null 2>&1 > /dev/null | tail -n 1
  done
done

echo
echo "== the census's peak memory at 32,768 rows, one generation"
/usr/bin/time -f "%M KiB, %e s" "$gensuche" --all-seeds --population=32768 -g 1 2>&1 > /dev/null | tail -n 1
echo
echo "== the convergence of one seed of a million generations on 1,024 threads: peak memory"
# The notes are made for the threads a census uses, not for those it may.
/usr/bin/time -f "%M KiB, %e s" "$gensuche" --all-seeds --seeds=0-0 --generations=1000000 --jobs=1024 \
  --per-generation=/dev/null 2>&1 > /dev/null | tail -n 1
