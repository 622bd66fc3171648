#include "console/Konsole.hpp"

#include <gtest/gtest.h>

#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Groessensignal.hpp"
#include "Rohr.hpp"
#include "console/Ausgabekanal.hpp"
#include "console/Mitschrift.hpp"
#include "console/Speicherbildschirm.hpp"
#include "console/Tastatur.hpp"
#include "console/Terminal.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Systemaufrufe.hpp"

namespace {

// Leaves the process so much more address space than it uses now (a
// sanitizer's reservations included): an allocation beyond it fails.
void Speicher_begrenzen(std::size_t mehr) {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  std::size_t belegt_kb = 0;
  while (std::getline(status, zeile)) {
    if (zeile.starts_with("VmSize:")) {
      belegt_kb = std::stoull(zeile.substr(7));
    }
  }
  const rlimit grenze{.rlim_cur = belegt_kb * 1024 + mehr, .rlim_max = RLIM_INFINITY};
  ::setrlimit(RLIMIT_AS, &grenze);
}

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
  bildschirm.bewegen(70, 24);
  bildschirm.schreiben("abc");
  EXPECT_EQ(bildschirm.cursor_spalte(), 73);
  bildschirm.bewegen(80, 25);
  EXPECT_EQ(bildschirm.cursor_spalte(), 80);
  // Clipped at the right edge, and the cursor stays there.
  bildschirm.schreiben("xy");
  EXPECT_EQ(bildschirm.zeile(25).back(), 'x');
  EXPECT_EQ(bildschirm.cursor_spalte(), 80);
  bildschirm.loeschen();
  EXPECT_EQ(bildschirm.zeile(25), std::string(80, ' '));
  EXPECT_EQ(bildschirm.cursor_spalte(), 1);
  EXPECT_EQ(bildschirm.cursor_zeile(), 1);
}

// Standard output as a pipe: the transcript, and the channel's writes.
class MitschriftTest : public ::testing::Test {
 protected:
  Rohr aus_;
};

TEST_F(MitschriftTest, EineZeileJeTextOhneNachlaufendeLeerzeichen) {
  Rohr eingabe;
  eingabe.schreiben_schliessen();  // end of input ends the wait at once
  {
    Ausgabekanal aus(aus_.schreiben());
    Tastatur tasten(eingabe.lesen(), false);
    Mitschrift mitschrift(aus, &tasten);
    mitschrift.loeschen();
    mitschrift.bewegen(2, 2);
    mitschrift.schreiben("Sortieren                         ");
    mitschrift.bewegen(2, 22);
    mitschrift.schreiben("bestes Ergebnis: 0.5              ");
    mitschrift.schreiben("   ");
    mitschrift.taste_abwarten();
  }
  EXPECT_EQ(aus_.alles(), "Sortieren\nbestes Ergebnis: 0.5\n\n");
}

// Into a pipe the lines leave in large blocks, but a run paced for watching
// sends each generation's lines before its pause.
TEST_F(MitschriftTest, VorDerPauseGehtAllesHinaus) {
  Ausgabekanal aus(aus_.schreiben());
  Mitschrift mitschrift(aus, nullptr);
  mitschrift.schreiben("Ausgabe");
  mitschrift.schreiben(" Variable 0: 12");
  EXPECT_EQ(aus_.bisher(), "");
  mitschrift.pausieren(1);
  EXPECT_EQ(aus_.bisher(), "Ausgabe\n Variable 0: 12\n");
}

// A source whose picture a test sets, noting the window it was asked for.
class Vorgabe final : public Bildquelle {
 public:
  [[nodiscard]] Bild bild(Fenstergroesse fenster) const override {
    gefragt.push_back(fenster);
    return vorlage;
  }
  Bild vorlage;
  mutable std::vector<Fenstergroesse> gefragt;
};

// A layout that follows the window, as plain lines: laid out for 80 by 25,
// each picture a line for every row that changed and is not blank.
TEST_F(MitschriftTest, BildAlsZeilenDerAenderungen) {
  Ausgabekanal aus(aus_.schreiben());
  Mitschrift mitschrift(aus, nullptr);
  Vorgabe quelle;
  mitschrift.bildquelle_setzen(&quelle);
  quelle.vorlage.zeilen = {" Generation 0 / 9", "", " best 2.5", " rank"};
  mitschrift.bild_zeigen();
  quelle.vorlage.zeilen = {" Generation 1 / 9", "", " best 2.5", ""};
  mitschrift.bild_zeigen();
  mitschrift.loeschen();
  mitschrift.bild_zeigen();
  aus.senden();
  EXPECT_EQ(aus_.alles(), " Generation 0 / 9\n best 2.5\n rank\n Generation 1 / 9\n Generation 1 / 9\n best 2.5\n");
  EXPECT_EQ(quelle.gefragt, (std::vector<Fenstergroesse>(3, {80, 25})));
}

