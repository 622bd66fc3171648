#include "console/Tastatur.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "Groessensignal.hpp"

namespace {

// Bytes typed ahead; a wait for a byte that is not there ends empty, as a
// wait for the rest of a key press that never comes.
class Getippt final : public Tastenquelle {
 public:
  explicit Getippt(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}

  std::optional<unsigned char> lesen(int wartezeit_ms) override {
    if (bytes_.empty()) {
      ++leer_gewartet_;
      EXPECT_GE(wartezeit_ms, 0) << "waited for ever for a byte that never comes";
      return std::nullopt;
    }
    const auto byte = static_cast<unsigned char>(bytes_.front());
    bytes_.pop_front();
    return byte;
  }

  [[nodiscard]] std::string rest() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::deque<char> bytes_;
  int leer_gewartet_ = 0;
};

TEST(Tastatur, NimmtGenauEinenGanzenTastendruck) {
  struct Fall {
    const char* name;
    std::string getippt;
    std::string rest;
  };
  const std::array faelle{
      Fall{"letter", "ab", "b"},
      Fall{"Enter", "\r\n", "\n"},
      Fall{"arrow key (CSI)", "\x1b[Ax", "x"},
      Fall{"arrow key (SS3)", "\x1bOAx", "x"},
      Fall{"F1 (SS3)", "\x1bOP\x1bOQ", "\x1bOQ"},
      Fall{"Ctrl-Right", "\x1b[1;5Cz", "z"},
      Fall{"Delete", "\x1b[3~q", "q"},
      Fall{"F12 with Shift", "\x1b[24;2~", ""},
      Fall{"lone Esc", "\x1b", ""},
      Fall{"Alt-x", "\x1bxy", "y"},
      Fall{"two-byte UTF-8", "\xc3\xa4z", "z"},
      Fall{"three-byte UTF-8", "\xe2\x82\xac!", "!"},
      Fall{"four-byte UTF-8", "\xf0\x9f\x98\x80.", "."},
      Fall{"Alt with UTF-8", "\x1b\xc3\xb6-", "-"},
  };
  for (const Fall& fall : faelle) {
    Getippt quelle(fall.getippt);
    Ganze_taste_lesen(quelle);
    EXPECT_EQ(quelle.rest(), fall.rest) << fall.name;
  }
}

TEST(Tastatur, EndeDerEingabeBeendetDasWarten) {
  // The fake refuses a wait for ever on nothing; the real source answers end of input.
  class Ende final : public Tastenquelle {
   public:
    std::optional<unsigned char> lesen(int /*wartezeit_ms*/) override {
      ++aufrufe;
      return std::nullopt;
    }
    int aufrufe = 0;
  } ende;
  Ganze_taste_lesen(ende);
  EXPECT_EQ(ende.aufrufe, 1);
}

// A pipe for standard input, read by the real source.
class Eingabe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(enden_.data()), 0); }
  void TearDown() override {
    ::close(enden_[0]);
    ::close(enden_[1]);
  }
  // Types the key from another thread after a while.
  std::thread Spaeter_tippen(std::chrono::milliseconds nach) {
    return std::thread([this, nach] {
      std::this_thread::sleep_for(nach);
      getippt_ = true;
      ASSERT_EQ(::write(enden_[1], "x", 1), 1);
    });
  }
  [[nodiscard]] bool Leer() const {
    pollfd da{.fd = enden_[0], .events = POLLIN, .revents = 0};
    return ::poll(&da, 1, 0) == 0;
  }

  std::array<int, 2> enden_{};
  std::atomic<bool> getippt_{false};
};

// Shared with a program that set O_NONBLOCK: a read finds nothing yet, and
// the wait goes on until the key.
TEST_F(Eingabe, NichtBlockierendWartetTrotzdem) {
  // fcntl is variadic by its nature.
  ASSERT_EQ(::fcntl(enden_[0], F_SETFL, ::fcntl(enden_[0], F_GETFL) | O_NONBLOCK), 0);  // NOLINT

  std::thread tipper = Spaeter_tippen(std::chrono::milliseconds(50));
  Tastatur(enden_[0], false).abwarten();
  tipper.join();
  EXPECT_TRUE(getippt_);
  EXPECT_TRUE(Leer()) << "the key was not taken";
}

// A size change during the wait is handed on at once, and the wait goes on.
TEST_F(Eingabe, GroessenaenderungWaehrendDesWartens) {
  const Groessensignal signal;
  struct Zaehler final : Ereignisempfaenger {
    void ereignisse_behandeln(unsigned ereignisse) override {
      gesehen |= ereignisse;
      vor_der_taste = vor_der_taste || !*getippt;
    }
    std::atomic<bool>* getippt = nullptr;
    unsigned gesehen = 0;
    bool vor_der_taste = false;
  } zaehler;
  zaehler.getippt = &getippt_;
  std::thread sender = Groessensignal::Spaeter_senden(std::chrono::milliseconds(20));
  std::thread tipper = Spaeter_tippen(std::chrono::milliseconds(120));
  Tastatur(enden_[0], true).abwarten(&zaehler);
  sender.join();
  tipper.join();
  EXPECT_EQ(zaehler.gesehen, Groesse_geaendert);
  EXPECT_TRUE(zaehler.vor_der_taste);
  EXPECT_TRUE(Leer());
}

}  // namespace
