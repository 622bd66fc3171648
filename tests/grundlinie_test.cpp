// Every ratio the benchmarks report is against the plain baseline, so the
// baseline must be the very run the engine makes: the same final rows and
// results, bit for bit, for a range of seeds of each setting the benchmarks
// use and of the edges of the settings.

#include "grundlinie.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "evolution/Anzeige.hpp"
#include "evolution/Lauf.hpp"
#include "evolution/Suche.hpp"
#include "evolution/Zensus.hpp"

namespace {

struct Fall {
  const char* name;
  Parameter parameter;
  Saatbereich saaten;
};

void PrintTo(const Fall& fall, std::ostream* aus) { *aus << fall.name; }

class Grundlinie : public testing::TestWithParam<Fall> {};

TEST_P(Grundlinie, IstDerLaufDerEngine) {
  const Fall& fall = GetParam();
  Keine_anzeige anzeige;
  Lauf lauf = Lauf_anlegen(fall.parameter, anzeige);
  Variablenfeld Variablen = Variablen_anlegen(fall.parameter);
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(fall.parameter);
  for (int saat = fall.saaten.erste; saat <= fall.saaten.letzte; ++saat) {
    Zufall_setzen(lauf.zufall, static_cast<std::uint16_t>(saat));
    ASSERT_TRUE(Suche(Variablen, Grenzwerte, Ergebnisse, lauf, nullptr));
    Grundlinienende ende;
    Grundlinie_lauf(fall.parameter, static_cast<std::uint16_t>(saat), &ende);
    ASSERT_EQ(ende.variablen.size(), Variablen.size());
    ASSERT_EQ(ende.ergebnisse.size(), Ergebnisse.size());
    for (std::size_t n = 0; n < Variablen.size(); ++n) {
      ASSERT_EQ(Variablen[n], ende.variablen[n]) << "seed " << saat << ", row " << n;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(Ergebnisse[n]), std::bit_cast<std::uint32_t>(ende.ergebnisse[n]))
          << "seed " << saat << ", row " << n;
    }
  }
}

// Seed 77 draws row 0 in the first mutation pass of its first generation.
INSTANTIATE_TEST_SUITE_P(
    Einstellungen, Grundlinie,
    testing::Values(Fall{"klassisch", Parameter{}, {.erste = 0, .letzte = 299}},
                    Fall{"zeilen_1500", {.individuen = 1500}, {.erste = 0, .letzte = 7}},
                    Fall{"zeilen_4_ein_paar", {.individuen = 4, .paare = 1}, {.erste = 0, .letzte = 49}},
                    Fall{"keine_paare", {.paare = 0}, {.erste = 0, .letzte = 19}},
                    Fall{"keine_mutation", {.mutationen = 0}, {.erste = 0, .letzte = 19}},
                    Fall{"keine_generation", {.generationen = 0}, {.erste = 0, .letzte = 19}},
                    Fall{"besten_behalten", {.elite = 1}, {.erste = 70, .letzte = 89}}),
    [](const testing::TestParamInfo<Fall>& fall) { return std::string(fall.param.name); });

}  // namespace
