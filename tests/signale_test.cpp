#include "plattform/Signale.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <thread>

#include "Groessensignal.hpp"
#include "Rohr.hpp"

// The handlers belong to the whole process: whatever installs those that end
// it runs in a child of its own (a death test, or a fork).

namespace {

void Melden(std::string_view text) {
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
}

void Erstes_aufraeumen() { Melden("1"); }
void Zweites_aufraeumen() { Melden("2"); }
// A signal that arrives while the cleanups run waits until they are done.
void Aufraeumen_mit_signal() {
  Melden("a");
  static_cast<void>(std::raise(SIGTERM));
  Melden("b");
}

// What may follow the cleanups' output: nothing, or the note that an
// emulator (qemu-user) writes for a signal that dumps core.
constexpr const char* Nachspann = "([^0-9].*)?$";

void Ohne_kerndatei() {
  const rlimit keine{0, 0};
  ::setrlimit(RLIMIT_CORE, &keine);
}

bool Enthalten(std::span<const int> signale, int signal) { return std::ranges::find(signale, signal) != signale.end(); }

// Found by number: every signal whose default ends the program, the rare and
// the real-time ones too; none that stops, continues or is ignored by
// default; not the two the program ignores for itself.
TEST(Endesignale, AlleDieDasProgrammBeenden) {
  for (const int signal : {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,  SIGABRT,      SIGBUS,       SIGFPE,
                           SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM, SIGTERM,  SIGSTKFLT,    SIGXCPU,      SIGVTALRM,
                           SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMIN + 1, SIGRTMAX - 1, SIGRTMAX}) {
    EXPECT_TRUE(Enthalten(Endesignale(), signal)) << "signal " << signal;
  }
  for (const int signal : {SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGCHLD, SIGURG, SIGWINCH, SIGPIPE,
                           SIGXFSZ, SIGRTMIN - 1}) {
    EXPECT_FALSE(Enthalten(Endesignale(), signal)) << "signal " << signal;
  }
}

// The census blocks these and waits for them: not the faults of a thread,
// which only a handler can take, and none that is ignored, which a blocked
// set would queue for the wait to take.
TEST(Endesignale, VonAussenOhneFehlerUndOhneIgnorierte) {
  struct sigaction vorher {};
  sigaction(SIGHUP, nullptr, &vorher);
  static_cast<void>(std::signal(SIGHUP, SIG_IGN));
  const sigset_t menge = Menge_von_aussen();
  sigaction(SIGHUP, &vorher, nullptr);
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGALRM, SIGPWR, SIGIO, SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
    EXPECT_EQ(sigismember(&menge, signal), 1) << "signal " << signal;
  }
  for (const int signal : {SIGHUP, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS, SIGABRT, SIGPIPE, SIGXFSZ}) {
    EXPECT_EQ(sigismember(&menge, signal), 0) << "signal " << signal;
  }
}

// Whether the cleanups ran in this process (a death test's child).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set by a cleanup
volatile std::sig_atomic_t aufgeraeumt = 0;
void Zweites_aufraeumen_merken() {
  aufgeraeumt = 1;
  Zweites_aufraeumen();
}

// Ends of the signal, or (exit status 77, only where the handler is in place
// and never ran) the machine never delivered it: an emulator (qemu-user)
// keeps the highest real-time signals for itself.
constexpr int Nicht_zugestellt = 77;