TEST_F(MitschriftTest, SchreibenNachGeschlossenemLeserScheitert) {
  aus_.lesen_schliessen();
  const auto vorher = std::signal(SIGPIPE, SIG_IGN);
  Ausgabekanal aus(aus_.schreiben());
  aus.anhaengen("Kreuzen\n");
  try {
    aus.senden();
    ADD_FAILURE() << "no error";
  } catch (const Fehler& fehler) {
    EXPECT_EQ(fehler.what(), "cannot write standard output: " + std::string(std::strerror(EPIPE)));
  }
  // Failed once, the channel writes nothing more, so the way out cannot fail again.
  aus.anhaengen("Mutation\n");
  EXPECT_NO_THROW(aus.senden());
  static_cast<void>(std::signal(SIGPIPE, vorher));
}

// What a descriptor may answer short of taking everything at once: a part,
// nothing yet (non-blocking, EAGAIN), an interruption; and a poll that fails.
// The fakes play one answer after another and pass the bytes they take on
// to the pipe.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): reached from the fakes
std::deque<long> schreibantworten;
std::deque<int> pollantworten;
int pollaufrufe = 0;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// A number of bytes to take (at most), or -errno.
ssize_t Gespielt_schreiben(int fd, const void* daten, std::size_t laenge) {
  long antwort = static_cast<long>(laenge);
  if (!schreibantworten.empty()) {
    antwort = schreibantworten.front();
    schreibantworten.pop_front();
  }
  if (antwort < 0) {
    errno = static_cast<int>(-antwort);
    return -1;
  }
  return ::write(fd, daten, std::min(laenge, static_cast<std::size_t>(antwort)));
}

// 1 (ready), or -errno.
int Gespielt_pollen(pollfd* fds, nfds_t /*anzahl*/, int /*wartezeit_ms*/) {
  ++pollaufrufe;
  int antwort = 1;
  if (!pollantworten.empty()) {
    antwort = pollantworten.front();
    pollantworten.pop_front();
  }
  if (antwort < 0) {
    errno = -antwort;
    return -1;
  }
  fds[0].revents = POLLOUT;
  return antwort;
}

class AusgabekanalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    schreibantworten.clear();
    pollantworten.clear();
    pollaufrufe = 0;
    System().write = Gespielt_schreiben;
    System().poll = Gespielt_pollen;
  }

  Systemaufrufe_merken gemerkt_;
  Rohr rohr_;
  Ausgabekanal aus_{rohr_.schreiben()};
};

// Short, postponed and interrupted writes: every byte arrives once, in order.
TEST_F(AusgabekanalTest, KurzeUndVerschobeneSchreibvorgaengeVerlierenNichts) {
  struct Fall {
    const char* name;
    std::deque<long> antworten;
    int gepollt;
  };
  const std::array faelle{
      Fall{"short writes", {3, 1, 2}, 0},
      Fall{"nothing taken yet (EAGAIN)", {-EAGAIN, -EAGAIN, 4, -EWOULDBLOCK}, 3},
      Fall{"interrupted", {-EINTR, 2, -EINTR}, 0},
  };
  for (const Fall& fall : faelle) {
    schreibantworten = fall.antworten;
    pollaufrufe = 0;
    aus_.anhaengen("\x1b[2;2HSortieren");
    aus_.anhaengen('!');
    aus_.senden();
    EXPECT_EQ(rohr_.bisher(), "\x1b[2;2HSortieren!") << fall.name;
    // Each time nothing was taken, a wait until the descriptor takes more.
    EXPECT_EQ(pollaufrufe, fall.gepollt) << fall.name;
  }
}

// A poll that fails (other than by an interruption) ends the output with the
// error instead of trying again for ever.
TEST_F(AusgabekanalTest, EinScheiterndesPollWirdGemeldet) {
  schreibantworten = {-EAGAIN, -EAGAIN};
  pollantworten = {-EINTR, -ENOMEM};
  aus_.anhaengen("Mutation");
  try {
    aus_.senden();
    ADD_FAILURE() << "no error";
  } catch (const Fehler& fehler) {
    EXPECT_EQ(fehler.what(), "cannot write standard output: " + std::string(std::strerror(ENOMEM)));
  }
  EXPECT_EQ(pollaufrufe, 2);
  EXPECT_EQ(rohr_.bisher(), "");
}

