#include "evolution/Mutation.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "NachErsterGeneration.hpp"
#include "evolution/Kreuzen.hpp"

namespace {

using Mutationen = NachErsterGeneration;

using Zelle = std::tuple<std::size_t, std::size_t, Gen>;  // row, gene, value

TEST_F(Mutationen, ErsteGenerationNachSaatEins) {
  Kreuzen(Variablen, Ergebnisse, lauf);
  const Variablenfeld vorher = Variablen;
  Mutation(Variablen, Grenzwerte, Ergebnisse, lauf);
  const std::int16_t naechste = Zufallszahl(lauf.zufall);

  // Draws 627 to 651. Rows 108 and 131 get the same gene twice; the second
  // value stands.
  const std::vector<Zelle> erwartet{
      {3, 2, -379}, {3, 0, 329}, {28, 0, 250}, {28, 3, 7603}, {108, 1, 161}, {7, 0, 371}, {7, 3, 26167}, {131, 1, 98},
  };
  Variablenfeld soll = vorher;
  for (const auto& [zeile, gen, wert] : erwartet) {
    soll[zeile][gen] = wert;
  }
  for (std::size_t n = 0; n < Variablen.size(); ++n) {
    EXPECT_EQ(Variablen[n], soll[n]) << "row " << n;
  }
  EXPECT_EQ(naechste, Rohwert(652)) << "mutation takes exactly 25 draws";
}

// A row that mutation changes has its result marked to be computed, every
// other keeps its result; a value drawn equal to the old one is no change.
TEST_F(Mutationen, MarkiertGenauDieGeaendertenZeilen) {
  lauf.parameter.mutationen = 400;
  const Variablenfeld vorher = Variablen;
  const Ergebnisfeld ergebnisse_vorher = Ergebnisse;
  Mutation(Variablen, Grenzwerte, Ergebnisse, lauf);
  int geaendert = 0;
  for (std::size_t n = 0; n < Variablen.size(); ++n) {
    if (Variablen[n] != vorher[n]) {
      ++geaendert;
      EXPECT_TRUE(std::isnan(Ergebnisse[n])) << "row " << n << " changed, yet its result stands";
    } else {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(Ergebnisse[n]), std::bit_cast<std::uint32_t>(ergebnisse_vorher[n]))
          << "row " << n;
    }
  }
  EXPECT_GT(geaendert, 100);
}

// With the best kept, a pass that picks row 0 draws as always and writes
// nothing: the source advances as without the option, row 0 stays.
TEST_F(Mutationen, BesterBleibtUndDieZiehungenAuch) {
  lauf.parameter.mutationen = 300;
  lauf.parameter.elite = 1;
  Zufall ohne = lauf.zufall;
  Variablenfeld andere = Variablen;
  Ergebnisfeld andere_ergebnisse = Ergebnisse;
  Lauf ohne_lauf = Lauf_anlegen(Parameter{.mutationen = 300}, anzeige);
  ohne_lauf.zufall = ohne;
  const Individuum bester = Variablen[0];
  Mutation(Variablen, Grenzwerte, Ergebnisse, lauf);
  Mutation(andere, Grenzwerte, andere_ergebnisse, ohne_lauf);
  EXPECT_EQ(Variablen[0], bester);
  EXPECT_NE(andere[0], bester) << "300 passes never drew row 0: no case for the option";
  EXPECT_EQ(Zufallszahl(lauf.zufall), Zufallszahl(ohne_lauf.zufall));
  for (std::size_t n = 1; n < Variablen.size(); ++n) {
    EXPECT_EQ(Variablen[n], andere[n]) << "row " << n;
  }
}

}  // namespace