TEST(Endesignale, RaeumenAufUndEndenMitDemSignal) {
  for (const int signal : Endesignale()) {
    EXPECT_EXIT(
        {
          Ohne_kerndatei();
          Endesignale_abfangen();
          Beim_abbruch(Erstes_aufraeumen);
          Beim_abbruch(Zweites_aufraeumen_merken);
          struct sigaction jetzt {};
          if (sigaction(signal, nullptr, &jetzt) != 0 || jetzt.sa_handler == SIG_IGN || jetzt.sa_handler == SIG_DFL) {
            Melden("not caught");
            std::_Exit(0);
          }
          static_cast<void>(std::raise(signal));
          // Caught, yet the handler never ran: the machine did not deliver it.
          if (aufgeraeumt == 0) {
            Melden("undelivered");
            std::_Exit(Nicht_zugestellt);
          }
          Melden("weiter");
          std::_Exit(0);
        },
        [signal](int status) {
          return (WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
                 (WIFEXITED(status) && WEXITSTATUS(status) == Nicht_zugestellt);
        },
        std::string("^(21") + Nachspann + "|undelivered$)")
        << "signal " << signal;
  }
}

TEST(Endesignale, AbortEndetMitSigabrt) {
  EXPECT_EXIT(
      {
        Ohne_kerndatei();
        Endesignale_abfangen();
        Beim_abbruch(Erstes_aufraeumen);
        std::abort();
      },
      ::testing::KilledBySignal(SIGABRT), std::string("^1") + Nachspann);
}

TEST(Endesignale, IgnorierteBleibenIgnoriert) {
  for (const int signal : {SIGHUP, SIGINT, SIGUSR2, SIGRTMIN}) {
    EXPECT_EXIT(
        {
          static_cast<void>(std::signal(signal, SIG_IGN));
          Endesignale_abfangen();
          Beim_abbruch(Erstes_aufraeumen);
          static_cast<void>(std::raise(signal));
          Melden("weiter");
          std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "^weiter$")
        << "signal " << signal;
  }
}

TEST(Endesignale, EinSignalWaehrendDesAufraeumensWartet) {
  EXPECT_EXIT(
      {
        Endesignale_abfangen();
        Beim_abbruch(Aufraeumen_mit_signal);
        static_cast<void>(std::raise(SIGUSR1));
      },
      ::testing::KilledBySignal(SIGUSR1), "^ab$");
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): reached from the handlers
int meldungen_fd = -1;
void Vorher() { [[maybe_unused]] const ssize_t n = ::write(meldungen_fd, "v", 1); }
void Nachher() { [[maybe_unused]] const ssize_t n = ::write(meldungen_fd, "n", 1); }

// Ctrl-Z: the program lets go first, then stops for real (its parent sees
// the stop), and once continued it takes up again and notes the resume.
TEST(Anhalten, HaeltAnUndMerktDasFortsetzen) {
  Rohr rohr;
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // A group of its own, whose parent is outside it: a stop is not discarded.
    ::setpgid(0, 0);
    rohr.lesen_schliessen();
    meldungen_fd = rohr.schreiben();
    static_cast<void>(std::signal(SIGTSTP, SIG_DFL));
    Anhalten_abfangen(Vorher, Nachher);
    static_cast<void>(std::raise(SIGTSTP));
    const char fortgesetzt = (Ereignisse_abholen() & Fortgesetzt) != 0 ? 'F' : '-';
    [[maybe_unused]] const ssize_t n = ::write(meldungen_fd, &fortgesetzt, 1);
    std::_Exit(0);
  }
  rohr.schreiben_schliessen();
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, WUNTRACED), kind);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  std::array<char, 1> zuerst{};
  ASSERT_EQ(::read(rohr.lesen(), zuerst.data(), 1), 1);
  EXPECT_EQ(zuerst[0], 'v');
  ::kill(kind, SIGCONT);
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string danach = rohr.alles();
  EXPECT_NE(danach.find('n'), std::string::npos) << danach;
  EXPECT_EQ(danach.back(), 'F') << danach;
  EXPECT_EQ(danach.find('v'), std::string::npos) << danach;
}

class Groesse : public ::testing::Test {
 protected:
  Groessensignal signal_;
  Rohr rohr_;
  pollfd lesen_{.fd = rohr_.lesen(), .events = POLLIN, .revents = 0};
};

TEST_F(Groesse, WartenEndetBeiEinerGroessenaenderung) {
  std::thread sender = Groessensignal::Im_warten_senden();
  EXPECT_EQ(Warten_auf({&lesen_, 1}), Groesse_geaendert);
  sender.join();
  EXPECT_EQ(Ereignisse_abholen(), 0U);
}

TEST_F(Groesse, EineVorherVermerkteBeendetDasWartenSofort) {
  static_cast<void>(std::raise(SIGWINCH));
  EXPECT_EQ(Warten_auf({&lesen_, 1}), Groesse_geaendert);
}

TEST_F(Groesse, WartenEndetWennEtwasZuLesenIst) {
  ASSERT_EQ(::write(rohr_.schreiben(), "x", 1), 1);
  EXPECT_EQ(Warten_auf({&lesen_, 1}), 0U);
  EXPECT_NE(lesen_.revents & POLLIN, 0);
}

}  // namespace
