/*
 * Checks the first generation made after seeding with 1: three of its rows exactly, and that
 * making it used exactly 600 raw draws. It also checks, for four seeds including the lowest and
 * highest a 16-bit seed can take, that every gene lies within its bounds.
 */
#include "evolution/Anfangspopulation.hpp"

#include <gtest/gtest.h>

#include <array>

#include "Testkonsole.hpp"
#include "evolution/Zufall.hpp"

namespace {

using Anfangspopulation = MitBildschirm;

TEST_F(Anfangspopulation, NachSaatEins) {
  Zufall_setzen(lauf.zufall, 1);
  Anfangspopulation_erstellen(Variablen, Grenzwerte, Ergebnisse, lauf);

  EXPECT_EQ(Variablen[0], (Individuum{6, -298, -330, 998}));
  EXPECT_EQ(Variablen[1], (Individuum{178, -170, -227, 5873}));
  EXPECT_EQ(Variablen[149], (Individuum{191, 107, -246, 24220}));

  // 600 draws, the last of them for x3 of row 149: the source stands where a
  // fresh source stands after 600 raw draws.
  Zufall frisch;
  Zufall_setzen(frisch, 1);
  for (int n = 0; n < 600; ++n) {
    Zufallszahl(frisch);
  }
  // Equal next draws show that both sources stand at the same position.
  EXPECT_EQ(Zufallszahl(lauf.zufall), Zufallszahl(frisch));
}

TEST_F(Anfangspopulation, JedesGenInnerhalbSeinerGrenzen) {
  for (const std::uint16_t saat : std::array<std::uint16_t, 4>{0, 1, 4711, 65535}) {
    Zufall_setzen(lauf.zufall, saat);
    Anfangspopulation_erstellen(Variablen, Grenzwerte, Ergebnisse, lauf);
    for (const Individuum& zeile : Variablen) {
      for (std::size_t k = 0; k < zeile.size(); ++k) {
        // The lower bound is inclusive and the upper exclusive.
        ASSERT_GE(zeile[k], Grenzwerte[k][0]);
        ASSERT_LT(zeile[k], Grenzwerte[k][1]);
      }
    }
  }
}

}  // namespace