// The calls of write(2), counted and passed on.
int schreibaufrufe = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): reached from the fake
ssize_t Gezaehlt_schreiben(int fd, const void* daten, std::size_t laenge) {
  ++schreibaufrufe;
  return ::write(fd, daten, laenge);
}

// The terminal screen, from xterm's terminfo entry, into a pipe (80 by 25
// unless a case says otherwise).
class TerminalTest : public ::testing::Test {
 protected:
  static constexpr std::string_view Loeschen = "\x1b[H\x1b[2J";
  static constexpr std::string_view Unter_dem_layout = "\x1b[23;1H\n";

  void SetUp() override {
    ASSERT_EQ(::setenv("TERM", "xterm", 1), 0);
    terminfo_ = Terminfo_laden(rohr_.schreiben());
    ASSERT_TRUE(terminfo_.has_value()) << "xterm's terminfo entry is missing";
  }
  std::string Bisher() { return rohr_.bisher(); }
  std::string Alles_lesen() { return rohr_.alles(); }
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

  Rohr rohr_;
  std::optional<Terminfo> terminfo_;
  std::optional<Ausgabekanal> aus_{rohr_.schreiben()};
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

// A text that reaches the window's last column leaves the terminal's cursor
// waiting to wrap, not where the screen's is: the next text moves it first.
TEST_F(TerminalTest, TextBisZumRandBrauchtDanachEinenZug) {
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  bildschirm.bewegen(77, 1);
  bildschirm.schreiben("ab");
  bildschirm.schreiben("c");
  bildschirm.schreiben("d");
  bildschirm.schreiben("e");
  EXPECT_EQ(Bisher(), "\x1b[1;77Habcd\x1b[1;80He");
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
// enough for the layout, shows what fits of the layout; what was written
// beyond the layout's 48 by 23 cells is not kept.
TEST_F(TerminalTest, SchmaleresFensterZeigtWasPasst) {
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  bildschirm.loeschen();
  bildschirm.bewegen(45, 3);
  bildschirm.schreiben("0123456789");
  bildschirm.bewegen(2, 24);
  bildschirm.schreiben("unten");
  bildschirm.bewegen(60, 5);
  bildschirm.schreiben("rechts");
  Bisher();
  bildschirm.neu_zeigen({50, 23});
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "\x1b[3;45H0123");
  bildschirm.bewegen(48, 4);
  bildschirm.schreiben("abcdef");
  EXPECT_EQ(Bisher(), "\x1b[4;48Habc");
  bildschirm.neu_zeigen({80, 25});
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "\x1b[3;45H0123\x1b[4;48Ha\x1b[4;54H");
}

