#include "plattform/Signale.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <thread>

#include "Groessensignal.hpp"
#include "console/Ausgabekanal.hpp"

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

TEST(Endesignale, RaeumenAufUndEndenMitDemSignal) {
  for (const int signal : Endesignale) {
    EXPECT_EXIT(
        {
          Ohne_kerndatei();
          Endesignale_abfangen();
          Beim_abbruch(Erstes_aufraeumen);
          Beim_abbruch(Zweites_aufraeumen);
          static_cast<void>(std::raise(signal));
          Melden("weiter");
          std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), std::string("^21") + Nachspann)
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
  for (const int signal : {SIGHUP, SIGINT, SIGUSR2}) {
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

std::string Lesen(int fd) {
  std::string gelesen;
  std::array<char, 64> puffer{};
  ssize_t n = 0;
  while ((n = ::read(fd, puffer.data(), puffer.size())) > 0) {
    gelesen.append(puffer.data(), static_cast<std::size_t>(n));
  }
  return gelesen;
}

// Ctrl-Z: the program lets go first, then stops for real (its parent sees
// the stop), and once continued it takes up again and notes the resume.
TEST(Anhalten, HaeltAnUndMerktDasFortsetzen) {
  std::array<int, 2> rohr{};
  ASSERT_EQ(::pipe(rohr.data()), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // A group of its own, whose parent is outside it: a stop is not discarded.
    ::setpgid(0, 0);
    ::close(rohr[0]);
    meldungen_fd = rohr[1];
    static_cast<void>(std::signal(SIGTSTP, SIG_DFL));
    Anhalten_abfangen(Vorher, Nachher);
    static_cast<void>(std::raise(SIGTSTP));
    const char fortgesetzt = (Ereignisse_abholen() & Fortgesetzt) != 0 ? 'F' : '-';
    [[maybe_unused]] const ssize_t n = ::write(meldungen_fd, &fortgesetzt, 1);
    std::_Exit(0);
  }
  ::close(rohr[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, WUNTRACED), kind);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  std::array<char, 1> zuerst{};
  ASSERT_EQ(::read(rohr[0], zuerst.data(), 1), 1);
  EXPECT_EQ(zuerst[0], 'v');
  ::kill(kind, SIGCONT);
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string danach = Lesen(rohr[0]);
  ::close(rohr[0]);
  EXPECT_NE(danach.find('n'), std::string::npos) << danach;
  EXPECT_EQ(danach.back(), 'F') << danach;
  EXPECT_EQ(danach.find('v'), std::string::npos) << danach;
}

class Groesse : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(rohr_.data()), 0); }
  void TearDown() override {
    ::close(rohr_[0]);
    ::close(rohr_[1]);
  }

  Groessensignal signal_;
  std::array<int, 2> rohr_{};
};

TEST_F(Groesse, WartenEndetBeiEinerGroessenaenderung) {
  pollfd lesen{.fd = rohr_[0], .events = POLLIN, .revents = 0};
  std::thread sender = Groessensignal::Spaeter_senden();
  EXPECT_EQ(Warten_auf({&lesen, 1}), Groesse_geaendert);
  sender.join();
  EXPECT_EQ(Ereignisse_abholen(), 0U);
}

TEST_F(Groesse, EineVorherVermerkteBeendetDasWartenSofort) {
  static_cast<void>(std::raise(SIGWINCH));
  pollfd lesen{.fd = rohr_[0], .events = POLLIN, .revents = 0};
  EXPECT_EQ(Warten_auf({&lesen, 1}), Groesse_geaendert);
}

TEST_F(Groesse, WartenEndetWennEtwasZuLesenIst) {
  ASSERT_EQ(::write(rohr_[1], "x", 1), 1);
  pollfd lesen{.fd = rohr_[0], .events = POLLIN, .revents = 0};
  EXPECT_EQ(Warten_auf({&lesen, 1}), 0U);
  EXPECT_NE(lesen.revents & POLLIN, 0);
}

}  // namespace
