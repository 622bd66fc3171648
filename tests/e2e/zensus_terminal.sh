#!/usr/bin/env bash
# The census where a person watches it: its progress line in a real terminal
# (see tmux.sh), on one thread, two and a thousand, and the signals that end
# it, or that it must leave alone.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
# shellcheck source=tmux.sh
source "$hier/tmux.sh"
werkzeuge_noetig setpriv strace

# The program writes its files in a directory of their own, where every
# file left over shows; the test keeps its own files one level up.
mkdir "$arbeit/ort"
cd "$arbeit/ort" || exit 1
dateien() { ls -A | tr '\n' ' '; }
keine_dateien() { [ -z "$(dateien)" ] || scheitern "files left: $(dateien)"; rm -f ./* ./.??*; }
# A census cut short keeps the runs it had done in the journal beside its
# CSV (none, where no run had ended): nothing else stays.
nur_journal() {
  [ -z "$(dateien)" ] || [ "$(dateien)" = "$1.journal " ] || scheitern "files left: $(dateien)"
  rm -f ./* ./.??*
}

# The cases that end a census under way run it with ten times the default
# generations, so that however fast the machine, it is still under way when
# they come to it.

# A census in a fresh window (100 by 10 unless a case says otherwise): a
# shell that runs the command line in ort and records its status. A trap
# (not an ignore, which the program would inherit) keeps it alive when
# Ctrl-C ends the program.
zensus_starten() {
  cat > "$arbeit/lauf.sh" <<SKRIPT
trap : INT
ulimit -c 0
cd "$arbeit/ort" || exit 1
$1
echo \$? > "$arbeit/status"
exec sleep 600
SKRIPT
  rm -f "$arbeit/status"
  neues_fenster "${2:-100}" 10 "bash --norc --noprofile $arbeit/lauf.sh"
}
warten_auf_status() { warten_auf_datei "$arbeit/status" "${1:-20}"; }
status_ist() { [ "$(cat "$arbeit/status")" = "$1" ] || scheitern "status $(cat "$arbeit/status") instead of $1"; }
kein_fortschritt() { zeigt_nicht ' runs' || { scheitern "the progress line stayed"; bildschirm >&2; }; }
# The rows of the screen that show anything.
zeilen() { bildschirm | sed '/^ *$/d'; }
# The runs done, as the progress line shows them.
fertig() { bildschirm | grep -o '[0-9]*/[0-9][0-9]*' | tail -n 1 | cut -d/ -f1; }
fertig_mindestens() { [ "$(fertig)" -ge "$1" ] 2>/dev/null; }

# Ctrl-C: the progress line goes, the status is 130, the summary of the
# runs done is printed as partial, and of the files only the journal stays.
# Run again with --resume, the progress line counts the runs it took from
# the journal.
fall_strg_c() {
  local befehl="$gensuche --all-seeds --generations=1000 --jobs=1 --csv=abbruch.csv"
  zensus_starten "$befehl > $arbeit/ausgabe"
  warten_auf_text '/65536 runs .*left' 30 || return
  warten_bis "a hundred runs done" 30 fertig_mindestens 100 || return
  tippen C-c
  warten_auf_status 30 || return
  status_ist 130
  kein_fortschritt
  grep -q '^PARTIAL: cut short with [0-9]* of 65536 runs done' "$arbeit/ausgabe" || scheitern "no partial summary"
  [ "$(dateien)" = "abbruch.csv.journal " ] || { scheitern "files left: $(dateien)"; return; }
  zensus_starten "$befehl --resume > $arbeit/ausgabe"
  warten_auf_text '/65536 runs ([0-9]* from the journal)' 30 || return
  local genommen
  genommen=$(bildschirm | sed -n 's/.*runs (\([0-9]*\) from the journal).*/\1/p' | tail -n 1)
  ((genommen >= 100)) || scheitern "$genommen runs from the journal"
  tippen C-c
  warten_auf_status 30 || return
  status_ist 130
  nur_journal abbruch.csv
}

# Two threads in a terminal: the same bytes as one thread without one, and
# the progress line gone at the end.
fall_zwei_threads() {
  local saaten=--seeds=0-16383
  "$gensuche" --all-seeds "$saaten" --jobs=1 --csv="$arbeit/eins.csv" < /dev/null > "$arbeit/eins.txt" ||
    scheitern "--jobs=1: status $?"
  zensus_starten "$gensuche --all-seeds $saaten --jobs 2 --csv $arbeit/zwei.csv > $arbeit/zwei.txt"
  warten_auf_status 300 || return
  status_ist 0
  kein_fortschritt
  cmp -s "$arbeit/eins.csv" "$arbeit/zwei.csv" || scheitern "the census CSV differs between one and two threads"
  cmp -s "$arbeit/eins.txt" "$arbeit/zwei.txt" || scheitern "the census summary differs between one and two threads"
}

# Signals that the parent ignores stay ignored: nohup's SIGHUP, and SIGINT,
# as a shell without job control leaves it to a background job. Sent before
# a SIGTERM, which the census takes, they would be taken first (the lowest
# number first) if they were not ignored.
fall_ignoriert() {
  local pid status=0
  (
    trap '' INT
    exec nohup "$gensuche" --all-seeds --generations=1000 --jobs=1 --csv=ignoriert.csv < /dev/null > "$arbeit/ausgabe" 2>&1
  ) &
  pid=$!
  warten_bis "the census's threads" 20 threads_laufen "$pid" || { kill -KILL "$pid"; return; }
  kill -HUP "$pid"
  kill -INT "$pid"
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [ "$status" = 143 ] || scheitern "status $status instead of 143 (TERM)"
  nur_journal ignoriert.csv
}

threads_laufen() { [ "$(ls "/proc/$1/task" 2>/dev/null | wc -l)" -gt 1 ]; }

# A thousand threads on a few processors: Ctrl-C or SIGTERM still ends the
# census at once, the progress line and the files gone.
fall_tausend_threads() {
  local signal pid
  for signal in INT TERM; do
    fall="SIG$signal to a census on 1024 threads"
    zensus_starten "$gensuche --all-seeds --generations=1000 --jobs=1024 --csv=viele.csv > $arbeit/ausgabe"
    warten_auf_text '/65536 runs' 60 || continue
    pid=$(programm) || { scheitern "no program process"; continue; }
    kill -s "$signal" "$pid"
    warten_bis_ms "the census's end" 1000 beendet "$pid"
    warten_auf_status || continue
    status_ist $((128 + $(kill -l "$signal")))
    kein_fortschritt
    nur_journal viele.csv
  done
}

# Threads that cannot all start (a limit on the user's processes): those
# already running stop (a census of runs this long would take hours), one
# line says why, the status is 1 and no file is left. As root the limit does
# not apply: the program runs as nobody then.
fall_threads_fehlen() {
  local frei=$arbeit/frei pid status=0
  mkdir -p "$frei/ort" && cp "$gensuche" "$frei/" && chmod 755 "$arbeit" "$frei" && chmod 777 "$frei/ort" || return
  als_jemand bash -c 'cd "$1" && ulimit -u 40 && exec "$2" --all-seeds --generations=100000 --jobs=1024 --csv=z.csv' \
    _ "$frei/ort" "$frei/gensuche" < /dev/null > "$arbeit/ausgabe" 2> "$arbeit/fehlerausgabe" &
  pid=$!
  warten_bis "the program's end" 20 beendet "$pid" || { kill -KILL "$pid"; return; }
  wait "$pid" || status=$?
  [ "$status" = 1 ] || scheitern "status $status instead of 1"
  [ "$(cat "$arbeit/fehlerausgabe")" = "gensuche: cannot start the threads: Resource temporarily unavailable" ] ||
    scheitern "message: '$(cat "$arbeit/fehlerausgabe")'"
  [ -z "$(ls -A "$frei/ort")" ] || scheitern "files left: $(ls -A "$frei/ort")"
}
als_jemand() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}