// The largest window a terminal can report costs no more memory than the
// layout's: in a process whose address space has little room left, a run's
// screen on it is drawn, shown anew and ended.
TEST_F(TerminalTest, RiesigesFensterBrauchtNurDasLayout) {
  EXPECT_EXIT(
      {
        Speicher_begrenzen(64 << 20);
        {
          Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{65535, 65535}, tasten_);
          Zeichnen(bildschirm);
          bildschirm.neu_zeigen({65535, 65535});
        }
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A terminfo entry that cannot draw the layout is given back at once:
// loading it again and again takes no memory.
TEST(Terminfo, UnbrauchbarerEintragWirdFreigegeben) {
  const char* const vorher = std::getenv("TERM");
  const std::string gemerkt = vorher != nullptr ? vorher : "";
  ASSERT_EQ(::setenv("TERM", "dumb", 1), 0);
  Rohr rohr;
  const std::size_t anfang = mallinfo2().uordblks;
  for (int n = 0; n < 100; ++n) {
    EXPECT_FALSE(Terminfo_laden(rohr.schreiben()).has_value()) << "dumb can address the cursor?";
  }
  const std::size_t zuwachs = mallinfo2().uordblks - anfang;
  if (vorher != nullptr) {
    ::setenv("TERM", gemerkt.c_str(), 1);
  } else {
    ::unsetenv("TERM");
  }
  // A kept entry takes several kilobytes.
  EXPECT_LT(zuwachs, 32U << 10) << zuwachs << " bytes more after 100 loads";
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
  std::thread sender = Groessensignal::Im_warten_senden();
  bildschirm.pausieren(300);
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  sender.join();
  EXPECT_GE(dauer, std::chrono::milliseconds(300));
  EXPECT_EQ(Bisher(), Neu_gezeigt());
}

// A layout that follows the window: each picture in one write of the rows
// that changed, blanks over what is left of a longer row, the cursor after
// the last text; a picture like the last sends nothing.
TEST_F(TerminalTest, BildInEinemSchreibenNurWasSichAendert) {
  const Systemaufrufe_merken gemerkt;
  System().write = Gezaehlt_schreiben;
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_);
  Vorgabe quelle;
  bildschirm.bildquelle_setzen(&quelle);
  bildschirm.loeschen();
  Bisher();
  struct Schritt {
    Bild bild;
    std::string gesendet;
    int schreibaufrufe;
  };
  const std::array schritte{
      Schritt{{{" Generation 0 / 9", "", " 1   12"}, 8, 3}, "\x1b[1;1H Generation 0 / 9\x1b[3;1H 1   12\x1b[3;8H", 1},
      Schritt{{{" Generation 1 / 9", "", " 1   5"}, 7, 3}, "\x1b[1;1H Generation 1 / 9\x1b[3;1H 1   5 \x1b[3;7H", 1},
      Schritt{{{" Generation 1 / 9", "", " 1   5"}, 7, 3}, "", 0},
      Schritt{{{" Generation 1 / 9", ""}, 18, 1}, "\x1b[3;1H      \x1b[1;18H", 1},
  };
  for (const Schritt& schritt : schritte) {
    quelle.vorlage = schritt.bild;
    schreibaufrufe = 0;
    bildschirm.bild_zeigen();
    EXPECT_EQ(Bisher(), schritt.gesendet) << schritt.bild.zeilen.front();
    EXPECT_EQ(schreibaufrufe, schritt.schreibaufrufe) << schritt.bild.zeilen.front();
  }
  EXPECT_EQ(quelle.gefragt.back(), (Fenstergroesse{80, 25}));
}

// After a change of the window's size the source draws the screen anew for
// it; while the window is too small its notice stands; once the source is
// gone, its last picture is shown again, as much of it as fits. After the
// end the cursor goes below the picture's last row.
TEST_F(TerminalTest, BildFolgtDemFenster) {
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten_,
                                Layoutgrenze{.mindestens = {20, 4}, .hinweis = "zu klein: 20x4"});
  Vorgabe quelle;
  quelle.vorlage = {{" eins", " zwei", " drei"}, 6, 3};
  bildschirm.bildquelle_setzen(&quelle);
  bildschirm.loeschen();
  bildschirm.bild_zeigen();
  Bisher();
  bildschirm.neu_zeigen({30, 10});
  EXPECT_EQ(quelle.gefragt.back(), (Fenstergroesse{30, 10}));
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "\x1b[1;1H eins\x1b[2;1H zwei\x1b[3;1H drei\x1b[3;6H");
  bildschirm.neu_zeigen({10, 4});
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "zu klein: ");
  bildschirm.bild_zeigen();
  EXPECT_EQ(Bisher(), "") << "nothing drawn over the notice";
  bildschirm.bildquelle_setzen(nullptr);
  bildschirm.neu_zeigen({4, 4});
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "zu k");
  bildschirm.neu_zeigen({30, 10});
  EXPECT_EQ(Bisher(), std::string(Loeschen) + "\x1b[1;1H eins\x1b[2;1H zwei\x1b[3;1H drei\x1b[3;6H");
  bildschirm.abschliessen("repeat this run");
  EXPECT_EQ(Bisher(), "\x1b[3;1H\nrepeat this run\n");
}

// The closing prompt's key, and a step's, come whole from the keyboard.
TEST_F(TerminalTest, TasteLesen) {
  Rohr eingabe;
  ASSERT_EQ(::write(eingabe.schreiben(), "q\x1b[A", 4), 4);
  Tastatur tasten(eingabe.lesen(), true);
  Terminalbildschirm bildschirm(*aus_, *terminfo_, Fenstergroesse{80, 25}, tasten);
  EXPECT_EQ(bildschirm.taste_lesen(), (Tastendruck{.art = Tastendruck::Art::Zeichen, .zeichen = 'q'}));
  EXPECT_EQ(bildschirm.taste_lesen(), (Tastendruck{.art = Tastendruck::Art::Anderes}));
  eingabe.schreiben_schliessen();
  EXPECT_EQ(bildschirm.taste_lesen(), Tastendruck{});
}

}  // namespace
