#include "evolution/Fitness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "Testkonsole.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Sortieren.hpp"

namespace {

struct Fall {
  Individuum gene;
  float erwartet;
};

// Exact values, each stored as the nearest single; the last two are exact
// halfway cases that only a 64-bit intermediate significand stores like this.
constexpr std::array Faelle{
    Fall{{12, -7, 0, 25}, -40.32F},
    Fall{{2, 3, -4, 5}, 10.4F},
    Fall{{1, 0, 0, 1}, 0.0F},
    Fall{{2, 3, 6, 1}, 0.0F},
    Fall{{4, -6, -8, 3}, 0.0F},
    Fall{{1, 1, 0, 29999}, 1.0F / 29999.0F},
    Fall{{1, 1, 0, 128}, 0.0078125F},
    Fall{{499, -300, -500, 1}, -74450800.0F},
    Fall{{499, -300, 9, 1}, -74704792.0F},
    Fall{{499, 299, -500, 1}, 74700800.0F},
    Fall{{411, -299, -132, 3}, -16781540.0F},
    Fall{{411, -299, -118, 3}, -16787294.0F},
};

// One way to evaluate, with the name its test cases carry.
struct Weg {
  const char* name;
  float (*auswerten)(const Individuum&);
};

// Test names and messages show the way by its name, not its address.
void PrintTo(const Weg& weg, std::ostream* aus) { *aus << weg.name; }

class Ergebnisweg : public ::testing::TestWithParam<Weg> {};

// Where long double is not the extended format, its path is not this program's.
bool Ohne_referenz(const Weg& weg) { return weg.auswerten == &Ergebnis_erweitert && !Erweitert_ist_exakt; }

TEST_P(Ergebnisweg, Randfaelle) {
  if (Ohne_referenz(GetParam())) {
    GTEST_SKIP() << "long double is not the extended format here";
  }
  for (const Fall& fall : Faelle) {
    const float ergebnis = GetParam().auswerten(fall.gene);
    SCOPED_TRACE(testing::Message() << "(" << fall.gene[0] << ", " << fall.gene[1] << ", " << fall.gene[2] << ", "
                                    << fall.gene[3] << ")");
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ergebnis), std::bit_cast<std::uint32_t>(fall.erwartet))
        << ergebnis << " instead of " << fall.erwartet;
  }
}

// Zero exactly when x0 * x1 = x2 * x3, and then a positive zero; otherwise the
// sign of x0 * x1 - x2 * x3.
TEST_P(Ergebnisweg, NullUndVorzeichen) {
  if (Ohne_referenz(GetParam())) {
    GTEST_SKIP() << "long double is not the extended format here";
  }
  std::mt19937 zufall(20261212);
  std::uniform_int_distribution<int> x0(1, 499);
  std::uniform_int_distribution<int> x1(-300, 299);
  std::uniform_int_distribution<int> x3(1, 40);
  for (int n = 0; n < 20000; ++n) {
    Individuum gene{static_cast<Gen>(x0(zufall)), static_cast<Gen>(x1(zufall)), 0, static_cast<Gen>(x3(zufall))};
    // Every other set is made to give zero where x2 = x0 * x1 / x3 is whole and in bounds.
    const int zaehler = gene[0] * gene[1];
    if (n % 2 == 0 && zaehler % gene[3] == 0 && zaehler / gene[3] >= -500 && zaehler / gene[3] < 10) {
      gene[2] = static_cast<Gen>(zaehler / gene[3]);
    } else {
      gene[2] = static_cast<Gen>(n % 510 - 500);
    }
    const long long differenz = static_cast<long long>(gene[0]) * gene[1] - static_cast<long long>(gene[2]) * gene[3];
    const float ergebnis = GetParam().auswerten(gene);
    if (differenz == 0) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(ergebnis), 0U);
    } else {
      ASSERT_NE(ergebnis, 0.0F);
      ASSERT_EQ(std::signbit(ergebnis), differenz < 0);
    }
  }
}

std::string Wegname(const ::testing::TestParamInfo<Weg>& weg) { return weg.param.name; }

