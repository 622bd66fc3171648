#!/usr/bin/env bash
# The real binary in a real terminal (80 by 25 unless a case says otherwise,
# see tmux.sh): faketime fixes the clock, and strace slows a run from
# outside where a case acts during it.
set -uo pipefail

gensuche=$(realpath "$1")
hier=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=gemeinsam.sh
source "$hier/gemeinsam.sh"
# shellcheck source=tmux.sh
source "$hier/tmux.sh"
werkzeuge_noetig strace python3

# The run's screen for the second 1 (seed 1), from the independent model,
# and the line below the layout once the run has ended.
python3 "$hier/modell.py" 1 > "$arbeit/modell"
wiederholen="repeat this run: $gensuche --seed=1"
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
      24) echo "${2:-}" ;;
      *) echo "" ;;
    esac
  done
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

# The two ways to slow a run for a case that acts during it: strace delays
# every write, --delay pauses after every generation (reading no key).
gebremst=("slowed writes|$(langsam 3000 "$gensuche")" "pauses|$(zur_zeit "$gensuche") --delay=40")

zeigt_layout() { diff <(erwartet_bildschirm "$1") <(bildschirm | head -n "$1") > /dev/null; }
# Rows 1 to n of the screen are the run's last screen; the second argument
# is what row 24 shows (the line after the end).
pruefen_layout() {
  local zeilen=${1:-25}
  diff <(erwartet_bildschirm "$zeilen" "${2:-}") <(bildschirm | head -n "$zeilen") > "$arbeit/diff" ||
    { scheitern "screen differs:"; cat "$arbeit/diff" >&2; }
}

fall_bildschirm() {
  starten 80 25 "$(zur_zeit "$gensuche")"
  warten_auf_text '!TASTE!' || return
  pruefen_layout
  [ "$(cursor)" = "42,22" ] || scheitern "cursor at $(cursor) (0-based) instead of 42,22"
  tippen q
  warten_auf_ende && pruefen_ende 0 && pruefen_layout 25 "$wiederholen" && pruefen_schlusszeile
}

fall_tasten_im_lauf() {
  local art
  for art in "${gebremst[@]}"; do
    fall="keys typed during the run, ${art%%|*}"
    starten 80 25 "${art#*|}"
    warten_auf_text 'Ausgabe' || continue
    # Neither character occurs anywhere in the layout.
    tippen '#%'
    warten_bis "the keys in the terminal's queue" 20 getippt 2 || continue
    tastenmodus || scheitern "the terminal echoes during the run"
    zeigt '[#%]' && { scheitern "typed keys show on the screen"; bildschirm >&2; }
    # The first key ends the wait the moment the prompt is written; the
    # rest goes with the program, none of it to the shell.
    warten_auf_ende 60 && pruefen_ende 0 && pruefen_layout 25 "$wiederholen"
  done
}

fall_schlusstasten() {
  local taste
  # tmux's key names, ä as the UTF-8 bytes it is, and as raw bytes what tmux
  # has no name for: Alt-Up as some terminals send it (Esc before the
  # arrow's CSI) and F1 of the Linux console.
  for taste in Up F5 C-Right Escape "-l ä" "-H 1b 1b 5b 41" "-H 1b 5b 5b 41"; do
    fall="closing key $taste"
    starten 80 25 "$(zur_zeit "$gensuche")"
    warten_auf_text '!TASTE!' || continue
    # shellcheck disable=SC2086 # the key's words are send-keys's arguments
    tippen $taste
    warten_auf_ende && pruefen_ende 0
  done
}

fall_strg_c_am_prompt() {
  starten 80 25 "$(zur_zeit "$gensuche")"
  warten_auf_text '!TASTE!' && tippen C-c && warten_auf_ende && pruefen_ende 130 && pruefen_schlusszeile 23
}

# Keys typed during the run go with the program however it ends.
fall_sigterm_im_lauf() {
  starten 80 25 "$(langsam 3000 "$gensuche")"
  warten_auf_text 'Ausgabe' || return
  tippen 'ls'
  warten_bis "the keys in the terminal's queue" 20 getippt 2 || return
  kill -TERM "$(programm)"
  warten_auf_ende && pruefen_ende 143
}

