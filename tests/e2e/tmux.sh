# Sourced (after gemeinsam.sh) by the end-to-end scripts that run the program
# in a real terminal: tmux provides one, capture-pane reads the screen back,
# send-keys types. Every wait is for a condition, with a deadline; a wait
# that times out fails its case. The cases of a script run through
# faelle_ausfuehren: GENSUCHE_E2E_FAELLE (an extended regular expression)
# picks cases by name, GENSUCHE_E2E_MAL repeats each of them (to find a flaky
# one).

werkzeuge_noetig tmux pgrep

# A tmux server of its own for every window: a server that is still shutting
# down never meets the next case's.
tmux_nummer=0
tmux_=(tmux -L "gensuche-e2e-$$-0" -f /dev/null)
neues_fenster() {
  "${tmux_[@]}" kill-server 2>/dev/null
  tmux_nummer=$((tmux_nummer + 1))
  tmux_=(tmux -L "gensuche-e2e-$$-$tmux_nummer" -f /dev/null)
  "${tmux_[@]}" new-session -d -x "$1" -y "$2" -s e2e "$3"
}
nachher() { "${tmux_[@]}" kill-server 2>/dev/null; }

# The case under way, named in every failure.
fall=""
scheitern() { echo "FAIL [$fall]: $*" >&2; fehler=1; }

bildschirm() { "${tmux_[@]}" capture-pane -p -t e2e 2>/dev/null; }
cursor() { "${tmux_[@]}" display -p -t e2e '#{cursor_x},#{cursor_y}'; }
tippen() { "${tmux_[@]}" send-keys -t e2e "$@"; }
fenstergroesse() { "${tmux_[@]}" resize-window -t e2e -x "$1" -y "$2"; }
fenster_tty() { "${tmux_[@]}" display -p -t e2e '#{pane_tty}'; }

# A pause of $1 seconds within bash itself: a new process (sleep) may wait
# long for a processor while a program with many threads runs.
mkfifo "$arbeit/nie"
exec {nie_fd}<> "$arbeit/nie"
kurz_warten() { read -r -t "$1" -u "$nie_fd" _; }

# warten_bis BESCHREIBUNG FRIST BEFEHL...: until the command succeeds.
warten_bis() {
  local beschreibung=$1 grenze=$((SECONDS + $2))
  shift 2
  until "$@"; do
    ((SECONDS < grenze)) || { scheitern "timed out waiting: $beschreibung"; return 1; }
    sleep 0.05
  done
}
# warten_bis_ms BESCHREIBUNG MILLISEKUNDEN BEFEHL...: the same where the
# deadline is what a case checks (a program that must end at once).
warten_bis_ms() {
  local beschreibung=$1 frist=$2 anfang=${EPOCHREALTIME/[.,]/}
  shift 2
  until "$@"; do
    (((${EPOCHREALTIME/[.,]/} - anfang) / 1000 < frist)) || { scheitern "not within $frist ms: $beschreibung"; return 1; }
    kurz_warten 0.01
  done
}
zeigt() { bildschirm | grep -q -- "$1"; }
zeigt_nicht() { ! zeigt "$1"; }
warten_auf_text() { warten_bis "'$1' on the screen" "${2:-20}" zeigt "$1"; }
warten_auf_datei() { warten_bis "the file $1" "${2:-20}" test -e "$1"; }

# The program's process: the shell's child, or its grandchild under a parent.
programm() {
  local shell kind
  shell=$("${tmux_[@]}" display -p -t e2e '#{pane_pid}')
  for kind in $(pgrep -P "$shell"); do
    pgrep -x gensuche | grep -qx "$kind" && { echo "$kind"; return; }
    pgrep -P "$kind" -x gensuche && return
  done
  return 1
}
angehalten() { grep -q '^State:.*T' "/proc/$1/status" 2>/dev/null; }
# Held up in a write to the terminal (its output stopped by Ctrl-S).
schreibt() { grep -q wait_woken "/proc/$1/wchan" 2>/dev/null; }
# Gone or a zombie; read by bash alone, for a deadline in milliseconds.
beendet() {
  local zeile
  while read -r zeile; do
    [[ $zeile == State:* ]] && { [[ $zeile == *Z* ]]; return; }
  done 2>/dev/null < "/proc/$1/status"
  return 0
}

# The terminal's settings as stty lists them, one to a line.
einstellungen() { stty -F "$(fenster_tty)" -a | tr ' ;' '\n\n'; }
# Without echo and line editing, as the program has it while it runs; and
# with both, as a shell has it.
tastenmodus() { einstellungen | grep -qx -- -echo && einstellungen | grep -qx -- -icanon; }
zeilenmodus() { einstellungen | grep -qx echo && einstellungen | grep -qx icanon; }

# A shell with job control in a fresh window (80 by 25 and bash unless the
# arguments say otherwise), as a person has it; the program becomes its job.
# Records the settings it has for its jobs.
jobshell() {
  rm -f "$arbeit"/{status,vorher,nachher,bereit}
  neues_fenster "${1:-80}" "${2:-25}" \
    "env PS1='$ ' HISTFILE=/dev/null INPUTRC=/dev/null ${3:-bash --norc --noprofile -i}"
  warten_auf_text '^\$ *$' && eingeben "ulimit -c 0; stty -g > $arbeit/vorher"
}
# A command line for the job shell; returns once the shell has run it.
eingeben() {
  rm -f "$arbeit/bereit"
  tippen "$1; touch $arbeit/bereit" Enter
  warten_auf_datei "$arbeit/bereit"
}
# The program's status and the settings after it, in the job shell.
pruefen_job_ende() {
  eingeben "echo \$? > $arbeit/status; stty -g > $arbeit/nachher" || return 1
  [ "$(cat "$arbeit/status")" = "$1" ] || scheitern "status $(cat "$arbeit/status") instead of $1"
  cmp -s "$arbeit/vorher" "$arbeit/nachher" || scheitern "terminal settings not restored"
}

# Runs the cases of the array faelle, each "name|function".
faelle_ausfuehren() {
  local eintrag name mal
  for eintrag in "${faelle[@]}"; do
    name=${eintrag%%|*}
    [[ $name =~ ${GENSUCHE_E2E_FAELLE:-.} ]] || continue
    for ((mal = 1; mal <= ${GENSUCHE_E2E_MAL:-1}; mal++)); do
      fall=$name
      echo "-- $name"
      "${eintrag##*|}"
    done
  done
}
