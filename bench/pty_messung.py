#!/usr/bin/env python3
"""gensuche on a pseudo-terminal: the time from start to the prompt, its
write(2) calls, and the peak memory of a whole run.

Usage: pty_messung.py GENSUCHE [RUNS]
"""

import os
import pty
import select
import subprocess
import sys
import tempfile
import time


def lauf(befehl):
    """Runs befehl on a fresh 80x25 pty; returns the seconds until the prompt
    showed and the process's peak memory (KiB) read while it waited there.
    Answers the prompt with one key."""
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        os.execvp(befehl[0], befehl)
    import fcntl, struct, termios  # noqa: E401  (the child never gets here)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    gesehen = b""
    bis_prompt = None
    kib = None
    while True:
        lesbar, _, _ = select.select([fd], [], [], 10)
        if not lesbar:
            raise SystemExit("no output for 10 s")
        try:
            daten = os.read(fd, 65536)
        except OSError:
            break
        if not daten:
            break
        gesehen = (gesehen + daten)[-64:]
        if bis_prompt is None and b"!TASTE!" in gesehen:
            bis_prompt = time.perf_counter() - start
            # The peak as the process itself records it: the run is over by
            # now. (A child's ru_maxrss would also count this interpreter's
            # memory from before the exec.)
            with open("/proc/%d/status" % pid) as status:
                kib = next((int(z.split()[1]) for z in status if z.startswith("VmHWM:")), None)
            os.write(fd, b"q")
    os.waitpid(pid, 0)
    os.close(fd)
    return bis_prompt, kib


def main():
    gensuche = sys.argv[1]
    laeufe = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    # The window size is set right after the fork; give the first run a head
    # start it does not need to count.
    laeufe_gemessen = [lauf([gensuche]) for _ in range(laeufe)]
    zeiten = sorted(zeit for zeit, _ in laeufe_gemessen)
    print("start to prompt on a pty:  median %.2f ms, best %.2f ms (%d runs)"
          % (zeiten[len(zeiten) // 2] * 1e3, zeiten[0] * 1e3, laeufe))

    with tempfile.NamedTemporaryFile(mode="r", suffix=".strace") as protokoll:
        lauf(["strace", "-o", protokoll.name, "-e", "trace=write", "-e", "signal=none", gensuche])
        zeilen = protokoll.read().splitlines()
    auf_terminal = sum(1 for z in zeilen if z.startswith("write(1,"))
    print("write(2) calls to the pty:  %d (target 1106: the clear, each text with its move, the line below)"
          % auf_terminal)

    kib = max(k for _, k in laeufe_gemessen)
    print("peak memory (max RSS):      %.2f MiB (target < 4 MiB)" % (kib / 1024))


main()
