#!/usr/bin/env bash
# The population view and the stepping of the real binary in a real terminal
# (tmux, see tmux.sh), the figures checked against the independent model of
# the run: the layout in windows of several sizes and on ten terminal types,
# size changes, Ctrl-Z and fg, signals, the step keys on both screens, the
# German texts, and what happens without a terminal. faketime fixes the
# clock: every run is seed 1.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
# shellcheck source=tmux.sh
source "$hier/tmux.sh"
werkzeuge_noetig strace python3
# shellcheck source=uhr.sh
source "$hier/uhr.sh"
zur_zeit() { zur_sekunde 1 "$@"; }
# The program by a short path, so that the line after the end fits a window
# of 80 columns.
mkdir "$arbeit/b" && ln -s "$gensuche" "$arbeit/b/gensuche"
ansicht() { zur_zeit "$arbeit/b/gensuche" --view=population "$@"; }

python3 "$hier/modell.py" --verlauf 1 > "$arbeit/verlauf"
python3 "$hier/modell.py" --generations=3 --verlauf 1 > "$arbeit/verlauf-3"
wiederholen="repeat this run: $arbeit/b/gensuche --seed=1"
schritthinweis=" Space/Enter: one generation  c: run on  q: end"
endhinweis=" Any key ends the program."

# The rows the view shows of generation $1 of the model's run $2 (the file
# of --verlauf), each a pattern for grep -x: the three figures, and the best
# individual in the table's first row.
erwartete_zahlen() {
  python3 - "$2" "$1" << 'PY'
import sys
for zeile in open(sys.argv[1]):
    f = zeile.strip().split(",")
    if f[0] != sys.argv[2]:
        continue
    print(r" best \|result\| *%.6f" % abs(float(f[5])))
    print(r" median \|result\| *%.6f" % float(f[6]))
    print(r" distinct individuals *%s of 150" % f[8])
    print(r" *1 +%s +%s +%s +%s +%.6f( .*)?" % (f[1], f[2], f[3], f[4], float(f[5])))
PY
}

# The view in a window of $2 by $3 columns and rows, showing generation $1
# (of $5 generations after the first), $4 running now, and the hint $6 in
# its last row: the figures, the best row, as many rows of the population
# as fit, nothing in the window's last column.
pruefen_ansicht() {
  local generation=$1 spalten=$2 zeilen=$3 jetzt=$4 gesamt=${5:-100} hinweis=${6:-}
  local verlauf="$arbeit/verlauf" zeile n=0
  [ "$gesamt" = 3 ] && verlauf="$arbeit/verlauf-3"
  bildschirm > "$arbeit/ansicht"
  [ "$(sed -n 1p "$arbeit/ansicht")" = " Generation $generation / $gesamt  now: $jetzt" ] ||
    scheitern "first row: '$(sed -n 1p "$arbeit/ansicht")'"
  mapfile -t zahlen < <(erwartete_zahlen "$generation" "$verlauf")
  for zeile in 2 3 4 12; do
    sed -n "${zeile}p" "$arbeit/ansicht" | grep -qxE -- "${zahlen[n]}" ||
      scheitern "row $zeile: '$(sed -n "${zeile}p" "$arbeit/ansicht")', not /${zahlen[n]}/"
    n=$((n + 1))
  done
  sed -n "$((zeilen - 3))p" "$arbeit/ansicht" | grep -qE "^ +$((zeilen - 14)) " ||
    scheitern "not $((zeilen - 14)) rows of the population: '$(sed -n "$((zeilen - 3))p" "$arbeit/ansicht")'"
  [ "$(sed -n "$((zeilen - 2))p" "$arbeit/ansicht")" = "$hinweis" ] ||
    scheitern "last row: '$(sed -n "$((zeilen - 2))p" "$arbeit/ansicht")' instead of '$hinweis'"
  awk -v breite="$spalten" 'length($0) >= breite { exit 1 }' "$arbeit/ansicht" ||
    scheitern "text in the window's last column"
}
# Before the end the window's last two rows are the view's no longer: empty.
nichts_darunter() { [ -z "$(bildschirm | sed -n "$(($1 - 1)),\$p" | tr -d '\n')" ] || scheitern "text below the view"; }
# The cursor right after the last row's text.
pruefen_cursor_nach() {
  local text=$1 zeile=$2
  [ "$(cursor)" = "${#text},$((zeile - 1))" ] || scheitern "cursor at $(cursor) (0-based), not after '$text'"
}
generation_ist() { zeile_passt 1 "^ Generation $1 / "; }

