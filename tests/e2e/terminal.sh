#!/usr/bin/env bash
# The real binary in a real terminal: tmux provides one (80 by 25 unless a
# case says otherwise), faketime fixes the clock, capture-pane reads the
# screen back, and strace slows a run from outside where a case types during it.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
for werkzeug in tmux strace python3; do
  command -v "$werkzeug" >/dev/null || { echo "FAIL: $werkzeug is not installed" >&2; exit 1; }
done
arbeit=$(mktemp -d)
# A tmux server of its own for every case: a server that is still shutting
# down never meets the next case's.
nummer=0
tmux_=(tmux -L "gensuche-e2e-$$-0" -f /dev/null)
neues_fenster() {
  "${tmux_[@]}" kill-server 2>/dev/null
  nummer=$((nummer + 1))
  tmux_=(tmux -L "gensuche-e2e-$$-$nummer" -f /dev/null)
  "${tmux_[@]}" new-session -d -x "$1" -y "$2" -s e2e "$3"
}
trap '"${tmux_[@]}" kill-server 2>/dev/null; rm -rf "$arbeit"' EXIT
fehler=0
fall=""
scheitern() { echo "FAIL [$fall]: $*" >&2; fehler=1; }

# The run's screen for the second 1 (seed 1), from the independent model.
python3 "$hier/modell.py" 1 > "$arbeit/modell"
erwartet_bildschirm() {
  local zeilen=$1 panel
  panel=$(tail -n 6 "$arbeit/modell" | head -n 5)
  for ((z = 1; z <= zeilen; z++)); do
    case $z in
      2) echo " Ausgabe" ;;
      6) echo " Variablen" ;;
      7 | 8 | 9 | 10) echo " $(sed -n "$((z - 6))p" <<< "$panel")" ;;
      22) echo " $(sed -n 5p <<< "$panel")" ;;
      23) printf '%35s!TASTE!\n' "" ;;
      *) echo "" ;;
    esac
  done
}

# Starts a case: a shell in a fresh tmux window that records the terminal
# settings, runs the given command line, then records its status, the
# settings again and whatever keys are left over for the shell.
starten() {
  local spalten=$1 zeilen=$2 befehl=$3
  rm -f "$arbeit"/{status,vorher,nachher,rest,fertig,fehlerausgabe}
  # A trap (not an ignore, which the program would inherit) keeps this shell
  # alive when Ctrl-C ends the program.
  cat > "$arbeit/lauf.sh" <<SKRIPT
trap : INT
stty -g > "$arbeit/vorher"
$befehl
echo \$? > "$arbeit/status"
stty -g > "$arbeit/nachher"
rest=""
IFS= read -r -s -t 1 -n 64 rest
printf '%s' "\$rest" | od -An -c | tr -s ' ' > "$arbeit/rest"
touch "$arbeit/fertig"
exec sleep 600
SKRIPT
  neues_fenster "$spalten" "$zeilen" "bash --norc --noprofile $arbeit/lauf.sh"
}

# shellcheck source=uhr.sh
source "$hier/uhr.sh"
# Every case runs at second 1, seed 1.
zur_zeit() { zur_sekunde 1 "$@"; }
# LeakSanitizer cannot stop the world of a traced process: a sanitizer build
# checks for leaks everywhere but under strace.
unter_strace() { echo "env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 $(zur_zeit "$*")"; }
# strace -DDD keeps the tracer out of the job, so Ctrl-Z stops only the
# program; every write(2) of the program waits $1 microseconds first.
langsam() { echo "strace -DDD -o /dev/null -e trace=write -e inject=write:delay_enter=$1 $(unter_strace "$2")"; }

bildschirm() { "${tmux_[@]}" capture-pane -p -t e2e 2>/dev/null; }
cursor() { "${tmux_[@]}" display -p -t e2e '#{cursor_x},#{cursor_y}'; }
tippen() { "${tmux_[@]}" send-keys -t e2e "$@"; }

warten_auf_text() {
  local muster=$1 grenze=$((SECONDS + ${2:-20}))
  until bildschirm | grep -q -- "$muster"; do
    ((SECONDS < grenze)) || { scheitern "'$muster' never showed"; return 1; }
    sleep 0.05
  done
}
warten_auf_ende() {
  local grenze=$((SECONDS + ${1:-20}))
  until [ -e "$arbeit/fertig" ]; do
    ((SECONDS < grenze)) || { scheitern "the program did not end"; return 1; }
    sleep 0.05
  done
}
pruefen_ende() {
  local status=$1 rest=${2:-}
  [ "$(cat "$arbeit/status")" = "$status" ] || scheitern "status $(cat "$arbeit/status") instead of $status"
  cmp -s "$arbeit/vorher" "$arbeit/nachher" || scheitern "terminal settings not restored"
  [ "$(tr -d ' \n' < "$arbeit/rest")" = "$rest" ] || scheitern "left for the shell: '$(cat "$arbeit/rest")'"
}
pruefen_layout() {
  diff <(erwartet_bildschirm 25) <(bildschirm) > "$arbeit/diff" || { scheitern "screen differs:"; cat "$arbeit/diff" >&2; }
}

fall="the screen while it waits"
starten 80 25 "$(zur_zeit "$gensuche")"
if warten_auf_text '!TASTE!'; then
  pruefen_layout
  [ "$(cursor)" = "42,22" ] || scheitern "cursor at $(cursor) (0-based) instead of 42,22"
  tippen q
  warten_auf_ende && pruefen_ende 0
fi

