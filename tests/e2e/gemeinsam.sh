# Sourced by the end-to-end scripts: what each of them needs first.

# The tools a script runs: a missing one fails the test, never skips it.
werkzeuge_noetig() {
  local werkzeug
  for werkzeug in "$@"; do
    command -v "$werkzeug" > /dev/null || { echo "FAIL: $werkzeug is not installed" >&2; exit 1; }
  done
}

# A folder of the script's own, gone when it ends, together with whatever
# the script leaves to a function of its own named nachher (a tmux server).
arbeit=$(mktemp -d)
trap 'if declare -F nachher > /dev/null; then nachher; fi; rm -rf "$arbeit"' EXIT

# A failure is told at once and counted; the script goes on and ends with it.
fehler=0
scheitern() { echo "FAIL: $*" >&2; fehler=1; }