# Waiting for the closing key in windows of several sizes, the smallest the
# view takes among them; after the key the screen stays, the line below it
# tells how to repeat the run, the shell's prompt comes after it.
fall_fenster() {
  local groesse spalten zeilen
  # Started by a shorter name still, for the narrowest window.
  for groesse in 80x25 48x16 61x21 132x50; do
    IFS=x read -r spalten zeilen <<< "$groesse"
    fall="the view in $groesse"
    starten "$spalten" "$zeilen" "cd $arbeit/b && $(zur_zeit ./gensuche) --view=population"
    warten_auf_text "^$endhinweis\$" || continue
    pruefen_ansicht 100 "$spalten" "$zeilen" "the run is over" 100 "$endhinweis"
    nichts_darunter "$zeilen"
    pruefen_cursor_nach "$endhinweis" $((zeilen - 2))
    tippen q
    warten_auf_ende || continue
    pruefen_ende 0
    pruefen_ansicht 100 "$spalten" "$zeilen" "the run is over" 100 "$endhinweis"
    zeile_passt $((zeilen - 1)) '^repeat this run: ./gensuche --seed=1$' ||
      scheitern "not the line that repeats the run: '$(bildschirm | sed -n "$((zeilen - 1))p")'"
    pruefen_schlusszeile $((zeilen - 1))
  done
}

# On ten terminal types, each through its own terminfo entry.
fall_terminaltypen() {
  local typ
  for typ in xterm xterm-256color screen screen-256color tmux-256color vt100 vt220 linux rxvt-unicode ansi; do
    fall="the view with TERM=$typ"
    starten 80 25 "env TERM=$typ $(ansicht)"
    warten_auf_text "^$endhinweis\$" || continue
    pruefen_ansicht 100 80 25 "the run is over" 100 "$endhinweis"
    pruefen_cursor_nach "$endhinweis" 23
    tippen q
    warten_auf_ende && pruefen_ende 0 && pruefen_schlusszeile
  done
}

# The window changes during the run and at the prompt: the notice while it is
# too small, the view laid out anew for each size.
fall_groessenaenderung() {
  starten 80 25 "$(ansicht --delay=60)"
  warten_auf_text '^ Generation [1-9]' || return
  fenstergroesse 40 12
  warten_auf_text '^window too small: at least 48x16$' || return
  fenstergroesse 100 30
  warten_bis "16 rows of the population" 20 zeile_passt 27 '^ \+16 ' || { bildschirm >&2; return; }
  zeigt "^$endhinweis" && scheitern "the run was over before the window grew again"
  warten_auf_text "^$endhinweis\$" 60 || return
  pruefen_ansicht 100 100 30 "the run is over" 100 "$endhinweis"
  fenstergroesse 50 18
  warten_bis "the view for 50x18" 20 zeile_passt 15 '^ \+4 ' || { bildschirm >&2; return; }
  pruefen_ansicht 100 50 18 "the run is over" 100 "$endhinweis"
  pruefen_cursor_nach "$endhinweis" 16
  fenstergroesse 30 10
  warten_auf_text '^window too small: at lea' || return
  tippen q
  warten_auf_ende && pruefen_ende 0
}

