#include "evolution/Sortieren.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "Testkonsole.hpp"

namespace {

// Each row carries its original position in x0, so every test can see where
// a row came from and that its result came with it.
class Sortierung : public MitBildschirm {
 protected:
  void Fuellen(const std::vector<float>& werte) {
    for (std::size_t n = 0; n < Variablen.size(); ++n) {
      Variablen[n] = {static_cast<Gen>(n), static_cast<Gen>(-static_cast<int>(n)), static_cast<Gen>(n % 7),
                      static_cast<Gen>(n + 1)};
      Ergebnisse[n] = werte[n];
    }
  }

  [[nodiscard]] std::vector<int> Herkunft() const {
    std::vector<int> herkunft;
    for (const Individuum& zeile : Variablen) {
      herkunft.push_back(zeile[0]);
    }
    return herkunft;
  }

  void ZeilenGanzBewegt(const std::vector<float>& werte) const {
    for (std::size_t n = 0; n < Variablen.size(); ++n) {
      const auto von = static_cast<std::size_t>(Variablen[n][0]);
      ASSERT_EQ(Variablen[n], (Individuum{static_cast<Gen>(von), static_cast<Gen>(-static_cast<int>(von)),
                                          static_cast<Gen>(von % 7), static_cast<Gen>(von + 1)}));
      ASSERT_EQ(std::bit_cast<std::uint32_t>(Ergebnisse[n]), std::bit_cast<std::uint32_t>(werte[von]));
    }
  }

  Variablenfeld Variablen{};
  Ergebnisfeld Ergebnisse{};
};

TEST_F(Sortierung, StabilNachBetragOhneVorzeichen) {
  std::vector<float> werte(150, 100.0F);
  werte[3] = -5.0F;
  werte[7] = 5.0F;
  werte[9] = 0.0F;
  werte[20] = 0.0F;
  werte[30] = -100.0F;
  werte[40] = 1e-5F;
  Fuellen(werte);
  Sortieren(Variablen, Ergebnisse, lauf);

  const std::vector<int> herkunft = Herkunft();
  // Zeros first in their old order, then the magnitudes rising, ties kept in
  // order whatever their sign.
  EXPECT_EQ(std::vector<int>(herkunft.begin(), herkunft.begin() + 5), (std::vector<int>{9, 20, 40, 3, 7}));
  std::vector<int> rest(herkunft.begin() + 5, herkunft.end());
  EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end()));
  ZeilenGanzBewegt(werte);
}

TEST_F(Sortierung, GeordnetBleibtUndFallendWirdUmgekehrt) {
  std::vector<float> steigend(150);
  std::iota(steigend.begin(), steigend.end(), 1.0F);
  Fuellen(steigend);
  Sortieren(Variablen, Ergebnisse, lauf);
  std::vector<int> erwartet(150);
  std::iota(erwartet.begin(), erwartet.end(), 0);
  EXPECT_EQ(Herkunft(), erwartet);

  std::vector<float> fallend(steigend.rbegin(), steigend.rend());
  for (std::size_t n = 0; n < fallend.size(); n += 2) {
    fallend[n] = -fallend[n];
  }
  Fuellen(fallend);
  Sortieren(Variablen, Ergebnisse, lauf);
  std::reverse(erwartet.begin(), erwartet.end());
  EXPECT_EQ(Herkunft(), erwartet);
  ZeilenGanzBewegt(fallend);
}

// Magnitudes that differ only in the last bit of the single must not rank
// equal, and equal singles of opposite sign must.
TEST_F(Sortierung, VergleichtDieGespeichertenSinglesExakt) {
  std::mt19937 zufall(42);
  std::vector<float> werte(150);
  const float basis = 16781540.0F;
  for (float& wert : werte) {
    const int schritte = std::uniform_int_distribution<int>(-3, 3)(zufall);
    float betrag = basis;
    for (int k = 0; k < std::abs(schritte); ++k) {
      betrag = std::nextafter(betrag, schritte > 0 ? 1e9F : 0.0F);
    }
    wert = std::uniform_int_distribution<int>(0, 1)(zufall) == 0 ? betrag : -betrag;
  }
  Fuellen(werte);
  Sortieren(Variablen, Ergebnisse, lauf);
  ZeilenGanzBewegt(werte);
  std::vector<int> erwartet(150);
  std::iota(erwartet.begin(), erwartet.end(), 0);
  std::stable_sort(erwartet.begin(), erwartet.end(), [&werte](int a, int b) {
    return std::fabs(werte[static_cast<std::size_t>(a)]) < std::fabs(werte[static_cast<std::size_t>(b)]);
  });
  EXPECT_EQ(Herkunft(), erwartet);
}

}  // namespace
