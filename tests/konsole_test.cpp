#include "console/Konsole.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <string>

#include "console/Ausgabekanal.hpp"
#include "console/Mitschrift.hpp"
#include "console/Speicherbildschirm.hpp"
#include "console/Tastatur.hpp"
#include "console/Terminal.hpp"

namespace {

std::string Formatiert(std::string_view format, std::initializer_list<Feld> felder) {
  std::array<char, Textlaenge> puffer{};
  return std::string(Formatieren(format, felder, puffer));
}

TEST(Formatieren, ReelleZahlenMitSechsStellen) {
  struct Fall {
    double wert;
    const char* text;
  };
  const std::array faelle{
      Fall{0.0, "0.000000"},
      Fall{-40.31999969482421875, "-40.320000"},
      // Exactly halfway between two six-decimal values: to the even one.
      Fall{0.0078125, "0.007812"},
      Fall{0.0234375, "0.023438"},
      Fall{static_cast<double>(1.0F / 29999.0F), "0.000033"},
      Fall{-74704792.0, "-74704792.000000"},
      Fall{74700800.0, "74700800.000000"},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(Formatiert("%f", {Feld{.reell = fall.wert}}), fall.text);
  }
}

TEST(Formatieren, GanzeZahlenUndText) {
  EXPECT_EQ(Formatiert(" Variable %i: %i   ", {Feld{.ganz = 3}, Feld{.ganz = -500}}), " Variable 3: -500   ");
  EXPECT_EQ(Formatiert("%i", {Feld{.ganz = 29999}}), "29999");
  EXPECT_EQ(Formatiert("Sortieren   ", {}), "Sortieren   ");
}

TEST(Speicherbildschirm, BewegenAusserhalbBleibtStehen) {
  Speicherbildschirm bildschirm(80, 25);
  bildschirm.bewegen(10, 5);
  for (const auto& [spalte, zeile] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}, {-1, -1}}) {
    bildschirm.bewegen(spalte, zeile);
    EXPECT_EQ(bildschirm.cursor_spalte(), 10);
    EXPECT_EQ(bildschirm.cursor_zeile(), 5);
  }
  bildschirm.bewegen(80, 25);
  EXPECT_EQ(bildschirm.cursor_spalte(), 80);
  bildschirm.schreiben("xy");
  EXPECT_EQ(bildschirm.zeile(25).back(), 'x');
  bildschirm.loeschen();
  EXPECT_EQ(bildschirm.zeile(25), std::string(80, ' '));
  EXPECT_EQ(bildschirm.cursor_spalte(), 1);
  EXPECT_EQ(bildschirm.cursor_zeile(), 1);
}

// A pipe stands in for the file or pipe that standard output may be.
class Rohr : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(enden_.data()), 0); }
  void TearDown() override {
    for (const int fd : enden_) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  std::string Alles_lesen() {
    ::close(enden_[1]);
    enden_[1] = -1;
    std::string inhalt;
    std::array<char, 4096> puffer{};
    ssize_t n = 0;
    while ((n = ::read(enden_[0], puffer.data(), puffer.size())) > 0) {
      inhalt.append(puffer.data(), static_cast<std::size_t>(n));
    }
    return inhalt;
  }

  std::array<int, 2> enden_{-1, -1};
};

using MitschriftTest = Rohr;

TEST_F(MitschriftTest, EineZeileJeTextOhneNachlaufendeLeerzeichen) {
  std::array<int, 2> eingabe{};
  ASSERT_EQ(::pipe(eingabe.data()), 0);
  ::close(eingabe[1]);  // end of input ends the wait at once
  {
    Ausgabekanal aus(enden_[1]);
    Tastatur tasten(eingabe[0], false, -1);
    Mitschrift mitschrift(aus, false, tasten);
    mitschrift.loeschen();
    mitschrift.bewegen(2, 2);
    mitschrift.schreiben("Sortieren                         ");
    mitschrift.bewegen(2, 22);
    mitschrift.schreiben("bestes Ergebnis: 0.5              ");
    mitschrift.schreiben("   ");
    mitschrift.taste_abwarten();
  }
  ::close(eingabe[0]);
  EXPECT_EQ(Alles_lesen(), "Sortieren\nbestes Ergebnis: 0.5\n\n");
}

TEST_F(MitschriftTest, SchreibenNachGeschlossenemLeserEndetMitStatusEins) {
  ::close(enden_[0]);
  enden_[0] = -1;
  EXPECT_EXIT(
      {
        static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
        Ausgabekanal aus(enden_[1]);
        aus.anhaengen("Kreuzen\n");
        aus.senden();
      },
      ::testing::ExitedWithCode(1), "gensuche: Ausgabe fehlgeschlagen: Broken pipe");
}

using TerminalTest = Rohr;

// The terminal screen, from xterm's terminfo entry, into a pipe: a move off
// the screen sends nothing, a move on it goes out together with its text.
TEST_F(TerminalTest, BewegenAusserhalbSendetNichts) {
  ASSERT_EQ(::setenv("TERM", "xterm", 1), 0);
  const std::optional<Terminfo> terminfo = Terminfo_laden(enden_[1]);
  ASSERT_TRUE(terminfo.has_value()) << "xterm's terminfo entry is missing";
  {
    Ausgabekanal aus(enden_[1]);
    Tastatur tasten(-1, false, -1);
    Terminalbildschirm bildschirm(aus, *terminfo, Fenstergroesse{80, 25}, tasten);
    bildschirm.bewegen(81, 1);
    bildschirm.bewegen(1, 26);
    bildschirm.bewegen(0, 0);
    bildschirm.schreiben("x");
    bildschirm.bewegen(2, 3);
    bildschirm.schreiben("y");
    bildschirm.bewegen(80, 25);
    bildschirm.schreiben("z");
  }
  EXPECT_EQ(Alles_lesen(), "x\x1b[3;2Hy\x1b[25;80Hz");
}

}  // namespace
