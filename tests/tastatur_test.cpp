#include "console/Tastatur.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>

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

}  // namespace