# Space and Enter run one generation each, other keys are passed over, c runs
# on to the end at the pause's pace; the hint says so while the run waits.
fall_schritte() {
  local pid
  starten 80 25 "$(ansicht --step --delay=20)"
  warten_auf_text "^$schritthinweis\$" || return
  pruefen_ansicht 0 80 25 "waiting for a key" 100 "$schritthinweis"
  nichts_darunter 25
  pruefen_cursor_nach "$schritthinweis" 23
  pid=$(programm) || { scheitern "no program process"; return; }
  tippen Space
  warten_bis "generation 1" 20 generation_ist 1 || return
  tippen Enter
  warten_bis "generation 2" 20 generation_ist 2 || return
  tippen x Up F5 Escape
  warten_bis "the program in its wait" 20 wartet "$pid" || return
  kurz_warten 0.3
  generation_ist 2 || scheitern "another key ran a generation"
  pruefen_ansicht 2 80 25 "waiting for a key" 100 "$schritthinweis"
  tippen c
  warten_auf_text "^$endhinweis\$" 60 || return
  pruefen_ansicht 100 80 25 "the run is over" 100 "$endhinweis"
  tippen q
  warten_auf_ende && pruefen_ende 0 && pruefen_schlusszeile
}

# Each row as the model has it at its rank: the genes, the result, and how
# it came to be (the model knows the kind of origin; the view adds the
# parents' ranks and the cut).
python3 "$hier/modell.py" --population 1 > "$arbeit/population"
pruefen_zeilen() {
  bildschirm > "$arbeit/ansicht"
  python3 - "$arbeit/population" "$1" "$arbeit/ansicht" << 'PY' || scheitern "the rows of generation $1 differ from the model's"
import re, sys
muster = {
    "first": r"first generation",
    "kept": r"kept",
    "child": r"child of \d+\+\d+ cut at [0-3]",
    "mutated": r"(mutated( from \d+)?|child of \d+\+\d+ cut at [0-3], mutated)",
}
modell = [z.split(",") for z in open(sys.argv[1]) if z.split(",")[0] == sys.argv[2]]
zeilen = [z.rstrip("\n") for z in open(sys.argv[3])][11:-3]
fehler = 0
for zeile, m in zip(zeilen, modell):
    erwartet = r" *%d +%s +%s +%s +%s +%.6f  %s" % (int(m[1]) + 1, m[2], m[3], m[4], m[5], float(m[6]), muster[m[7]])
    if not re.fullmatch(erwartet, zeile):
        print("'%s' is not /%s/" % (zeile, erwartet), file=sys.stderr)
        fehler = 1
sys.exit(fehler if len(zeilen) == 46 else 1)
PY
}
fall_herkunft() {
  starten 100 60 "$(ansicht --step)"
  local generation
  for generation in 0 1 2; do
    warten_bis "generation $generation" 20 generation_ist "$generation" || return
    warten_auf_text "^$schritthinweis\$" || return
    pruefen_zeilen "$generation"
    tippen Space
  done
  tippen q
  warten_auf_ende && pruefen_ende 0
}

# q ends the run where it is: no generation more, no closing key; the screen
# stays and the line below it tells how to repeat the run. A CSV it was to
# write is not written, and one line says so.
fall_q() {
  rm -f "$arbeit/lauf.csv"
  starten 80 25 "$(ansicht -g 3 --step --csv="$arbeit/lauf.csv") 2> $arbeit/fehlerausgabe"
  warten_auf_text "^$schritthinweis\$" || return
  tippen Space
  warten_bis "generation 1" 20 generation_ist 1 || return
  tippen q
  warten_auf_ende || return
  pruefen_ende 0
  pruefen_ansicht 1 80 25 "the run is over" 3 ""
  zeile_passt 24 "^$wiederholen --generations=3\$" || scheitern "row 24: '$(bildschirm | sed -n 24p)'"
  [ ! -e "$arbeit/lauf.csv" ] || scheitern "a CSV of the unfinished run"
  grep -qx "gensuche: the run ended with q before its last generation: $arbeit/lauf.csv is not written" \
    "$arbeit/fehlerausgabe" || scheitern "standard error: $(cat "$arbeit/fehlerausgabe")"
}