# Signals that end the program without a shell that would reset the terminal
# after it: its parent is a plain process.
fall_signale_ohne_shell() {
  local signal pid elternteil
  elternteil="python3 -c 'import subprocess, sys; r = subprocess.call(sys.argv[1:]); sys.exit(128 - r if r < 0 else r)'"
  for signal in USR1 ALRM ABRT HUP QUIT PWR IO STKFLT RTMIN RTMAX; do
    fall="SIG$signal at the prompt under a plain parent"
    starten 80 25 "$elternteil $(zur_zeit "$gensuche")"
    warten_auf_text '!TASTE!' || continue
    pid=$(programm) || { scheitern "no program process"; continue; }
    warten_bis "the program in its wait" 20 wartet "$pid" || continue
    kill -s "$signal" "$pid"
    warten_auf_ende && pruefen_ende $((128 + $(kill -l "$signal"))) && pruefen_schlusszeile 23
  done
}

# Ctrl-Z during the run, a command at the shell, fg: the screen is back
# as it was, without anyone clearing it; at the prompt it is the run's.
fall_strg_z_im_lauf() {
  local art
  for art in "${gebremst[@]}"; do
    fall="Ctrl-Z and fg during the run, ${art%%|*}"
    strg_z_im_lauf "${art#*|}"
  done
}
strg_z_im_lauf() {
  jobshell || return
  tippen "$1" Enter
  warten_auf_text 'Ausgabe' || return
  tippen C-z
  warten_auf_text 'Stopped' || return
  # While stopped the shell has its own settings back.
  eingeben "stty -g > $arbeit/angehalten" || return
  cmp -s "$arbeit/vorher" "$arbeit/angehalten" || scheitern "while stopped the shell has not its settings"
  eingeben "ls / > /dev/null; echo 'the shell was here'" || return
  tippen fg Enter
  warten_bis "the shell's lines gone from the screen" 20 zeigt_nicht 'the shell was here' || return
  warten_bis "keys without echo again" 20 tastenmodus || return
  warten_auf_text '!TASTE!' 60 || return
  pruefen_layout 23
  [ "$(cursor)" = "42,22" ] || scheitern "cursor at $(cursor) (0-based) instead of 42,22"
  tippen q
  warten_bis "the shell's prompt in row 25" 20 zeile_passt 25 '^\$' || return
  pruefen_layout 23
  pruefen_job_ende 0
}

# The same at the prompt itself: Ctrl-Z, a command, fg, and one key.
fall_strg_z_am_prompt() {
  jobshell || return
  tippen "$(zur_zeit "$gensuche")" Enter
  warten_auf_text '!TASTE!' || return
  tippen C-z
  warten_auf_text 'Stopped' || return
  eingeben "ls / > /dev/null; echo 'the shell was here'" || return
  tippen fg Enter
  warten_bis "the layout back" 20 zeigt_layout 23 || { bildschirm >&2; return; }
  [ "$(cursor)" = "42,22" ] || scheitern "cursor at $(cursor) (0-based) instead of 42,22 after fg"
  tippen q
  warten_bis "the shell's prompt in row 25" 20 zeile_passt 25 '^\$' || return
  pruefen_layout 23
  pruefen_job_ende 0
}

# Stopped from outside (SIGSTOP, as a debugger or tracer does), the shell
# takes the terminal back with its own settings; after fg one key, without
# Enter and unechoed, ends the program.
fall_sigstop_von_aussen() {
  local pid
  jobshell || return
  tippen "$(zur_zeit "$gensuche")" Enter
  warten_auf_text '!TASTE!' || return
  pid=$(programm) || { scheitern "no program process"; return; }
  kill -STOP "$pid"
  warten_auf_text 'Stopped' || return
  tippen fg Enter
  warten_bis "the layout back" 20 zeigt_layout 23 || { bildschirm >&2; return; }
  tippen '#'
  warten_bis "the program's end" 20 beendet "$pid" || return
  zeigt '#' && scheitern "the key was echoed"
  pruefen_layout 23
  pruefen_job_ende 0
}

