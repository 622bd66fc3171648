// Every ratio the benchmarks report is against the plain baseline, so the
// baseline must be the very run the engine makes: the same final rows and
// results, bit for bit, for a range of seeds.

#include "grundlinie.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "evolution/Anzeige.hpp"
#include "evolution/Lauf.hpp"
#include "evolution/Suche.hpp"

namespace {

TEST(Grundlinie, IstDerLaufDerEngine) {
  const Parameter klassisch;
  Keine_anzeige anzeige;
  Lauf lauf = Lauf_anlegen(klassisch, anzeige);
  Variablenfeld Variablen = Variablen_anlegen(klassisch);
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(klassisch);
  for (int saat = 0; saat < 300; ++saat) {
    Zufall_setzen(lauf.zufall, static_cast<std::uint16_t>(saat));
    ASSERT_TRUE(Suche(Variablen, Grenzwerte, Ergebnisse, lauf, nullptr));
    Grundlinienende ende;
    Grundlinie_lauf(static_cast<std::uint16_t>(saat), &ende);
    for (std::size_t n = 0; n < Variablen.size(); ++n) {
      ASSERT_EQ(Variablen[n], ende.variablen[n]) << "seed " << saat << ", row " << n;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(Ergebnisse[n]), std::bit_cast<std::uint32_t>(ende.ergebnisse[n]))
          << "seed " << saat << ", row " << n;
    }
  }
}

}  // namespace
