#include "console/Konsole.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "Groessensignal.hpp"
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
    Tastatur tasten(eingabe[0], false);
    Mitschrift mitschrift(aus, &tasten);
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

TEST_F(MitschriftTest, SchreibenNachGeschlossenemLeserScheitert) {
  ::close(enden_[0]);
  enden_[0] = -1;
  const auto vorher = std::signal(SIGPIPE, SIG_IGN);
  Ausgabekanal aus(enden_[1]);
  aus.anhaengen("Kreuzen\n");
  try {
    aus.senden();
    ADD_FAILURE() << "no error";
  } catch (const Ausgabefehler& fehler) {
    EXPECT_EQ(fehler.code().value(), EPIPE);
  }
  // Failed once, the channel writes nothing more, so the way out cannot fail again.
  aus.anhaengen("Mutation\n");
  EXPECT_NO_THROW(aus.senden());
  static_cast<void>(std::signal(SIGPIPE, vorher));
}

// The terminal screen, from xterm's terminfo entry, into a pipe (80 by 25
// unless a case says otherwise).
class TerminalTest : public Rohr {
 protected:
  static constexpr std::string_view Loeschen = "\x1b[H\x1b[2J";
  static constexpr std::string_view Unter_dem_layout = "\x1b[23;1H\n";

  void SetUp() override {
    Rohr::SetUp();
    ASSERT_EQ(::setenv("TERM", "xterm", 1), 0);
    terminfo_ = Terminfo_laden(enden_[1]);
    ASSERT_TRUE(terminfo_.has_value()) << "xterm's terminfo entry is missing";
    aus_.emplace(enden_[1]);
  }
  // What has arrived so far.
  std::string Bisher() {
    std::string inhalt;
    std::array<char, 4096> puffer{};
    pollfd da{.fd = enden_[0], .events = POLLIN, .revents = 0};
    while (::poll(&da, 1, 0) == 1) {
      const ssize_t n = ::read(enden_[0], puffer.data(), puffer.size());
      if (n <= 0) {
        break;
      }
      inhalt.append(puffer.data(), static_cast<std::size_t>(n));
    }
    return inhalt;
  }
  // A small run's screen: a clear, the status line, a gene line, the prompt.
  static void Zeichnen(Terminalbildschirm& bildschirm) {
    bildschirm.loeschen();
    bildschirm.bewegen(2, 2);
    bildschirm.schreiben("Sortieren                         ");
    bildschirm.bewegen(2, 7);
    bildschirm.schreiben(" Variable 0: 12                 ");
    bildschirm.bewegen(36, 23);
    bildschirm.schreiben("!TASTE!");
  }
  // That screen shown anew on a window that holds it.
  static std::string Neu_gezeigt() {
    return std::string(Loeschen) + "\x1b[2;2HSortieren\x1b[7;3HVariable 0: 12\x1b[23;36H!TASTE!\x1b[23;43H";
  }

  std::optional<Terminfo> terminfo_;
  std::optional<Ausgabekanal> aus_;
  Tastatur tasten_{-1, false};
};

// A move off the screen sends nothing; a move on it goes out together with
// its text; the first text goes where the screen's cursor is, wherever the
// terminal's was; after the end the cursor stands below the layout.
TEST_F(TerminalTest, BewegenAusserhalbSendetNichts) {
  {
    Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
    bildschirm.bewegen(81, 1);
    bildschirm.bewegen(1, 26);
    bildschirm.bewegen(0, 0);
    bildschirm.schreiben("x");
    bildschirm.bewegen(2, 3);
    bildschirm.schreiben("y");
    bildschirm.bewegen(80, 25);
    bildschirm.schreiben("z");
  }
  EXPECT_EQ(Alles_lesen(), "\x1b[1;1Hx\x1b[3;2Hy\x1b[25;80Hz" + std::string(Unter_dem_layout));
}

TEST_F(TerminalTest, NeuZeigenStelltAllesWiederHer) {
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  Zeichnen(bildschirm);
  Bisher();
  bildschirm.neu_zeigen({80, 25});
  EXPECT_EQ(Bisher(), Neu_gezeigt());
  // The cursor is where it was: the next text needs no move of its own.
  bildschirm.schreiben("?");
  EXPECT_EQ(Bisher(), "?");
}