# Every signal that ends a program ends the census alike, the faults of a
# thread (sent from outside here) as much as the rare and real-time ones:
# the progress line and the files go, and the program dies of the signal.
fall_alle_endesignale() {
  local signal
  for signal in SEGV ABRT BUS PWR RTMIN; do
    fall="SIG$signal to a census"
    zensus_starten "$gensuche --all-seeds --generations=1000 --jobs=2 --csv=signal.csv > $arbeit/ausgabe"
    warten_auf_text '/65536 runs' 30 || continue
    kill -s "$signal" "$(programm)"
    warten_auf_status || continue
    status_ist $((128 + $(kill -l "$signal")))
    kein_fortschritt
    nur_journal signal.csv
  done
}

# LeakSanitizer cannot stop the world of a traced process: a sanitizer build
# checks for leaks everywhere but under strace.
ohne_lsan=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

# A signal right after the census's file is created, before the census has
# begun: strace holds the program at the return of the open that creates the
# file (before the signal handlers know of it), or of the next open (where it
# looks up the processors). Either way the file goes all the same. The
# creation is the first open that creates a file, counted in a run without
# the pause.
fall_signal_nach_dem_anlegen() {
  local art nummer wann pid status ziel=$arbeit/ort/frueh.csv
  for art in "--all-seeds --seeds=0-99" "--sweep=mutations:0:1 --seeds=0-99"; do
    # shellcheck disable=SC2086 # the words of art are options
    "${ohne_lsan[@]}" strace -o "$arbeit/oeffnen" -e trace=openat "$gensuche" $art --csv="$ziel" < /dev/null > /dev/null
    rm -f "$ziel"
    nummer=$(grep -n -F 'O_CREAT' "$arbeit/oeffnen" | head -n 1 | cut -d: -f1)
    [ -n "$nummer" ] || { scheitern "no file created"; continue; }
    for wann in "$nummer" $((nummer + 1)); do
      fall="a signal right after the file is created, ${art%% *}, held at open $wann"
      # shellcheck disable=SC2086
      "${ohne_lsan[@]}" strace -o /dev/null -e trace=openat -e inject=openat:delay_exit=5000000:when=$wann \
        "$gensuche" $art --csv="$ziel" < /dev/null > /dev/null &
      pid=$!
      warten_bis "the file's creation" 20 eval '[ -n "$(ls -A)" ]' || { kill "$pid"; continue; }
      kill -TERM "$(pgrep -P "$pid" -x gensuche)"
      status=0
      wait "$pid" || status=$?
      [ "$status" = 143 ] || scheitern "status $status instead of 143"
      keine_dateien
    done
  done
}