# A stopped job ended from the shell: kill %1 and kill -HUP %1. The program
# does not stop again on the way out (tty output), it ends.
fall_kill_gestoppt() {
  local pid signal
  for signal in TERM HUP; do
    fall="Ctrl-Z, then kill -$signal %1"
    jobshell || continue
    tippen "$(zur_zeit "$gensuche")" Enter
    warten_auf_text '!TASTE!' || continue
    pid=$(programm) || { scheitern "no program process"; continue; }
    tippen C-z
    warten_auf_text 'Stopped' || continue
    eingeben "kill -$signal %1" || continue
    warten_bis "the program's end" 10 beendet "$pid" || { grep State "/proc/$pid/status" >&2; continue; }
    eingeben "wait %1 2> /dev/null; stty -g > $arbeit/nachher" || continue
    cmp -s "$arbeit/vorher" "$arbeit/nachher" || scheitern "the shell's settings changed"
  done
}

# In the background, started there or sent on there with bg, the program
# stops (tty output) until fg brings it to the foreground, and the shell's
# settings stay the shell's.
fall_hintergrund() {
  local pid
  jobshell || return
  eingeben "$(zur_zeit "$gensuche") --delay=30 & true" || return
  pid=$(programm) || { scheitern "no program process"; return; }
  warten_bis "the program stopped in the background" 20 angehalten "$pid" || return
  eingeben "stty -g > $arbeit/nachher" || return
  cmp -s "$arbeit/vorher" "$arbeit/nachher" || scheitern "the shell's settings changed"
  tippen fg Enter
  warten_auf_text 'Ausgabe' || return
  tippen C-z
  warten_auf_text 'Stopped' || return
  eingeben "ls / > /dev/null; echo 'the shell was here'; bg" || return
  warten_bis "the program stopped again in the background" 20 angehalten "$pid" || return
  tippen fg Enter
  warten_bis "the shell's lines gone from the screen" 20 zeigt_nicht 'the shell was here' || return
  warten_auf_text '!TASTE!' 60 || return
  pruefen_layout 23
  tippen q
  warten_bis "the shell's prompt in row 25" 20 zeile_passt 25 '^\$' || return
  pruefen_job_ende 0
}

# Output held up (Ctrl-S) while the program writes: a signal that ends it
# ends it at once all the same, neither the program nor its way out waits
# for the output to go on.
fall_strg_s() {
  local pid
  starten 80 25 "$(zur_zeit "$gensuche") --delay=40"
  warten_auf_text 'Ausgabe' || return
  pid=$(programm) || { scheitern "no program process"; return; }
  tippen C-s
  warten_bis "the program held up in a write" 20 schreibt "$pid" || { tippen C-q; return; }
  kill -TERM "$pid"
  warten_bis_ms "the program's end" 1000 beendet "$pid"
  tippen C-q
  warten_auf_ende && pruefen_ende 143
}

# Run A, Ctrl-Z, start B, then end A as kill %1 does (TERM, then CONT): A
# touches nothing of the terminal that B has, neither its settings nor its
# screen.
fall_anderer_job_vorne() {
  local a b shell
  jobshell || return
  tippen "$(zur_zeit "$gensuche")" Enter
  warten_auf_text '!TASTE!' || return
  a=$(programm) || { scheitern "no program process"; return; }
  tippen C-z
  warten_auf_text 'Stopped' || return
  tippen "$(zur_zeit "$gensuche")" Enter
  shell=$("${tmux_[@]}" display -p -t e2e '#{pane_pid}')
  warten_bis "the second program" 20 eval 'b=$(pgrep -P "$shell" -x gensuche | grep -vx "$a")' || return
  warten_bis "the second program in its wait" 20 wartet "$b" || return
  warten_bis "the layout of the second" 20 zeigt_layout 23 || return
  tastenmodus || { scheitern "the second program has no keys without echo"; return; }
  kill -TERM "$a"
  kill -CONT "$a"
  warten_bis "the first program's end" 10 beendet "$a" || return
  tastenmodus || scheitern "the first program changed the second one's settings"
  zeigt_layout 23 || { scheitern "the first program wrote on the second one's screen"; bildschirm >&2; }
  tippen q
  warten_bis "the shell's prompt in row 25" 20 zeile_passt 25 '^\$' || return
  pruefen_job_ende 0
}