# The classic screen steps too: its hint in row 20 while it waits, gone when
# q ends the run, and no prompt then.
fall_schritte_klassisch() {
  starten 80 25 "$(zur_zeit "$arbeit/b/gensuche") --step"
  warten_auf_text '^ Leertaste/Enter: weiter  c: ohne Halt  q: Ende$' || return
  zeile_passt 20 '^ Leertaste/Enter: weiter  c: ohne Halt  q: Ende$' || scheitern "the hint not in row 20"
  zeile_passt 2 '^ Ausgabe$' || scheitern "row 2: $(bildschirm | sed -n 2p)"
  tippen Enter
  tippen q
  warten_auf_ende || return
  pruefen_ende 0
  zeigt 'Leertaste' && scheitern "the hint stayed"
  zeigt '!TASTE!' && scheitern "a prompt after q"
  zeile_passt 24 "^$wiederholen\$" || scheitern "row 24: '$(bildschirm | sed -n 24p)'"
}

# Ctrl-Z during the run and while it waits for a step, a command at the
# shell, fg: the view back in full, keys without echo again.
fall_strg_z() {
  local befehl
  for befehl in "--delay=40" "--step"; do
    fall="Ctrl-Z and fg, $befehl"
    jobshell || continue
    tippen "$(ansicht "$befehl")" Enter
    warten_auf_text '^ Generation' || continue
    [ "$befehl" = --step ] && { warten_auf_text "^$schritthinweis\$" || continue; }
    tippen C-z
    warten_auf_text 'Stopped' || continue
    eingeben "ls / > /dev/null; echo 'the shell was here'" || continue
    tippen fg Enter
    warten_bis "the shell's lines gone from the screen" 20 zeigt_nicht 'the shell was here' || continue
    warten_bis "keys without echo again" 20 tastenmodus || continue
    [ "$befehl" = --step ] && { pruefen_ansicht 0 80 25 "waiting for a key" 100 "$schritthinweis"; tippen c; }
    warten_auf_text "^$endhinweis\$" 60 || continue
    pruefen_ansicht 100 80 25 "the run is over" 100 "$endhinweis"
    tippen q
    warten_bis "the shell's prompt in row 25" 20 zeile_passt 25 '^\$' || continue
    pruefen_job_ende 0
  done
}

# Signals end it as they end the classic screen: with the signal's status,
# the terminal's settings back, the cursor below the view. Its parent is a
# plain process, which tells nothing on the screen.
fall_signale() {
  local variante signal warten elternteil
  elternteil="python3 -c 'import subprocess, sys; r = subprocess.call(sys.argv[1:]); sys.exit(128 - r if r < 0 else r)'"
  for variante in "TERM|--delay=40|^ Generation" "INT|--step|^$schritthinweis\$" "HUP||^$endhinweis\$"; do
    IFS='|' read -r signal befehl warten <<< "$variante"
    fall="SIG$signal, $befehl"
    # shellcheck disable=SC2086 # an option or none
    starten 80 25 "$elternteil $(ansicht $befehl)"
    warten_auf_text "$warten" || continue
    kill -s "$signal" "$(programm)"
    warten_auf_ende && pruefen_ende $((128 + $(kill -l "$signal"))) && pruefen_schlusszeile 23
  done
}

# Under a German locale the view is German (the classic screen is German in
# every locale: see uebersetzung.sh).
fall_deutsch() {
  starten 80 25 "env LC_ALL=de_DE.UTF-8 $(ansicht)"
  warten_auf_text '^ Eine Taste beendet das Programm\.$' || return
  zeile_passt 1 '^ Generation 100 / 100  jetzt: Lauf vorbei$' || scheitern "row 1: $(bildschirm | sed -n 1p)"
  zeile_passt 2 '^ bestes |Ergebnis| \+0\.044043$' || scheitern "row 2: $(bildschirm | sed -n 2p)"
  zeile_passt 4 '^ verschiedene Individuen \+10 von 150$' || scheitern "row 4: $(bildschirm | sed -n 4p)"
  zeile_passt 11 '^ Rang .* Ergebnis  Herkunft$' || scheitern "row 11: $(bildschirm | sed -n 11p)"
  pruefen_cursor_nach " Eine Taste beendet das Programm." 23
  tippen q
  warten_auf_ende && pruefen_ende 0
}

