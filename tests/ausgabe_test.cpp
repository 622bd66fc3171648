/*
 * Checks that Ausgabe draws row 0 of the population, its four genes and its result, onto the
 * fixture's screen at fixed lines, and that a redraw with shorter values clears the old digits.
 */
#include "console/Ausgabe.hpp"

#include <gtest/gtest.h>

#include <string>

#include "Testkonsole.hpp"

namespace {

using Ergebnisanzeige = MitBildschirm;

// Expected screen lines start with one blank and are padded with blanks to 80 columns.
std::string Zeile(const std::string& text) {
  std::string zeile = " " + text;
  zeile.resize(80, ' ');
  return zeile;
}

TEST_F(Ergebnisanzeige, ZeigtZeileNull) {
  Variablenfeld Variablen{};
  Ergebnisfeld Ergebnisse{};
  Variablen[0] = {12, -7, 0, 25};
  // Row 1 holds other genes, so the checked lines can only come from row 0.
  Variablen[1] = {1, 1, 1, 1};
  Ergebnisse[0] = -40.32F;
  Ausgabe(Variablen, Ergebnisse, lauf);

  EXPECT_EQ(bildschirm.zeile(6), Zeile("Variablen"));
  EXPECT_EQ(bildschirm.zeile(7), Zeile(" Variable 0: 12                 "));
  EXPECT_EQ(bildschirm.zeile(8), Zeile(" Variable 1: -7                 "));
  EXPECT_EQ(bildschirm.zeile(9), Zeile(" Variable 2: 0                 "));
  EXPECT_EQ(bildschirm.zeile(10), Zeile(" Variable 3: 25                 "));
  EXPECT_EQ(bildschirm.zeile(22), Zeile("bestes Ergebnis: -40.320000              "));
  // Only seven texts are written by this call.
  EXPECT_EQ(bildschirm.texte().size(), 7U);
}

// The trailing blanks of a shorter panel wipe the digits of a longer one.
TEST_F(Ergebnisanzeige, KurzerWertUeberschreibtLangen) {
  Variablenfeld Variablen{};
  Ergebnisfeld Ergebnisse{};
  Variablen[0] = {499, -300, -500, 29999};
  Ergebnisse[0] = -74450800.0F;
  Ausgabe(Variablen, Ergebnisse, lauf);
  EXPECT_EQ(bildschirm.zeile(22), Zeile("bestes Ergebnis: -74450800.000000              "));

  // The second call's shorter values must leave none of the first call's digits behind.
  Variablen[0] = {1, 0, 0, 1};
  Ergebnisse[0] = 0.0F;
  Ausgabe(Variablen, Ergebnisse, lauf);
  EXPECT_EQ(bildschirm.zeile(7), Zeile(" Variable 0: 1"));
  EXPECT_EQ(bildschirm.zeile(10), Zeile(" Variable 3: 1"));
  EXPECT_EQ(bildschirm.zeile(22), Zeile("bestes Ergebnis: 0.000000"));
}

}  // namespace
