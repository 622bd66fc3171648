#!/usr/bin/env bash
# The sign test's p, as the comparison prints it, against exact rational
# arithmetic (vorzeichentest.py): every pair of counts up to 80 runs
# together, and pairs of up to 65,536 runs from the middle to the far tail,
# where p lies far below the smallest double.
set -uo pipefail

tabelle=$(realpath "$1")
read -ra emulator <<< "${GENSUCHE_EMULATOR:-}"
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3
cd "$arbeit" || exit 1

python3 - > paare << 'PY'
import random
for n in range(81):
    for a in range(n + 1):
        print(a, n - a)
zufall = random.Random(4711)
for n in (100, 1000, 4096, 20000, 65535, 65536):
    for k in sorted({0, 1, 7, n // 2 - 1, n // 2} | {zufall.randrange(n // 2) for _ in range(4)}):
        print(k, n - k)
PY
"${emulator[@]}" "$tabelle" < paare > werte || scheitern "the table of p: status $?"
[ "$(wc -l < werte)" -eq "$(wc -l < paare)" ] || scheitern "the table of p has $(wc -l < werte) lines for $(wc -l < paare) pairs"
python3 "$hier/vorzeichentest.py" < werte || scheitern "a p differs from the exact one"

[ "$fehler" -eq 0 ] && echo "sign test against exact arithmetic: all checks passed"
exit "$fehler"