# Settings changed at the shell while the program is stopped (Ctrl-Z, stty,
# fg) are the user's: the program keeps them while it runs on and leaves
# them at its end. Under dash, which leaves the terminal's settings to its
# jobs (bash puts its own back after a job that was stopped).
fall_stty_im_stopp() {
  jobshell 80 25 "dash -i" || return
  tippen "$(zur_zeit "$gensuche")" Enter
  warten_auf_text '!TASTE!' || return
  tippen C-z
  warten_auf_text 'Stopped' || return
  eingeben "stty intr ^X; stty -g > $arbeit/vorher" || return
  tippen fg Enter
  warten_bis "the layout back" 20 zeigt_layout 23 || return
  warten_bis "keys without echo again" 20 tastenmodus || return
  stty -F "$(fenster_tty)" -a | grep -q 'intr = ^X;' || scheitern "the program took back the old Ctrl-C"
  tippen q
  warten_bis "the shell's prompt in row 25" 20 zeile_passt 25 '^\$' || return
  pruefen_job_ende 0
}

# Stopped from outside under a shell that keeps the program's settings for
# itself (dash), then ended from outside while the shell has the terminal:
# the program puts the settings back from the background without being
# stopped for it (tty output), and ends.
fall_von_aussen_beendet() {
  local pid
  neues_fenster 80 25 "env PS1='$ ' dash -i"
  warten_auf_text '^\$ *$' || return
  tippen "$(zur_zeit "$gensuche")" Enter
  warten_auf_text '!TASTE!' || return
  pid=$(programm) || { scheitern "no program process"; return; }
  kill -STOP "$pid"
  warten_auf_text 'Stopped' || return
  tastenmodus || { scheitern "the shell reset the settings itself: no case for this shell"; return; }
  kill -TERM "$pid"
  kill -CONT "$pid"
  warten_bis "the program's end" 10 beendet "$pid" || { grep State "/proc/$pid/status" >&2; return; }
  warten_bis "echo and line editing back" 10 zeilenmodus
}

# The window shrinks below the layout during the run and at the prompt: a
# notice while it is too small, the whole screen when it is large again.
fall_fenstergroesse() {
  # Paced by pauses, which go on while the window is too small to draw in.
  starten 80 25 "$(zur_zeit "$gensuche") --delay=80"
  warten_auf_text 'Ausgabe' || return
  fenstergroesse 40 15
  warten_auf_text '^Fenster zu klein: mindestens 48x23$' || return
  fenstergroesse 80 25
  warten_auf_text '^ Variablen' || return
  zeigt '!TASTE!' && scheitern "the run was over before the window grew again"
  warten_auf_text '!TASTE!' 60 || return
  fenstergroesse 40 15
  warten_auf_text '^Fenster zu klein' || return
  fenstergroesse 80 25
  warten_auf_text '!TASTE!' || return
  pruefen_layout
  [ "$(cursor)" = "42,22" ] || scheitern "cursor at $(cursor) (0-based) instead of 42,22"
  tippen q
  warten_auf_ende && pruefen_ende 0 && pruefen_schlusszeile
}

# A key still ends the wait while the window is too small.
fall_zu_klein_am_prompt() {
  starten 80 25 "$(zur_zeit "$gensuche")"
  warten_auf_text '!TASTE!' || return
  fenstergroesse 30 10
  warten_auf_text '^Fenster zu klein: mindes' || return
  tippen q
  warten_auf_ende && pruefen_ende 0
}

# Standard input shared with a program that set O_NONBLOCK on it.
fall_nicht_blockierend() {
  local pid
  starten 80 25 "python3 -c 'import fcntl, os, subprocess, sys
f = fcntl.fcntl(0, fcntl.F_GETFL)
fcntl.fcntl(0, fcntl.F_SETFL, f | os.O_NONBLOCK)
r = subprocess.call(sys.argv[1:])
fcntl.fcntl(0, fcntl.F_SETFL, f)
sys.exit(r)' $(zur_zeit "$gensuche")"
  warten_auf_text '!TASTE!' || return
  pid=$(programm) || { scheitern "no program process"; return; }
  warten_bis "the program in its wait" 20 wartet "$pid" || return
  tippen q
  warten_auf_ende && pruefen_ende 0
}