// Below 48 by 23 the notice, cut to the window's width; from 48 by 23 the
// layout; and what was written meanwhile shows once the window holds it.
TEST_F(TerminalTest, ZuKleinesFensterZeigtDenHinweis) {
  const std::string hinweis(Zu_klein_hinweis);
  struct Fall {
    Fenstergroesse fenster;
    std::string gezeigt;
  };
  const std::array faelle{
      Fall{{47, 25}, std::string(Loeschen) + hinweis},
      Fall{{80, 22}, std::string(Loeschen) + hinweis},
      Fall{{20, 5}, std::string(Loeschen) + hinweis.substr(0, 20)},
      Fall{{48, 23}, Neu_gezeigt()},
  };
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  Zeichnen(bildschirm);
  for (const Fall& fall : faelle) {
    Bisher();
    bildschirm.neu_zeigen(fall.fenster);
    EXPECT_EQ(Bisher(), fall.gezeigt) << fall.fenster.spalten << "x" << fall.fenster.zeilen;
  }
  bildschirm.neu_zeigen({40, 15});
  Bisher();
  bildschirm.bewegen(2, 2);
  bildschirm.schreiben("Kreuzen                         ");
  bildschirm.loeschen();
  bildschirm.bewegen(2, 22);
  bildschirm.schreiben("bestes Ergebnis: 0.5");
  EXPECT_EQ(Bisher(), "");
  bildschirm.neu_zeigen({80, 25});
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "\x1b[22;2Hbestes Ergebnis: 0.5\x1b[22;22H");
}

// A window narrower or lower than the screen the run started on, but large
// enough for the layout, shows what fits of the screen.
TEST_F(TerminalTest, SchmaleresFensterZeigtWasPasst) {
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  bildschirm.loeschen();
  bildschirm.bewegen(45, 3);
  bildschirm.schreiben("0123456789");
  bildschirm.bewegen(2, 24);
  bildschirm.schreiben("unten");
  Bisher();
  bildschirm.neu_zeigen({50, 23});
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "\x1b[3;45H012345");
  bildschirm.bewegen(48, 4);
  bildschirm.schreiben("abcdef");
  EXPECT_EQ(Bisher(), "\x1b[4;48Habc");
}

TEST_F(TerminalTest, NachDemEndeEineNeueZeile) {
  {
    Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
    bildschirm.neu_zeigen({40, 15});
  }
  // Below the notice, where the layout is not shown.
  EXPECT_EQ(Alles_lesen(), std::string(Loeschen) + std::string(Zu_klein_hinweis) + "\r\n");
}

// A change of the window's size during the run shows the screen anew before
// the next text (the pipe has no size: xterm's entry says 80 by 24).
TEST_F(TerminalTest, GroessenaenderungZeigtNeuVorDemNaechstenText) {
  const Groessensignal signal;
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  Zeichnen(bildschirm);
  bildschirm.bewegen(2, 2);
  Bisher();
  static_cast<void>(std::raise(SIGWINCH));
  bildschirm.schreiben("Mutation");
  EXPECT_EQ(Bisher(), std::string(Loeschen) +
                          "\x1b[2;2HSortieren\x1b[7;3HVariable 0: 12\x1b[23;36H!TASTE!\x1b[2;2H"
                          "Mutation");
}

// A pause lasts its whole time, and a size change during it shows the screen
// anew at once.
TEST_F(TerminalTest, PauseDauertGanzUndZeigtNeu) {
  const Groessensignal signal;
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  Zeichnen(bildschirm);
  Bisher();
  const auto anfang = std::chrono::steady_clock::now();
  std::thread sender = Groessensignal::Spaeter_senden();
  bildschirm.pausieren(150);
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  sender.join();
  EXPECT_GE(dauer, std::chrono::milliseconds(150));
  EXPECT_EQ(Bisher(), Neu_gezeigt());
}

}  // namespace
