/*
 * Drives Takt, the pacing between panels, through a console that plays a fixed queue of keys. The
 * tests check, after each nach_panel call, how many keys were read, which mode flags result, and
 * which pauses were recorded. Tastenkonsole counts every read, so a test sees exactly how many
 * keys a call consumed.
 */
#include "console/Takt.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

namespace {

// A console that plays the keys it is given and notes the pauses.
class Tastenkonsole final : public Konsole {
 public:
  explicit Tastenkonsole(std::vector<Tastendruck> tasten) : tasten_(tasten.begin(), tasten.end()) {}
  void loeschen() override {}
  void bewegen(int /*spalte*/, int /*zeile*/) override {}
  void schreiben(std::string_view /*text*/) override {}
  void taste_abwarten() override {}
  void pausieren(int millisekunden) override { pausen.push_back(millisekunden); }
  // Counts reads past the end too. An empty queue answers a default Tastendruck, which the "end of
  // input" case expects to leave stepping without ending.
  Tastendruck taste_lesen() override {
    ++gelesen;
    if (tasten_.empty()) {
      return {};
    }
    const Tastendruck taste = tasten_.front();
    tasten_.pop_front();
    return taste;
  }

  int gelesen = 0;
  std::vector<int> pausen;

 private:
  std::deque<Tastendruck> tasten_;
};

Tastendruck Zeichen(char zeichen) { return {.art = Tastendruck::Art::Zeichen, .zeichen = zeichen}; }
const Tastendruck Pfeil{.art = Tastendruck::Art::Anderes};

// Space and Enter step, c runs on, q ends; every other key is passed over,
// and the end of input ends the stepping.
TEST(Takt, SchritttastenNachEinemPanel) {
  struct Fall {
    const char* name;
    std::vector<Tastendruck> tasten;
    bool letzte;
    int gelesen;
    bool schrittweise;
    bool beendet;
  };
  // In "other keys first", x, the arrow and r are passed over and the space steps, so there are
  // four reads. "after the last panel" reads no key at all.
  const std::array faelle{
      Fall{"Space", {Zeichen(' '), Zeichen('q')}, false, 1, true, false},
      Fall{"Enter as CR", {Zeichen('\r')}, false, 1, true, false},
      Fall{"Enter as LF", {Zeichen('\n')}, false, 1, true, false},
      Fall{"other keys first", {Zeichen('x'), Pfeil, Zeichen('r'), Zeichen(' ')}, false, 4, true, false},
      Fall{"c", {Zeichen('c'), Zeichen('q')}, false, 1, false, false},
      Fall{"C", {Zeichen('C')}, false, 1, false, false},
      Fall{"q", {Zeichen('q'), Zeichen(' ')}, false, 1, false, true},
      Fall{"Q", {Zeichen('Q')}, false, 1, false, true},
      Fall{"end of input", {}, false, 1, false, false},
      Fall{"after the last panel", {Zeichen(' ')}, true, 0, false, false},
  };
  for (const Fall& fall : faelle) {
    Tastenkonsole konsole(fall.tasten);
    // Starts in stepping mode; the 500 ms pause never shows, since stepping does not pause.
    Takt takt(500, true);
    takt.nach_panel(konsole, fall.letzte);
    EXPECT_EQ(konsole.gelesen, fall.gelesen) << fall.name;
    EXPECT_EQ(takt.schrittweise(), fall.schrittweise) << fall.name;
    EXPECT_EQ(takt.beendet(), fall.beendet) << fall.name;
    EXPECT_EQ(takt.halt().stop_requested(), fall.beendet) << fall.name;
    EXPECT_TRUE(konsole.pausen.empty()) << fall.name << ": no pause while it steps";
  }
}

// The pause comes after every panel, the last one too; after c, at the
// pause's pace.
TEST(Takt, PauseNachJedemPanel) {
  Tastenkonsole konsole({Zeichen(' '), Zeichen('c')});
  Takt schritte(250, true);
  EXPECT_FALSE(schritte.pausiert());
  // The first call reads the space and keeps stepping; the second reads c and leaves it. Neither
  // call pauses, so only the last two calls record 250 each.
  schritte.nach_panel(konsole, false);
  schritte.nach_panel(konsole, false);
  EXPECT_TRUE(schritte.pausiert());
  schritte.nach_panel(konsole, false);
  schritte.nach_panel(konsole, true);
  EXPECT_EQ(konsole.pausen, (std::vector<int>{250, 250}));
  EXPECT_EQ(konsole.gelesen, 2);

  Tastenkonsole ohne({});
  // With no pace and no stepping, nach_panel neither reads a key nor pauses.
  Takt ungetaktet(0, false);
  ungetaktet.nach_panel(ohne, false);
  ungetaktet.nach_panel(ohne, true);
  EXPECT_FALSE(ungetaktet.pausiert());
  EXPECT_TRUE(ohne.pausen.empty());
  EXPECT_EQ(ohne.gelesen, 0);
}

}  // namespace
