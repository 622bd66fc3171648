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

// A stable ranking has one result only, however it is reached: whatever order
// the population comes in, the ranking equals a stable sort by magnitude.
TEST_F(Sortierung, WieStabilesSortierenInJederLage) {
  std::mt19937 zufall(5700);
  const auto betrag = [&zufall](int stufen) {
    return static_cast<float>(std::uniform_int_distribution<int>(0, stufen)(zufall)) *
           (std::uniform_int_distribution<int>(0, 1)(zufall) == 0 ? 0.5F : -0.5F);
  };
  const auto generation = [&](int spitzen, bool nebeneinander) {
    std::vector<float> werte(150);
    for (std::size_t n = 0; n < 124; ++n) {
      // Three rows at a time share a magnitude.
      const auto stufe = static_cast<int>(n / 3);
      werte[n] = static_cast<float>(stufe) * (n % 2 == 0 ? 1.0F : -1.0F);
    }
    // Children: mostly as good as the best, some worse.
    for (std::size_t n = 124; n < 150; ++n) {
      werte[n] = betrag(60);
    }
    for (int k = 0; k < spitzen; ++k) {
      const auto zeile = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 122)(zufall));
      werte[zeile] = 1e6F + betrag(5);
      if (nebeneinander) {
        werte[zeile + 1] = 2e6F;
      }
    }
    return werte;
  };
  std::vector<std::vector<float>> lagen{std::vector<float>(150, -3.0F), generation(0, false), generation(5, false),
                                        generation(2, true)};
  for (int n = 0; n < 20; ++n) {
    std::vector<float> zufaellig(150);
    for (float& wert : zufaellig) {
      wert = betrag(n % 2 == 0 ? 4 : 1000);
    }
    lagen.push_back(zufaellig);
    lagen.push_back(generation(n % 6, n % 3 == 0));
  }
  for (std::size_t lage = 0; lage < lagen.size(); ++lage) {
    SCOPED_TRACE(lage);
    const std::vector<float>& werte = lagen[lage];
    Fuellen(werte);
    Sortieren(Variablen, Ergebnisse, lauf);
    std::vector<int> erwartet(150);
    std::iota(erwartet.begin(), erwartet.end(), 0);
    std::stable_sort(erwartet.begin(), erwartet.end(), [&werte](int a, int b) {
      return std::fabs(werte[static_cast<std::size_t>(a)]) < std::fabs(werte[static_cast<std::size_t>(b)]);
    });
    ASSERT_EQ(Herkunft(), erwartet);
    ZeilenGanzBewegt(werte);
  }
}

}  // namespace