# Output held up (Ctrl-S): the census goes on and its progress line waits
# for nothing (its main thread keeps coming back to it), and SIGTERM ends it
# at once.
fall_strg_s() {
  local pid runden
  zensus_starten "$gensuche --all-seeds --generations=1000 --jobs=1 --csv=gehalten.csv > $arbeit/ausgabe"
  warten_auf_text '/65536 runs' 30 || return
  pid=$(programm) || { scheitern "no program process"; return; }
  tippen C-s
  runden=$(wachgeworden "$pid")
  warten_bis "five more turns of the progress line while held up" 20 wachgeworden_seit "$pid" $((runden + 5)) ||
    { tippen C-q; return; }
  kill -TERM "$pid"
  warten_bis_ms "the census's end" 1000 beendet "$pid"
  tippen C-q
  warten_auf_status || return
  status_ist 143
  nur_journal gehalten.csv
}
# How often the main thread has gone to sleep: once for every turn.
wachgeworden() { sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$1/task/$1/status"; }
wachgeworden_seit() { [ "$(wachgeworden "$1")" -ge "$2" ] 2>/dev/null; }

# In a window narrower than the line: it gives up parts to fit, stays on
# one row however long it runs, and fits again when the window shrinks
# further.
fall_schmales_fenster() {
  local zeilen
  zensus_starten "$gensuche --all-seeds --generations=1000 --jobs=1 > $arbeit/ausgabe" 40
  warten_auf_text '/65536' 30 || return
  warten_bis "a few turns of the progress line" 30 fertig_mindestens 3000 || return
  [ "$(zeilen | wc -l)" = 1 ] || { scheitern "more than one row:"; bildschirm >&2; }
  zeilen | awk 'length($0) > 39 { exit 1 }' || scheitern "the line does not fit 40 columns: $(zeilen)"
  fenstergroesse 30 10
  warten_bis "the line within 30 columns" 20 letzte_zeile_passt 29 || { bildschirm >&2; return; }
  zeilen=$(zeilen | wc -l)
  warten_bis "a few more turns" 30 fertig_mindestens $(($(fertig) + 3000)) || return
  [ "$(zeilen | wc -l)" = "$zeilen" ] || { scheitern "the line leaves new rows behind:"; bildschirm >&2; }
  letzte_zeile_passt 29 || scheitern "the line does not fit 30 columns: $(zeilen | tail -n 1)"
  tippen C-c
  warten_auf_status
}
letzte_zeile_passt() { [ "$(zeilen | tail -n 1 | awk '/ runs/ { print length($0) }')" -le "$1" ] 2>/dev/null; }

# Stopped (Ctrl-Z) and sent on in the background (bg), the census draws
# nothing over the shell's prompt, nor blanks it at its end.
fall_hintergrund() {
  local pid
  jobshell || return
  tippen "$gensuche --all-seeds --seeds=0-29999 --jobs=1 > $arbeit/ausgabe" Enter
  warten_auf_text '/30000 runs' 30 || return
  pid=$(programm) || { scheitern "no program process"; return; }
  tippen C-z
  warten_auf_text 'Stopped' || return
  eingeben "bg" || return
  warten_bis "the census's end in the background" 120 beendet "$pid" || return
  bildschirm | sed -n '/Stopped/,$p' | grep -q ' runs' && { scheitern "the progress line over the shell's lines:"; bildschirm >&2; }
  zeilen | tail -n 1 | grep -q '^\$ *$' || { scheitern "the shell's prompt is gone:"; bildschirm >&2; }
  grep -q '^runs that end with a result of exactly 0' "$arbeit/ausgabe" || scheitern "the census did not end normally"
}

faelle=(
  "Ctrl-C|fall_strg_c"
  "two threads in a terminal|fall_zwei_threads"
  "signals ignored by the parent|fall_ignoriert"
  "a thousand threads|fall_tausend_threads"
  "threads that cannot start|fall_threads_fehlen"
  "every ending signal|fall_alle_endesignale"
  "a signal right after the file is created|fall_signal_nach_dem_anlegen"
  "output held up|fall_strg_s"
  "a narrow window|fall_schmales_fenster"
  "background|fall_hintergrund"
)
faelle_ausfuehren

[ "$fehler" -eq 0 ] && echo "census in a terminal end to end: all checks passed"
exit "$fehler"