INSTANTIATE_TEST_SUITE_P(Fitness, Ergebnisweg,
                         ::testing::Values(Weg{"ganzzahlig", &Ergebnis_ganzzahlig},
                                           Weg{"erweitert", &Ergebnis_erweitert}, Weg{"gewaehlt", &Ergebnis}),
                         Wegname);

// The integer path and the extended format agree bit for bit: at the corners
// of the bounds and on a million random gene sets, half of them with x3 below
// 64, where the quotient x1 / x3 has few significant bits and halfway cases
// cluster.
TEST(Fitness, BeideWegeStimmenUeberein) {
  if constexpr (!Erweitert_ist_exakt) {
    GTEST_SKIP() << "long double is not the extended format here: no reference to compare with";
  }
  const auto vergleichen = [](const Individuum& gene) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>(Ergebnis_ganzzahlig(gene)),
              std::bit_cast<std::uint32_t>(Ergebnis_erweitert(gene)))
        << "(" << gene[0] << ", " << gene[1] << ", " << gene[2] << ", " << gene[3] << ")";
  };
  const auto ecken = [](const Grenzpaar& g) {
    return std::array<Gen, 6>{g[0],
                              static_cast<Gen>(g[0] + 1),
                              static_cast<Gen>(g[0] + 2),
                              static_cast<Gen>((g[0] + g[1]) / 2),
                              static_cast<Gen>(g[1] - 2),
                              static_cast<Gen>(g[1] - 1)};
  };
  for (const Gen x0 : ecken(Grenzwerte[0])) {
    for (const Gen x1 : ecken(Grenzwerte[1])) {
      for (const Gen x2 : ecken(Grenzwerte[2])) {
        for (const Gen x3 : ecken(Grenzwerte[3])) {
          vergleichen({x0, x1, x2, x3});
        }
      }
    }
  }
  std::mt19937_64 zufall(5700);
  const auto ziehen = [&zufall](int von, int bis) {
    return static_cast<Gen>(std::uniform_int_distribution<int>(von, bis)(zufall));
  };
  for (int n = 0; n < 1000000; ++n) {
    const Gen x3 = n % 2 == 0 ? ziehen(1, 63) : ziehen(1, 29999);
    vergleichen({ziehen(1, 499), ziehen(-300, 299), ziehen(-500, 9), x3});
    if (HasFatalFailure()) {
      return;
    }
  }
}

using FitnessPhase = MitBildschirm;

// Only the rows marked as changed are computed, each to its exact value; a
// row whose result stands keeps it, even one that no evaluation would give.
TEST_F(FitnessPhase, BerechnetGenauDieMarkiertenZeilen) {
  constexpr float Stehend = 777.0F;
  for (std::size_t n = 0; n < Variablen.size(); ++n) {
    const Fall& fall = Faelle[n % Faelle.size()];
    Variablen[n] = fall.gene;
    Ergebnisse[n] = n % 3 == 0 ? Unbewertet : Stehend;
  }
  Fitness(Variablen, Ergebnisse, lauf);
  for (std::size_t n = 0; n < Variablen.size(); ++n) {
    const float soll = n % 3 == 0 ? Faelle[n % Faelle.size()].erwartet : Stehend;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Ergebnisse[n]), std::bit_cast<std::uint32_t>(soll)) << "row " << n;
  }
}

// Two alike rows side by side, both marked (the children of like parents):
// the second takes the first one's result, which is its own.
TEST_F(FitnessPhase, GleicheNachbarnTeilenIhrErgebnis) {
  std::fill(Ergebnisse.begin(), Ergebnisse.end(), 5.0F);
  Variablen[147] = Faelle[0].gene;
  Variablen[148] = Faelle[1].gene;
  Variablen[149] = Faelle[1].gene;
  Ergebnisse[148] = Unbewertet;
  Ergebnisse[149] = Unbewertet;
  Fitness(Variablen, Ergebnisse, lauf);
  EXPECT_EQ(Ergebnisse[147], 5.0F);
  EXPECT_EQ(Ergebnisse[148], Faelle[1].erwartet);
  EXPECT_EQ(Ergebnisse[149], Faelle[1].erwartet);
}

}  // namespace
