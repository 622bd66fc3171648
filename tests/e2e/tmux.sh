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

# Starts a case: a shell in a fresh tmux window that records the terminal
# settings, runs the given command line, then records its status, the
# settings again and whatever keys are left over for the shell. The shell is
# no interactive one: it neither resets the terminal nor prints anything.
starten() {
  local spalten=$1 zeilen=$2 befehl=$3
  rm -f "$arbeit"/{status,vorher,nachher,rest,fertig,fehlerausgabe}
  # A trap (not an ignore, which the program would inherit) keeps this shell
  # alive when Ctrl-C ends the program. No core files from SIGABRT.
  cat > "$arbeit/lauf.sh" <<SKRIPT
trap : INT
ulimit -c 0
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

zeile_passt() { bildschirm | sed -n "$1p" | grep -q -- "$2"; }
warten_auf_ende() { warten_auf_datei "$arbeit/fertig" "${1:-20}"; }
# Bytes typed into the window that nobody has read yet.
ungelesen() {
  python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0])' "$(fenster_tty)"
}
getippt() { [ "$(ungelesen)" -ge "$1" ] 2>/dev/null; }
# The program is blocked in its wait for a key (and so has not ended).
wartet() { [ -e "/proc/$1" ] && grep -qE "poll|wait_woken|tty_read" "/proc/$1/wchan" 2>/dev/null; }

# The end of a case that starten began: the status, the settings restored,
# and what was left over for the shell.
pruefen_ende() {
  local status=$1 rest=${2:-}
  [ "$(cat "$arbeit/status")" = "$status" ] || scheitern "status $(cat "$arbeit/status") instead of $status"
  cmp -s "$arbeit/vorher" "$arbeit/nachher" || scheitern "terminal settings not restored"
  [ "$(tr -d ' \n' < "$arbeit/rest")" = "$rest" ] || scheitern "left for the shell: '$(cat "$arbeit/rest")'"
}
# After the key the line below the layout tells how to repeat the run, and
# the cursor stands at the start of the next row: 0-based row 24 in a window
# of 25 rows. Ended by a signal instead, it stands at the start of the row
# below the layout.
pruefen_schlusszeile() {
  local zeile=${1:-24}
  [ "$(cursor)" = "0,$zeile" ] || scheitern "cursor at $(cursor) (0-based) instead of 0,$zeile after the end"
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