# Without a terminal to wait on, --step is refused with one line and nothing
# drawn; in German under a German locale.
fall_schritte_ohne_terminal() {
  local variante umleitung sprache meldung status
  for variante in "< /dev/null||--step waits for keys on a terminal: standard input and output must be one; try 'gensuche --help'" \
    "> $arbeit/aus||--step waits for keys on a terminal: standard input and output must be one; try 'gensuche --help'" \
    "< /dev/null|LC_ALL=de_DE.UTF-8|--step wartet auf Tasten an einem Terminal: Standardeingabe und -ausgabe müssen eines sein; siehe 'gensuche --help'"; do
    IFS='|' read -r umleitung sprache meldung <<< "$variante"
    fall="--step $umleitung $sprache"
    starten 80 25 "env $sprache $gensuche --step --view=population $umleitung 2> $arbeit/fehlerausgabe"
    warten_auf_ende || continue
    pruefen_ende 2
    [ "$(cat "$arbeit/fehlerausgabe")" = "gensuche: $meldung" ] ||
      scheitern "standard error: $(cat "$arbeit/fehlerausgabe")"
    [ -z "$(bildschirm | tr -d ' \n')" ] || scheitern "something drawn: $(bildschirm)"
  done
}

# Into a pipe the view is a transcript: a line for each row of each picture
# that changed, laid out for 80 by 25; no key is waited for.
fall_mitschrift() {
  "$gensuche" --seed=1 --view=population < /dev/null > "$arbeit/mitschrift" 2> "$arbeit/fehlerausgabe" ||
    scheitern "status $?"
  grep -qx "repeat this run: $gensuche --seed=1" "$arbeit/fehlerausgabe" || scheitern "$(cat "$arbeit/fehlerausgabe")"
  [ "$(head -n 1 "$arbeit/mitschrift")" = " Generation 0 / 100  now: making the first generation" ] ||
    scheitern "first line: $(head -n 1 "$arbeit/mitschrift")"
  [ "$(tail -n 1 "$arbeit/mitschrift")" = "$endhinweis" ] || scheitern "last line: $(tail -n 1 "$arbeit/mitschrift")"
  grep -qx " Generation 100 / 100  now: the run is over" "$arbeit/mitschrift" || scheitern "no end in the transcript"
  [ "$(grep -c '^ Generation [0-9]* / 100  now: display$' "$arbeit/mitschrift")" -eq 100 ] ||
    scheitern "not 100 generations shown"
  awk 'length($0) >= 80 { exit 1 }' "$arbeit/mitschrift" || scheitern "a line of 80 columns or more"
}

# A picture goes out in one write: one for each of the 503 phases and the
# 101 ranked generations (each changes the picture), one for the end, one
# for the clear and one for the line after the end.
fall_schreibaufrufe() {
  local anzahl
  starten 80 25 "strace -o $arbeit/schreiben -e trace=write -e signal=none -s 0 env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 $(ansicht)"
  warten_auf_text "^$endhinweis\$" || return
  tippen q
  warten_auf_ende || return
  anzahl=$(grep -c '^write(1,' "$arbeit/schreiben")
  [ "$anzahl" -eq 607 ] || scheitern "$anzahl writes to the terminal instead of 607"
}

faelle=(
  "windows of several sizes|fall_fenster"
  "ten terminal types|fall_terminaltypen"
  "size changes|fall_groessenaenderung"
  "origins against the model|fall_herkunft"
  "step keys|fall_schritte"
  "q ends the run|fall_q"
  "steps on the classic screen|fall_schritte_klassisch"
  "Ctrl-Z and fg|fall_strg_z"
  "signals|fall_signale"
  "German|fall_deutsch"
  "--step without a terminal|fall_schritte_ohne_terminal"
  "transcript|fall_mitschrift"
  "write calls|fall_schreibaufrufe"
)
faelle_ausfuehren

[ "$fehler" -eq 0 ] && echo "population view end to end: all checks passed"
exit "$fehler"