# Ctrl-C during the run: the program dies of it, and the shell's prompt
# comes below the layout, not inside it.
fall_strg_c_im_lauf() {
  local art
  for art in "${gebremst[@]}"; do
    fall="Ctrl-C during the run, ${art%%|*}"
    jobshell || continue
    tippen "${art#*|}" Enter
    warten_auf_text 'Ausgabe' || continue
    tippen C-c
    warten_bis "the shell's prompt" 20 zeigt '^\$ *$' || continue
    bildschirm | head -n 23 | grep -q '^\$' && { scheitern "the shell's prompt within the layout"; bildschirm >&2; }
    pruefen_job_ende 130
  done
}

# A signal during a run that records its figures leaves no file behind,
# not even the unfinished one beside the name.
fall_csv_abbruch() {
  local signal
  for signal in INT TERM HUP PWR RTMIN+2; do
    fall="SIG$signal during a run with --csv"
    rm -rf "$arbeit/ort" && mkdir "$arbeit/ort"
    starten 80 25 "$(zur_zeit "$gensuche") --delay=40 --csv=$arbeit/ort/lauf.csv"
    warten_auf_text 'Ausgabe' || continue
    kill -s "$signal" "$(programm)"
    warten_auf_ende && pruefen_ende $((128 + $(kill -l "$signal")))
    [ -z "$(ls -A "$arbeit/ort")" ] || scheitern "files left: $(ls -A "$arbeit/ort")"
  done
}

# After the key the screen stays as it is and the shell's prompt starts
# below it.
fall_prompt_danach() {
  jobshell || return
  tippen "$(zur_zeit "$gensuche")" Enter
  warten_auf_text '!TASTE!' || return
  tippen q
  warten_bis "the shell's prompt in row 25" 20 zeile_passt 25 '^\$' || return
  pruefen_layout 23
  pruefen_job_ende 0
}

# The transcript on the terminal, where the screen cannot hold the layout.
fall_mitschrift_am_terminal() {
  local variante spalten zeilen umgebung sichtbar
  for variante in "40 20 TERM=screen" "80 25 TERM=dumb" "80 25 -u TERM"; do
    read -r spalten zeilen umgebung <<< "$variante"
    fall="transcript in ${spalten}x$zeilen with env $umgebung"
    starten "$spalten" "$zeilen" "env $umgebung $(zur_zeit "$gensuche")"
    warten_auf_text '^!TASTE!' || continue
    sichtbar=$(bildschirm | sed '/^$/d')
    tail -n "$(wc -l <<< "$sichtbar")" "$arbeit/modell" > "$arbeit/ende_modell"
    diff "$arbeit/ende_modell" <(echo "$sichtbar") > /dev/null || scheitern "not the plain transcript"
    tippen x
    warten_auf_ende && pruefen_ende 0
  done
}

# Paced for watching (--delay) into a pipe: each generation's lines arrive
# as it ends, not in blocks at the end of the run.
fall_gebremst_in_rohr() {
  local pid
  rm -f "$arbeit/ausgabe"
  starten 80 25 "$(zur_zeit "$gensuche") --delay=300 | cat > $arbeit/ausgabe"
  warten_bis "the first generation's lines in the pipe" 5 grep -q '^Ausgabe$' "$arbeit/ausgabe"
  pid=$(programm) || { scheitern "the run was over already"; return; }
  kill -TERM "$pid"
  warten_auf_ende
}

# Output to a file or a pipe: the transcript and the end, no key, and the
# terminal's modes never touched (no TCSETS*, not even briefly).
fall_umgeleitet() {
  local ziel
  for ziel in "> $arbeit/ausgabe" "| cat > $arbeit/ausgabe" "| tail -n 3 > /dev/null"; do
    fall="output $ziel"
    rm -f "$arbeit/ausgabe" "$arbeit/ioctl"
    starten 80 25 "strace -o $arbeit/ioctl -e trace=ioctl -e signal=none $(unter_strace "$gensuche") $ziel"
    warten_auf_ende || continue
    pruefen_ende 0
    grep -q 'TCSETS\|TCSETA' "$arbeit/ioctl" && scheitern "the terminal's modes were changed: $(grep TCSET "$arbeit/ioctl")"
    [[ $ziel == *tail* ]] || [ "$(wc -l < "$arbeit/ausgabe")" -eq 1104 ] || scheitern "not the whole transcript"
  done
}

