#include "evolution/Kreuzen.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "NachErsterGeneration.hpp"

namespace {

using Kreuzung = NachErsterGeneration;

TEST_F(Kreuzung, ErsteGenerationNachSaatEins) {
  const Variablenfeld vorher = Variablen;
  Kreuzen(Variablen, Ergebnisse, lauf);
  const std::int16_t naechste = Zufallszahl(lauf.zufall);

  // Draws 601 and 602: 12561 cuts row 149 after x0, 16772 row 148 after x1.
  EXPECT_EQ(Variablen[149], (Individuum{vorher[0][0], vorher[1][1], vorher[1][2], vorher[1][3]}));
  EXPECT_EQ(Variablen[148], (Individuum{vorher[0][0], vorher[0][1], vorher[1][2], vorher[1][3]}));

  // Every child, head from the first parent and tail from the second, cut
  // where the pair's draw says.
  for (int paar = 0; paar < 13; ++paar) {
    for (int kind = 0; kind < 2; ++kind) {
      const int teilung = Index_skalieren(Rohwert(601 + 2 * paar + kind), 4);
      const auto zeile = static_cast<std::size_t>(149 - 2 * paar - kind);
      for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t eltern = 2 * static_cast<std::size_t>(paar) + (static_cast<int>(k) < teilung ? 0 : 1);
        EXPECT_EQ(Variablen[zeile][k], vorher[eltern][k]) << "row " << zeile << ", gene " << k;
      }
    }
  }
  for (std::size_t n = 0; n < 124; ++n) {
    EXPECT_EQ(Variablen[n], vorher[n]) << "row " << n;
  }
  EXPECT_EQ(naechste, Rohwert(627)) << "crossover takes exactly 26 draws";
}

// A child that differs from the individual it replaces is marked to be
// computed, unless it equals one of its parents: then it takes that parent's
// result. One equal to the individual it replaces keeps the result; no other
// row is touched.
TEST_F(Kreuzung, MarkiertGenauDieGeaendertenKinder) {
  // Rows 0 and 1 alike, so the first pair's children equal both parents;
  // row 149 holds that individual already, row 148 another.
  Variablen[1] = Variablen[0];
  Variablen[149] = Variablen[0];
  const Variablenfeld vorher = Variablen;
  const Ergebnisfeld ergebnisse_vorher = Ergebnisse;
  Kreuzen(Variablen, Ergebnisse, lauf);
  const auto bits = [](float wert) { return std::bit_cast<std::uint32_t>(wert); };
  int kopien = 0;
  int neue = 0;
  for (std::size_t n = 0; n < Variablen.size(); ++n) {
    if (Variablen[n] == vorher[n]) {
      EXPECT_EQ(bits(Ergebnisse[n]), bits(ergebnisse_vorher[n])) << "row " << n;
      continue;
    }
    ASSERT_GE(n, 124U) << "row " << n << " is no child, yet it changed";
    const std::size_t erster = (149 - n) / 2 * 2;
    if (Variablen[n] == vorher[erster] || Variablen[n] == vorher[erster + 1]) {
      const std::size_t eltern = Variablen[n] == vorher[erster] ? erster : erster + 1;
      EXPECT_EQ(bits(Ergebnisse[n]), bits(ergebnisse_vorher[eltern])) << "row " << n << ", like row " << eltern;
      ++kopien;
    } else {
      EXPECT_TRUE(std::isnan(Ergebnisse[n])) << "row " << n << " is new, yet its result stands";
      ++neue;
    }
  }
  EXPECT_GT(kopien, 0);
  EXPECT_GT(neue, 0);
  EXPECT_NE(Variablen[148], vorher[148]);
  EXPECT_EQ(Variablen[149], vorher[149]);
}

TEST_F(Kreuzung, GleicheElternGebenIhreKopie) {
  for (std::size_t n = 0; n < 26; ++n) {
    Variablen[n] = {7, -8, 9, 10};
  }
  Kreuzen(Variablen, Ergebnisse, lauf);
  for (std::size_t n = 124; n < 150; ++n) {
    EXPECT_EQ(Variablen[n], (Individuum{7, -8, 9, 10})) << "row " << n;
  }
}

}  // namespace
