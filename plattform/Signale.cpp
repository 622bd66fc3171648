#include "plattform/Signale.hpp"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

namespace {

using Aufraeumen = void (*)();

// Shared with the signal handlers, which may touch nothing but lock-free atomics.
static_assert(std::atomic<Aufraeumen>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
std::array<std::atomic<Aufraeumen>, 8> aufraeumer{};
std::atomic<std::size_t> aufraeumer_anzahl{0};
std::atomic<bool> abbruch_begonnen{false};
std::atomic<unsigned> ereignisse{0};
std::atomic<Aufraeumen> vor_dem_anhalten{nullptr};
std::atomic<Aufraeumen> nach_dem_fortsetzen{nullptr};
std::atomic<bool> endesignale_abgefangen{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

sigset_t Menge(std::initializer_list<int> signale) {
  sigset_t menge;
  sigemptyset(&menge);
  for (const int signal : signale) {
    sigaddset(&menge, signal);
  }
  return menge;
}

// Those whose default action leaves the process alive (stop, continue,
// ignore), the two nothing can catch, and the two the program ignores for
// itself.
constexpr std::array Nicht_endend{SIGKILL, SIGSTOP, SIGTSTP,  SIGTTIN, SIGTTOU, SIGCONT,
                                  SIGCHLD, SIGURG,  SIGWINCH, SIGPIPE, SIGXFSZ};

constexpr std::array Fehlersignale{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS, SIGABRT};

struct Signalliste {
  std::array<int, 128> nummern{};
  std::size_t anzahl = 0;
};

Signalliste Endesignale_finden() noexcept {
  Signalliste liste;
  for (int signal = 1; signal <= SIGRTMAX && liste.anzahl < liste.nummern.size(); ++signal) {
    struct sigaction aktion {};
    // The C library keeps a few numbers between the classic and the
    // real-time signals for itself and refuses them.
    if (std::ranges::find(Nicht_endend, signal) == Nicht_endend.end() && sigaction(signal, nullptr, &aktion) == 0) {
      liste.nummern.at(liste.anzahl++) = signal;
    }
  }
  return liste;
}

// NOLINTNEXTLINE(cert-err58-cpp): made without throwing, before main
const Signalliste endesignale = Endesignale_finden();

sigset_t Endemenge() {
  sigset_t menge = Menge({});
  for (const int signal : Endesignale()) {
    sigaddset(&menge, signal);
  }
  return menge;
}

bool Ignoriert(int signal) {
  struct sigaction aktion {};
  return sigaction(signal, nullptr, &aktion) == 0 && aktion.sa_handler == SIG_IGN;
}

// Every signal that this unit handles: while one handler runs, the others
// wait, so none of them can meet a half-done cleanup or a half-set mode.
sigset_t Alle_behandelten() {
  sigset_t menge = Endemenge();
  for (const int signal : {SIGTSTP, SIGCONT, SIGWINCH}) {
    sigaddset(&menge, signal);
  }
  return menge;
}

void Installieren(int signal, void (*behandlung)(int)) {
  if (Ignoriert(signal)) {
    return;
  }
  struct sigaction aktion {};
  aktion.sa_handler = behandlung;
  aktion.sa_flags = SA_RESTART;
  aktion.sa_mask = Alle_behandelten();
  sigaction(signal, &aktion, nullptr);
}

void Standard(int signal) {
  struct sigaction aktion {};
  aktion.sa_handler = SIG_DFL;
  sigemptyset(&aktion.sa_mask);
  sigaction(signal, &aktion, nullptr);
}

// Sends the signal with its default action to this thread. Called with the
// signal blocked, it waits until the mask lets it through.
void Erneut_ausloesen(int signal) {
  Standard(signal);
  static_cast<void>(std::raise(signal));
  const sigset_t nur = Menge({signal});
  pthread_sigmask(SIG_UNBLOCK, &nur, nullptr);
}

void Aufraeumen_einmal() {
  if (abbruch_begonnen.exchange(true)) {
    // Another thread is already on its way out and takes the process with it.
    for (;;) {
      ::pause();
    }
  }
  for (std::size_t n = aufraeumer_anzahl.load(); n > 0; --n) {
    aufraeumer.at(n - 1).load()();
  }
}

void Beenden_nach_signal(int signal) {
  Aufraeumen_einmal();
  Erneut_ausloesen(signal);
}

void Fortsetzen_vermerken() {
  ereignisse.fetch_or(Fortgesetzt);
  if (const Aufraeumen nachher = nach_dem_fortsetzen.load()) {
    nachher();
  }
}

void Fortsetzen(int /*signal*/) {
  const int fehler = errno;
  Fortsetzen_vermerken();
  errno = fehler;
}

void Anhalten(int signal) {
  const int fehler = errno;
  if (const Aufraeumen vorher = vor_dem_anhalten.load()) {
    vorher();
  }
  // Stops right here, and goes on here once continued.
  Erneut_ausloesen(signal);
  const sigset_t nur = Menge({signal});
  pthread_sigmask(SIG_BLOCK, &nur, nullptr);
  Installieren(signal, Anhalten);
  // Also where the stop was discarded (an orphaned process group): no SIGCONT
  // follows then, but the terminal was given back all the same.
  Fortsetzen_vermerken();
  errno = fehler;
}

void Groesse_vermerken(int /*signal*/) { ereignisse.fetch_or(Groesse_geaendert); }

}  // namespace

std::span<const int> Endesignale() { return {endesignale.nummern.data(), endesignale.anzahl}; }

bool Fehlersignal(int signal) { return std::ranges::find(Fehlersignale, signal) != Fehlersignale.end(); }

void Signale_einrichten() {
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  Endesignale_abfangen();
}

void Endesignale_abfangen() {
  if (endesignale_abgefangen.exchange(true)) {
    return;
  }
  for (const int signal : Endesignale()) {
    Installieren(signal, Beenden_nach_signal);
  }
}

void Beim_abbruch(void (*aufraeumen)()) {
  const std::size_t n = aufraeumer_anzahl.load();
  // A handler cannot wait for the table to grow; a cleanup that found no
  // place would silently not run.
  if (n == aufraeumer.size()) {
    throw std::length_error("more cleanups than the signal handlers hold");
  }
  // The slot first, then the count: a handler never sees an empty slot.
  aufraeumer.at(n).store(aufraeumen);
  aufraeumer_anzahl.store(n + 1);
}

void Abbruch_aufraeumen() {
  const sigset_t ende = Endemenge();
  pthread_sigmask(SIG_BLOCK, &ende, nullptr);
  Aufraeumen_einmal();
}

sigset_t Menge_von_aussen() {
  sigset_t menge = Menge({});
  for (const int signal : Endesignale()) {
    if (!Fehlersignal(signal) && !Ignoriert(signal)) {
      sigaddset(&menge, signal);
    }
  }
  return menge;
}

void Am_signal_enden(int signal) {
  Erneut_ausloesen(signal);
  // Only if the signal, against its default, did not end the program.
  std::_Exit(128 + signal);
}

void Anhalten_abfangen(void (*vorher)(), void (*nachher)()) {
  vor_dem_anhalten.store(vorher);
  nach_dem_fortsetzen.store(nachher);
  Installieren(SIGCONT, Fortsetzen);
  Installieren(SIGTSTP, Anhalten);
}

void Groesse_abfangen() { Installieren(SIGWINCH, Groesse_vermerken); }

unsigned Ereignisse_abholen() { return ereignisse.exchange(0); }

unsigned Warten_auf(std::span<pollfd> fds) {
  // Held back between the look at the notes and the wait, let through only
  // inside it: a signal just before the wait still ends it.
  const sigset_t wecker = Menge({SIGCONT, SIGWINCH, SIGTSTP});
  sigset_t vorher;
  pthread_sigmask(SIG_BLOCK, &wecker, &vorher);
  sigset_t waehrenddessen = vorher;
  for (const int signal : {SIGCONT, SIGWINCH, SIGTSTP}) {
    sigdelset(&waehrenddessen, signal);
  }
  unsigned vermerkt = 0;
  while ((vermerkt = ereignisse.exchange(0)) == 0) {
    const int antwort = ::ppoll(fds.data(), fds.size(), nullptr, &waehrenddessen);
    // Anything but an interruption is for the caller's read to find out.
    if (antwort > 0 || (antwort < 0 && errno != EINTR)) {
      break;
    }
  }
  pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
  return vermerkt;
}

Signalsperre::Signalsperre() {
  const sigset_t alle = Alle_behandelten();
  pthread_sigmask(SIG_BLOCK, &alle, &vorher_);
}

Signalsperre::~Signalsperre() { pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }
