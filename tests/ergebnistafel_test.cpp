/*
 * Checks that Ergebnistafel_zeigen writes a given gene set and its result onto a
 * Speicherbildschirm at fixed lines, each padded to 80 columns, and that a redraw with shorter
 * values clears the old digits.
 */
#include "console/Ergebnistafel.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/Speicherbildschirm.hpp"

namespace {

// Expected lines start with one blank and are padded with blanks to 80 columns.
std::string Zeile(const std::string& text) {
  std::string zeile = " " + text;
  zeile.resize(80, ' ');
  return zeile;
}

TEST(Ergebnistafel, ZeigtDenBesten) {
  Speicherbildschirm bildschirm;
  Ergebnistafel_zeigen(bildschirm, {12, -7, 0, 25}, -40.32F);

  EXPECT_EQ(bildschirm.zeile(6), Zeile("Variablen"));
  EXPECT_EQ(bildschirm.zeile(7), Zeile(" Variable 0: 12                 "));
  EXPECT_EQ(bildschirm.zeile(8), Zeile(" Variable 1: -7                 "));
  EXPECT_EQ(bildschirm.zeile(9), Zeile(" Variable 2: 0                 "));
  EXPECT_EQ(bildschirm.zeile(10), Zeile(" Variable 3: 25                 "));
  EXPECT_EQ(bildschirm.zeile(22), Zeile("bestes Ergebnis: -40.320000              "));
  // The panel writes exactly six texts.
  EXPECT_EQ(bildschirm.texte().size(), 6U);
}

// The trailing blanks of a shorter panel wipe the digits of a longer one.
TEST(Ergebnistafel, KurzerWertUeberschreibtLangen) {
  Speicherbildschirm bildschirm;
  Ergebnistafel_zeigen(bildschirm, {499, -300, -500, 29999}, -74450800.0F);
  EXPECT_EQ(bildschirm.zeile(22), Zeile("bestes Ergebnis: -74450800.000000              "));

  // Drawn over the longer panel on the same screen, so stale digits would show in the expected
  // lines.
  Ergebnistafel_zeigen(bildschirm, {1, 0, 0, 1}, 0.0F);
  EXPECT_EQ(bildschirm.zeile(7), Zeile(" Variable 0: 1"));
  EXPECT_EQ(bildschirm.zeile(10), Zeile(" Variable 3: 1"));
  EXPECT_EQ(bildschirm.zeile(22), Zeile("bestes Ergebnis: 0.000000"));
}

}  // namespace
