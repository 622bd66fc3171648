#include "console/Terminalmodus.hpp"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace {

// Read by the signal handlers, which can reach nothing else: plain data,
// written before the handlers are installed.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
int terminal_fd = -1;
termios vorher{};
termios roh{};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void Setzen(const termios& modus) {
  if (terminal_fd >= 0) {
    // TCSANOW, not TCSAFLUSH: keys typed ahead stay queued for whoever reads next.
    while (::tcsetattr(terminal_fd, TCSANOW, &modus) != 0 && errno == EINTR) {
    }
  }
}

void Beenden_nach_signal(int signal) {
  const int fehler = errno;
  Setzen(vorher);
  // The handler was installed with SA_RESETHAND, so the signal, raised again,
  // ends the program with its conventional status once this handler returns.
  static_cast<void>(std::raise(signal));
  errno = fehler;
}

void Anhalten(int /*signal*/);

void Installieren(int signal, void (*behandlung)(int), int flags) {
  struct sigaction aktion {};
  // A signal that the caller chose to ignore (nohup, a background job) stays ignored.
  if (sigaction(signal, nullptr, &aktion) == 0 && aktion.sa_handler == SIG_IGN) {
    return;
  }
  aktion.sa_handler = behandlung;
  aktion.sa_flags = flags;
  sigemptyset(&aktion.sa_mask);
  sigaction(signal, &aktion, nullptr);
}

// Ctrl-Z: give the shell its terminal back, stop, and on resumption take
// the keys-without-echo mode up again and go on where the run was.
void Anhalten(int /*signal*/) {
  const int fehler = errno;
  Setzen(vorher);
  Installieren(SIGTSTP, SIG_DFL, 0);
  sigset_t nur_tstp;
  sigemptyset(&nur_tstp);
  sigaddset(&nur_tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &nur_tstp, nullptr);
  static_cast<void>(std::raise(SIGTSTP));
  // Here again after SIGCONT.
  Installieren(SIGTSTP, Anhalten, SA_RESTART);
  Setzen(roh);
  errno = fehler;
}

}  // namespace

bool Eingabe_vorbereiten(int fd) {
  if (::tcgetattr(fd, &vorher) != 0) {
    return false;
  }
  roh = vorher;
  // Only the line discipline's echo and line editing go; the signal keys
  // (ISIG) and the output processing stay as the user has them.
  roh.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  roh.c_cc[VMIN] = 1;
  roh.c_cc[VTIME] = 0;
  terminal_fd = fd;
  for (const int signal : std::array{SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    Installieren(signal, Beenden_nach_signal, static_cast<int>(SA_RESETHAND));
  }
  Installieren(SIGTSTP, Anhalten, SA_RESTART);
  Setzen(roh);
  return true;
}

void Terminal_wiederherstellen() { Setzen(vorher); }
