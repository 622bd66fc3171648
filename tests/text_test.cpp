#include "plattform/Text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One spelling for every number a program writes; a person may put zeros
// before one, never a sign where none belongs, and never -0.
TEST(Text, GanzzahlenInEinerSchreibweise) {
  struct Fall {
    const char* text = "";
    long long von = 0;
    long long bis = 0;
    Nullen nullen = Nullen::Verboten;
    std::optional<long long> wert;
  };
  for (const Fall& fall : {
           Fall{"0", 0, 9, Nullen::Verboten, 0},
           Fall{"7", 0, 9, Nullen::Verboten, 7},
           Fall{"-300", -300, 299, Nullen::Verboten, -300},
           Fall{"-0", -300, 299, Nullen::Verboten, std::nullopt},
           Fall{"-0", -300, 299, Nullen::Erlaubt, std::nullopt},
           Fall{"-00", -300, 299, Nullen::Erlaubt, std::nullopt},
           Fall{"-0", 0, 9, Nullen::Erlaubt, std::nullopt},
           Fall{"-1", 0, 9, Nullen::Verboten, std::nullopt},
           Fall{"007", 0, 9, Nullen::Verboten, std::nullopt},
           Fall{"007", 0, 9, Nullen::Erlaubt, 7},
           Fall{"-007", -9, 9, Nullen::Erlaubt, -7},
           Fall{"+7", 0, 9, Nullen::Erlaubt, std::nullopt},
           Fall{" 7", 0, 9, Nullen::Erlaubt, std::nullopt},
           Fall{"", 0, 9, Nullen::Erlaubt, std::nullopt},
           Fall{"-", -9, 9, Nullen::Erlaubt, std::nullopt},
           Fall{"10", 0, 9, Nullen::Verboten, std::nullopt},
           Fall{"99999999999999999999", 0, 9, Nullen::Verboten, std::nullopt},
       }) {
    EXPECT_EQ(Ganzzahl_lesen(fall.text, fall.von, fall.bis, fall.nullen), fall.wert) << "'" << fall.text << "'";
  }
}

// A text from outside stays one line in a message and cannot steer the
// terminal: C0, DEL, the C1 controls (U+0080 to U+009F, CSI among them) and
// bytes that are no UTF-8 are escaped; other characters stay as they are.
TEST(Text, SichtbarOhneSteuerzeichen) {
  struct Fall {
    std::string text;
    std::string sichtbar;
  };
  for (const Fall& fall : {
           Fall{"lauf.csv", "lauf.csv"},
           Fall{"a\nb\tc\\", R"(a\nb\tc\\)"},
           Fall{"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
           Fall{"\xc2\x9b"
                "2J",
                "\\xc2\\x9b2J"},
           Fall{"\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x80\\xc2\\x9f\xc2\xa0"},
           Fall{"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"},
           Fall{"\xff\xc3", "\\xff\\xc3"},
       }) {
    EXPECT_EQ(Sichtbar(fall.text), fall.sichtbar) << fall.sichtbar;
  }
}

}  // namespace
