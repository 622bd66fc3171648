#!/usr/bin/env bash
# The command line of the real binary: what each call prints where, with
# which status; a chosen seed against the clock; and that a refused call
# never touches the terminal.
set -euo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
werkzeuge_noetig python3 strace script

# shellcheck source=uhr.sh
source "$hier/uhr.sh"

# True when the whole file matches the Python regular expression ('.'
# matches line ends too).
passt() { python3 -c 'import re, sys; sys.exit(not re.fullmatch(sys.argv[1], open(sys.argv[2]).read(), re.S))' "$1" "$2"; }

# aufruf STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...: the patterns must
# match the whole output (empty: nothing at all).
aufruf() {
  local status=$1 aus=$2 err=$3 ist=0
  shift 3
  "$gensuche" "$@" < /dev/null > "$arbeit/aus" 2> "$arbeit/err" || ist=$?
  local beschreibung="gensuche $*"
  [ "$ist" -eq "$status" ] || scheitern "$beschreibung: status $ist instead of $status"
  if [ -z "$aus" ]; then
    [ ! -s "$arbeit/aus" ] || scheitern "$beschreibung: wrote to standard output: $(head -c 200 "$arbeit/aus")"
  else
    passt "$aus" "$arbeit/aus" || scheitern "$beschreibung: standard output: $(head -c 300 "$arbeit/aus")"
  fi
  if [ -z "$err" ]; then
    [ ! -s "$arbeit/err" ] || scheitern "$beschreibung: wrote to standard error: $(cat "$arbeit/err")"
  else
    passt "$err" "$arbeit/err" || scheitern "$beschreibung: standard error: $(cat "$arbeit/err")"
  fi
}

# One line naming the offending text and pointing to the help; nothing on
# standard output.
falsch() {
  local text=$1
  shift
  aufruf 2 "" "gensuche: [^\n]*$text[^\n]*; try 'gensuche --help'\n" "$@"
}

version=$(sed -n 's/^project(gensuche VERSION \([0-9.]*\).*/\1/p' "$hier/../../CMakeLists.txt")
aufruf 0 "Usage: gensuche \[OPTION\]\.\.\.\n.*--seed=N.*--delay=MS.*--csv=FILE.*--all-seeds.*--jobs=N.*--help.*--version.*Exit status.*Example: gensuche [^\n]*\n" "" --help
aufruf 0 "Usage: gensuche .*" "" -h
aufruf 0 "gensuche ${version//./\\.}\n" "" --version
aufruf 0 "gensuche ${version//./\\.}\n" "" -V

# The messages themselves are the unit tests' table; here one call of each
# kind, as the real binary answers it: status 2, one line, nothing written.
falsch "0 to 65535, not 'abc'" --seed=abc
falsch "--seed needs a value" --seed
falsch "unknown option '-q'" -q
falsch "unexpected argument 'now'" now
falsch "--seed chooses one run" --all-seeds --seed=1
falsch "--lineage records one run" --all-seeds --lineage=abstammung.csv
falsch "--population-csv records one run" --sweep=pairs:1:2 --population-csv=population.csv
falsch "38 pairs need a population of at least 152" --pairs=38
falsch "--sweep: 13 pairs need a population of at least 52, not 40" --sweep=population:40:60
# A value with a line break or an escape sequence stays on its one line.
falsch "0 to 65535, not '1\\\\n2\\\\x1b\\[2J'" $'--seed=1\n2\e[2J'

# Help that cannot be written is a failure, not a success.
status=0
"$gensuche" --help > /dev/full 2> "$arbeit/err" || status=$?
[ "$status" -eq 1 ] || scheitern "--help into /dev/full: status $status"
grep -q "No space left on device" "$arbeit/err" || scheitern "--help into /dev/full: $(cat "$arbeit/err")"

# A refused or informational call on a terminal changes no setting of it and
# draws nothing: not one ioctl that sets the terminal, and for a refused call
# not one byte to standard output. script(1) gives the call a terminal.
for argumente in "--seed=abc" "--nonsense" "--help" "--version"; do
  printf 'q' | script -qec "strace -o $arbeit/strace -e trace=ioctl,write $gensuche $argumente" /dev/null > /dev/null 2>&1 || true
  [ -s "$arbeit/strace" ] || scheitern "gensuche $argumente: no trace"
  if grep -E 'ioctl\([0-9]+, (TCSETS|TCSETSW|TCSETSF|SNDCTL_TMR_START)' "$arbeit/strace"; then
    scheitern "gensuche $argumente changes the terminal's settings"
  fi
  case $argumente in
    --seed=abc | --nonsense)
      ! grep -q '^write(1,' "$arbeit/strace" || scheitern "gensuche $argumente writes to standard output"
      ;;
  esac
  rm -f "$arbeit/strace"
done

# A chosen seed is the run of every clock second with those low 16 bits,
# whatever the clock says; and the model's run for that seed.
for saat in 0 1 2 4711 32768 65535; do
  eval "$(zur_sekunde 1800000000 "$gensuche" --seed="$saat")" < /dev/null > "$arbeit/saat" 2> /dev/null
  eval "$(zur_sekunde $((saat + 65536 * 27000)) "$gensuche")" < /dev/null > "$arbeit/uhr" 2> "$arbeit/uhr-err"
  # The clock's run says which seed it had.
  grep -qx "repeat this run: $gensuche --seed=$saat" "$arbeit/uhr-err" || scheitern "the clock's run tells: $(cat "$arbeit/uhr-err")"
  cmp -s "$arbeit/saat" "$arbeit/uhr" || scheitern "--seed=$saat differs from the clock's run"
  python3 "$hier/modell.py" "$saat" | cmp -s - "$arbeit/saat" || scheitern "--seed=$saat differs from the model"
done

[ "$fehler" -eq 0 ] && echo "command line end to end: all checks passed"
exit "$fehler"
