#include "console/Terminalmodus.hpp"

#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "plattform/Signale.hpp"

namespace {

// Read by the signal handlers: the settings are written before the descriptor
// is published, and the descriptor is taken back before the end. Changed
// after that only in a handler or under a Signalsperre, so no handler ever
// meets them half-written.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
termios vorher{};
termios roh{};
// The key-by-key mode as the terminal took it, which may differ in details.
termios roh_gesetzt{};
std::atomic<int> terminal_fd{-1};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// Runs the change with SIGTTOU held back, so that it never stops the
// program.
template <typename Aenderung>
void Ohne_anzuhalten(Aenderung aenderung) {
  sigset_t nur_ttou;
  sigemptyset(&nur_ttou);
  sigaddset(&nur_ttou, SIGTTOU);
  sigset_t maske;
  pthread_sigmask(SIG_BLOCK, &nur_ttou, &maske);
  aenderung();
  pthread_sigmask(SIG_SETMASK, &maske, nullptr);
}

void Setzen(int fd, const termios& modus) {
  // TCSANOW, not TCSAFLUSH: keys typed ahead stay queued while the program
  // runs, and nothing waits for output that Ctrl-S holds up.
  Ohne_anzuhalten([fd, &modus] {
    while (::tcsetattr(fd, TCSANOW, &modus) != 0 && errno == EINTR) {
    }
  });
}

// Keys typed during the run that the closing wait did not take are the
// program's, not the shell's: they go with it.
void Eingabe_verwerfen(int fd) {
  if (Im_vordergrund(fd)) {
    Ohne_anzuhalten([fd] { ::tcflush(fd, TCIFLUSH); });
  }
}

bool Gleiche_einstellungen(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

bool Noch_roh(int fd) {
  termios jetzt{};
  return ::tcgetattr(fd, &jetzt) == 0 && Gleiche_einstellungen(jetzt, roh_gesetzt);
}

// The settings the key-by-key mode is made of.
void Roh_ableiten() {
  roh = vorher;
  // Only the line discipline's echo and line editing go; the signal keys
  // (ISIG) and the output processing stay as the user has them.
  roh.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  roh.c_cc[VMIN] = 1;
  roh.c_cc[VTIME] = 0;
}

// The shell that started the program has the terminal (it took it back at a
// stop and may have left the program's mode in place), not another job.
bool Elternteil_vorne(int fd) {
  const pid_t vorne = ::tcgetpgrp(fd);
  return vorne >= 0 && vorne == ::getpgid(::getppid());
}

}  // namespace

bool Im_vordergrund(int fd) {
  const pid_t vorne = ::tcgetpgrp(fd);
  return vorne < 0 || vorne == ::getpgrp();
}

bool Tastenmodus_einschalten(int fd) {
  const Signalsperre sperre;
  if (::tcgetattr(fd, &vorher) != 0) {
    return false;
  }
  Roh_ableiten();
  terminal_fd.store(fd);
  Tastenmodus_erneuern();
  return true;
}

void Tastenmodus_erneuern() {
  const int fd = terminal_fd.load();
  if (fd < 0 || !Im_vordergrund(fd)) {
    return;
  }
  termios jetzt{};
  // Unless the mode survived the stop, the settings now are the user's (a
  // shell puts its own back, and stty may have changed them meanwhile):
  // those are what the end restores.
  if (::tcgetattr(fd, &jetzt) == 0 && !Gleiche_einstellungen(jetzt, roh_gesetzt)) {
    vorher = jetzt;
    Roh_ableiten();
  }
  Setzen(fd, roh);
  ::tcgetattr(fd, &roh_gesetzt);
}

void Terminal_wiederherstellen() {
  const int fd = terminal_fd.load();
  if (fd >= 0 && (Im_vordergrund(fd) || (Elternteil_vorne(fd) && Noch_roh(fd)))) {
    Setzen(fd, vorher);
  }
}

void Terminal_aufgeben() {
  const int fd = terminal_fd.load();
  if (fd >= 0) {
    Eingabe_verwerfen(fd);
  }
  Terminal_wiederherstellen();
}

void Tastenmodus_ausschalten() {
  const Signalsperre sperre;
  Terminal_aufgeben();
  terminal_fd.store(-1);
}
