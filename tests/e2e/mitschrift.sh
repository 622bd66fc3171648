#!/usr/bin/env bash
# The real binary with its output in a pipe and a fixed clock: the plain
# transcript, line for line as an independent model of the run has it.
set -euo pipefail

gensuche=$(realpath "$1")
# Cross-built, the binary runs under the emulator the test's environment
# names (qemu-user).
read -ra emulator <<< "${GENSUCHE_EMULATOR:-}"
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3

# shellcheck source=uhr.sh
source "$hier/uhr.sh"

# Runs gensuche at the given second since 1970, standard input from
# /dev/null, standard output into a pipe. The host's libfaketime cannot reach
# an emulated process: there the second's low 16 bits go in as the seed.
lauf() {
  if ((${#emulator[@]})); then
    "${emulator[@]}" "$gensuche" --seed=$(($1 & 0xFFFF)) < /dev/null | cat
  else
    eval "$(zur_sekunde "$1" "$gensuche")" < /dev/null | cat
  fi
}

for sekunde in 1 65535 1765497600 1800000017; do
  lauf "$sekunde" > "$arbeit/ist"
  python3 "$hier/modell.py" $((sekunde & 0xFFFF)) > "$arbeit/soll"
  if ! diff -u "$arbeit/soll" "$arbeit/ist" > "$arbeit/diff"; then
    scheitern "second $sekunde: transcript differs from the model"
    head -n 20 "$arbeit/diff" >&2
  fi
  zeilen=$(wc -l < "$arbeit/ist")
  [ "$zeilen" -eq 1104 ] || scheitern "second $sekunde: $zeilen lines instead of 1104"
done

# Exit status 0 and no closing wait where the output is no terminal: a
# standard input that stays open and silent does not hold the end up, a byte
# waiting there is left for whoever reads next, and a closed one is no fault.
mkfifo "$arbeit/still"
timeout 20 bash -c 'exec 3<> "$1"; "${@:2}" <&3 > /dev/null' _ "$arbeit/still" "${emulator[@]}" "$gensuche" ||
  scheitern "an open, silent standard input holds the end up"
printf x > "$arbeit/eingabe"
rest=$(timeout 20 bash -c '{ "${@:2}" > /dev/null; cat; } < "$1"' _ "$arbeit/eingabe" "${emulator[@]}" "$gensuche") ||
  scheitern "input 'x': no clean end"
[ "$rest" = x ] || scheitern "the byte waiting on standard input was read"
timeout 20 bash -c '"$@" <&- > /dev/null' _ "${emulator[@]}" "$gensuche" || scheitern "closed standard input: no clean end"

[ "$fehler" -eq 0 ] && echo "transcript end to end: all checks passed"
exit "$fehler"