# Output that fails: status 1, one line on standard error, the terminal restored.
fall_ausgabe_scheitert() {
  local schliessen
  schliessen="python3 -c 'import os, sys; r, w = os.pipe(); os.close(r); os.dup2(w, 1); os.execvp(sys.argv[1], sys.argv[1:])'"
  for variante in "/dev/full|$(zur_zeit "$gensuche") > /dev/full|No space left on device" \
    "a closed pipe|$schliessen $(zur_zeit "$gensuche")|Broken pipe"; do
    IFS='|' read -r ziel befehl meldung <<< "$variante"
    fall="output to $ziel"
    starten 80 25 "$befehl 2> $arbeit/fehlerausgabe"
    warten_auf_ende && pruefen_ende 1
    grep -qx "gensuche: cannot write standard output: $meldung" "$arbeit/fehlerausgabe" ||
      scheitern "message: $(cat "$arbeit/fehlerausgabe")"
  done
}

# One write for the clear, one for each text with its move, one for the line
# below the layout after the key.
fall_schreibaufrufe() {
  local anzahl
  starten 80 25 "strace -o $arbeit/schreiben -e trace=write -e signal=none -s 0 $(unter_strace "$gensuche")"
  warten_auf_text '!TASTE!' || return
  tippen q
  warten_auf_ende || return
  anzahl=$(grep -c '^write(1,' "$arbeit/schreiben")
  [ "$anzahl" -eq 1106 ] || scheitern "$anzahl writes to the terminal instead of 1106"
}

# The screen on ten terminal types, each through its own terminfo entry as
# tmux can host it: the layout, the cursor after the prompt, and the end.
terminaltypen=(xterm xterm-256color screen screen-256color tmux-256color vt100 vt220 linux rxvt-unicode ansi)
fall_terminaltypen() {
  local typ
  for typ in "${terminaltypen[@]}"; do
    fall="the screen with TERM=$typ"
    starten 80 25 "env TERM=$typ $(zur_zeit "$gensuche")"
    warten_auf_text '!TASTE!' || continue
    pruefen_layout 23
    [ "$(cursor)" = "42,22" ] || scheitern "cursor at $(cursor) (0-based) instead of 42,22"
    tippen q
    warten_auf_ende && pruefen_ende 0 && pruefen_layout 25 "$wiederholen" && pruefen_schlusszeile
  done
}

faelle=(
  "the screen while it waits|fall_bildschirm"
  "ten terminal types|fall_terminaltypen"
  "keys typed during the run|fall_tasten_im_lauf"
  "closing keys|fall_schlusstasten"
  "Ctrl-C at the prompt|fall_strg_c_am_prompt"
  "SIGTERM during the run|fall_sigterm_im_lauf"
  "SIGTERM while the output is held up|fall_strg_s"
  "signals under a plain parent|fall_signale_ohne_shell"
  "Ctrl-Z and fg during the run|fall_strg_z_im_lauf"
  "Ctrl-Z and fg at the prompt|fall_strg_z_am_prompt"
  "SIGSTOP from outside|fall_sigstop_von_aussen"
  "kill of a stopped job|fall_kill_gestoppt"
  "kill of a stopped job while another is in front|fall_anderer_job_vorne"
  "stty while stopped|fall_stty_im_stopp"
  "background|fall_hintergrund"
  "ended from outside while stopped|fall_von_aussen_beendet"
  "window size|fall_fenstergroesse"
  "window too small at the prompt|fall_zu_klein_am_prompt"
  "non-blocking standard input|fall_nicht_blockierend"
  "Ctrl-C during the run|fall_strg_c_im_lauf"
  "signals during a recorded run|fall_csv_abbruch"
  "the prompt after the key|fall_prompt_danach"
  "transcript on the terminal|fall_mitschrift_am_terminal"
  "paced output into a pipe|fall_gebremst_in_rohr"
  "redirected output|fall_umgeleitet"
  "output that fails|fall_ausgabe_scheitert"
  "write calls|fall_schreibaufrufe"
)
faelle_ausfuehren

[ "$fehler" -eq 0 ] && echo "terminal end to end: all checks passed"
exit "$fehler"
