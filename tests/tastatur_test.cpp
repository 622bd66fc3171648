#include "console/Tastatur.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <deque>
#include <string>
#include <thread>

#include "Groessensignal.hpp"
#include "Rohr.hpp"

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

// Which key it was: the character of a key that sends one below 0x80, any
// other key as such.
Tastendruck Zeichen(char zeichen) { return {.art = Tastendruck::Art::Zeichen, .zeichen = zeichen}; }
const Tastendruck Anderes{.art = Tastendruck::Art::Anderes};

TEST(Tastatur, NimmtGenauEinenGanzenTastendruck) {
  struct Fall {
    const char* name;
    std::string getippt;
    std::string rest;
    Tastendruck taste;
  };
  const std::array faelle{
      Fall{"letter", "ab", "b", Zeichen('a')},
      Fall{"Enter", "\r\n", "\n", Zeichen('\r')},
      Fall{"Space", "  ", " ", Zeichen(' ')},
      Fall{"arrow key (CSI)", "\x1b[Ax", "x", Anderes},
      Fall{"arrow key (SS3)", "\x1bOAx", "x", Anderes},
      Fall{"F1 (SS3)", "\x1bOP\x1bOQ", "\x1bOQ", Anderes},
      Fall{"F1 on the Linux console", "\x1b[[A\x1b[[B", "\x1b[[B", Anderes},
      Fall{"Alt-Up (Esc before CSI)", "\x1b\x1b[Aq", "q", Anderes},
      Fall{"Alt-F1 (Esc before SS3)", "\x1b\x1bOPq", "q", Anderes},
      Fall{"Ctrl-Right", "\x1b[1;5Cz", "z", Anderes},
      Fall{"Delete", "\x1b[3~q", "q", Anderes},
      Fall{"F12 with Shift", "\x1b[24;2~", "", Anderes},
      Fall{"lone Esc", "\x1b", "", Anderes},
      Fall{"Alt-x", "\x1bxy", "y", Anderes},
      Fall{"Alt-q, which is no q", "\x1bqy", "y", Anderes},
      Fall{"two-byte UTF-8", "\xc3\xa4z", "z", Anderes},
      Fall{"three-byte UTF-8", "\xe2\x82\xac!", "!", Anderes},
      Fall{"four-byte UTF-8", "\xf0\x9f\x98\x80.", ".", Anderes},
      Fall{"Alt with UTF-8", "\x1b\xc3\xb6-", "-", Anderes},
  };
  for (const Fall& fall : faelle) {
    Getippt quelle(fall.getippt);
    EXPECT_EQ(Ganze_taste_lesen(quelle), fall.taste) << fall.name;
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
  EXPECT_EQ(Ganze_taste_lesen(ende), Tastendruck{});
  EXPECT_EQ(ende.aufrufe, 1);
}

// Standard input as a pipe, read by the real source; the key is typed only
// once the reader provably waits for it.
class Eingabe : public ::testing::Test {
 public:
  std::thread Im_warten_tippen() {
    return Sobald_im_poll([this] {
      getippt_ = true;
      ASSERT_EQ(::write(rohr_.schreiben(), "x", 1), 1);
    });
  }

 protected:
  Rohr rohr_;
  std::atomic<bool> getippt_{false};
};

// Shared with a program that set O_NONBLOCK: the wait goes on until the key.
TEST_F(Eingabe, NichtBlockierendWartetTrotzdem) {
  // fcntl is variadic by its nature.
  ASSERT_EQ(::fcntl(rohr_.lesen(), F_SETFL, ::fcntl(rohr_.lesen(), F_GETFL) | O_NONBLOCK), 0);  // NOLINT

  std::thread tipper = Im_warten_tippen();
  Tastatur(rohr_.lesen(), false).abwarten();
  tipper.join();
  EXPECT_TRUE(getippt_);
  EXPECT_TRUE(rohr_.leer()) << "the key was not taken";
}

// A size change during the wait is handed on at once, and the wait goes on
// until the key, which is typed only once the change has been handed on.
TEST_F(Eingabe, GroessenaenderungWaehrendDesWartens) {
  const Groessensignal signal;
  struct Zaehler final : Ereignisempfaenger {
    void ereignisse_behandeln(unsigned ereignisse) override {
      gesehen |= ereignisse;
      if (!tipper.joinable()) {
        tipper = eingabe->Im_warten_tippen();
      }
    }
    Eingabe* eingabe = nullptr;
    unsigned gesehen = 0;
    std::thread tipper;
  } zaehler;
  zaehler.eingabe = this;
  std::thread sender = Groessensignal::Im_warten_senden();
  Tastatur(rohr_.lesen(), true).abwarten(&zaehler);
  sender.join();
  ASSERT_TRUE(zaehler.tipper.joinable()) << "the change was not handed on";
  zaehler.tipper.join();
  EXPECT_EQ(zaehler.gesehen, Groesse_geaendert);
  EXPECT_TRUE(getippt_);
  EXPECT_TRUE(rohr_.leer());
}

}  // namespace