fall="keys typed during the run"
starten 80 25 "$(langsam 3000 "$gensuche")"
if warten_auf_text 'Ausgabe'; then
  # Neither character occurs anywhere in the layout.
  tippen '#%'
  sleep 0.3
  bildschirm | grep -q '[#%]' && { scheitern "typed keys show on the screen"; bildschirm >&2; }
  # The first key ends the wait the moment the prompt is written.
  warten_auf_ende 60 && pruefen_ende 0 % && pruefen_layout
fi

for taste in Up F5 C-Right Escape; do
  fall="closing key $taste"
  starten 80 25 "$(zur_zeit "$gensuche")"
  warten_auf_text '!TASTE!' && tippen "$taste" && warten_auf_ende && pruefen_ende 0
done
fall="closing key ä"
starten 80 25 "$(zur_zeit "$gensuche")"
warten_auf_text '!TASTE!' && tippen -l 'ä' && warten_auf_ende && pruefen_ende 0

fall="Ctrl-C during the wait"
starten 80 25 "$(zur_zeit "$gensuche")"
warten_auf_text '!TASTE!' && tippen C-c && warten_auf_ende && pruefen_ende 130

fall="SIGTERM during the run"
starten 80 25 "$(langsam 3000 "$gensuche")"
if warten_auf_text 'Ausgabe'; then
  pid=$(pgrep -P "$("${tmux_[@]}" display -p -t e2e '#{pane_pid}')" -x gensuche)
  kill -TERM "$pid"
  warten_auf_ende && pruefen_ende 143
fi

fall="Ctrl-Z and fg during the run"
neues_fenster 80 25 "env PS1='$ ' dash -i"
warten_auf_text '^\$'
# The program is the shell's job itself, as it is for a person: the shell
# takes the terminal back only once the program has stopped.
tippen "stty -g > $arbeit/vorher" Enter
tippen "$(langsam 3000 "$gensuche")" Enter
if warten_auf_text 'Ausgabe'; then
  tippen C-z
  warten_auf_text 'Stopped'
  tippen "stty -a | tr ' ' '\\n' | grep -x -e echo -e -echo -e icanon -e -icanon > $arbeit/angehalten" Enter
  sleep 0.5
  [ "$(tr '\n' ' ' < "$arbeit/angehalten")" = "icanon echo " ] || scheitern "while stopped the shell has: $(cat "$arbeit/angehalten")"
  tippen clear Enter fg Enter
  warten_auf_text 'Ausgabe'
  tippen '#'
  sleep 0.3
  bildschirm | grep -q '#' && scheitern "a key typed after fg shows on the screen"
  # The typed key ends the wait at once; then the shell's prompt returns.
  warten_auf_text 'TASTE!\$ *$' 60
  tippen "echo \$? > $arbeit/status; stty -g > $arbeit/nachher" Enter
  sleep 0.5
  [ "$(cat "$arbeit/status" 2>/dev/null)" = 0 ] || { scheitern "the resumed run did not finish with status 0"; bildschirm >&2; }
  cmp -s "$arbeit/vorher" "$arbeit/nachher" || scheitern "terminal settings not restored"
fi

# The transcript on the terminal, where the screen cannot hold the layout.
for variante in "40 20 TERM=screen" "80 25 TERM=dumb" "80 25 -u TERM"; do
  read -r spalten zeilen umgebung <<< "$variante"
  fall="transcript in ${spalten}x$zeilen with env $umgebung"
  starten "$spalten" "$zeilen" "env $umgebung $(zur_zeit "$gensuche")"
  if warten_auf_text '^!TASTE!'; then
    sichtbar=$(bildschirm | sed '/^$/d')
    tail -n "$(wc -l <<< "$sichtbar")" "$arbeit/modell" > "$arbeit/ende_modell"
    diff "$arbeit/ende_modell" <(echo "$sichtbar") > /dev/null || scheitern "not the plain transcript"
    tippen x
    warten_auf_ende && pruefen_ende 0
  fi
done

fall="output to a file while a person waits at the terminal"
starten 80 25 "$(zur_zeit "$gensuche") > $arbeit/ausgabe"
warten_auf_text '^!TASTE!$' && tippen y && warten_auf_ende && pruefen_ende 0
[ "$(wc -l < "$arbeit/ausgabe")" -eq 1104 ] || scheitern "the file has not the whole transcript"

# Output that fails: status 1, one line on standard error, the terminal restored.
ausgabe_scheitert() {
  fall="output to $1"
  starten 80 25 "$2 2> $arbeit/fehlerausgabe"
  warten_auf_ende && pruefen_ende 1
  grep -qx "gensuche: Ausgabe fehlgeschlagen: $3" "$arbeit/fehlerausgabe" ||
    scheitern "message: $(cat "$arbeit/fehlerausgabe")"
}
ausgabe_scheitert /dev/full "$(zur_zeit "$gensuche") > /dev/full" "No space left on device"
schliessen="python3 -c 'import os, sys; r, w = os.pipe(); os.close(r); os.dup2(w, 1); os.execvp(sys.argv[1], sys.argv[1:])'"
ausgabe_scheitert "a closed pipe" "$schliessen $(zur_zeit "$gensuche")" "Broken pipe"

fall="one write for the clear, one for each text with its move"
starten 80 25 "strace -o $arbeit/schreiben -e trace=write -e signal=none -s 0 $(unter_strace "$gensuche")"
if warten_auf_text '!TASTE!'; then
  tippen q
  warten_auf_ende
  anzahl=$(grep -c '^write(1,' "$arbeit/schreiben")
  [ "$anzahl" -eq 1105 ] || scheitern "$anzahl writes to the terminal instead of 1105"
fi

[ "$fehler" -eq 0 ] && echo "terminal end to end: all checks passed"
exit "$fehler"
