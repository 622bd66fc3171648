#include "evolution/Mutation.hpp"

#include <gtest/gtest.h>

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

}  // namespace
