#!/usr/bin/env bash
# The bash completion against the program itself: it offers exactly the
# options that --help names, file names after --csv and nothing after an
# option that takes a number, with '=' a word break (bash's default) or not.
set -euo pipefail

gensuche=$(realpath "$1")
vervollstaendigung=$(realpath "$2")
read -ra emulator <<< "${GENSUCHE_EMULATOR:-}"
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"

# Prints the replies, one a line, for a command line given as its words; the
# last word is the one being completed.
ergaenzen() {
  (
    cd "$arbeit"
    # shellcheck source=/dev/null
    source "$vervollstaendigung"
    # Outside a real completion compopt refuses; its options are not checked.
    compopt() { :; }
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _gensuche
    ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}"
  )
}

hilfe=$("${emulator[@]}" "$gensuche" --help)
genannt=$(grep -oE -- '(^|[[:space:],[])--?[[:alpha:]][[:alnum:]-]*' <<< "$hilfe" |
  sed 's/^[^-]*//' | sort -u)
[ -n "$genannt" ] || { echo "FAIL: --help names no option" >&2; exit 1; }
angeboten=$(ergaenzen gensuche - | sed 's/=$//' | sort -u)

for option in $genannt; do
  grep -qx -- "$option" <<< "$angeboten" || scheitern "the completion lacks $option"
  ergaenzen gensuche "$option" | sed 's/=$//' | grep -qx -- "$option" ||
    scheitern "'$option' typed out does not complete to itself"
done
for option in $angeboten; do
  grep -qx -- "$option" <<< "$genannt" || scheitern "the completion offers $option, which --help does not name"
done

mkdir "$arbeit/daten"
touch "$arbeit/lauf.csv" "$arbeit/lauf 2.csv"
# The words of a command line | the replies expected, separated by ';'.
while IFS='|' read -r woerter erwartet; do
  read -ra zeile <<< "$woerter"
  [ "${woerter: -1}" = " " ] && zeile+=("")
  ist=$(ergaenzen "${zeile[@]}" | sort | paste -sd ';')
  [ "$ist" = "$erwartet" ] || scheitern "'$woerter' gives '$ist' instead of '$erwartet'"
done << 'FAELLE'
gensuche --csv la|lauf 2.csv;lauf.csv
gensuche --csv d|daten
gensuche --csv = la|lauf 2.csv;lauf.csv
gensuche --csv=la|--csv=lauf 2.csv;--csv=lauf.csv
gensuche --seed |
gensuche -s |
gensuche --seed =|
gensuche --seed=1|
gensuche -d |
gensuche --delay = 5|
gensuche -j |
gensuche --jobs=|
gensuche --all|--all-seeds
gensuche --seed 5 --de|--delay=
gensuche --csv lauf.csv --j|--jobs=
gensuche --per-generation la|lauf 2.csv;lauf.csv
gensuche --lineage la|lauf 2.csv;lauf.csv
gensuche --population-csv=la|--population-csv=lauf 2.csv;--population-csv=lauf.csv
gensuche --popu|--population-csv=;--population=
gensuche --lin|--lineage=
gensuche --summarize la|lauf 2.csv;lauf.csv
gensuche --summarize lauf.csv --seeds|--seeds=
gensuche --comp|--compare
gensuche --compare lauf.csv la|lauf 2.csv;lauf.csv
gensuche --sweep=mut|--sweep=mutation-rate:;--sweep=mutations:
gensuche --sweep=sel|--sweep=selection:
gensuche --selection=t|--selection=top;--selection=tournament:
gensuche --crossover u|uniform
gensuche --stop=st|--stop=stagnation:
gensuche --elite |
gensuche --mutation-rate=|
gensuche --sweep p|pairs:;population:
gensuche -p |
gensuche --pairs=|
gensuche --keep|--keep-best
gensuche --view=p|--view=population
gensuche --view=|--view=classic;--view=population
gensuche --view = |classic;population
gensuche --view = c|classic
gensuche --view |classic;population
gensuche --ste|--step
gensuche --step --vi|--view=
FAELLE

[ "$fehler" -eq 0 ] && echo "bash completion: all checks passed"
exit "$fehler"
