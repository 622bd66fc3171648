/*
 * Checks the random source against fixed expectations: raw sequences after known seeds, how raw
 * values 0 to 32767 map onto a bound pair or an index count, how evenly that mapping spreads over
 * each pair in Grenzwerte, and that each draw uses exactly one raw value.
 */
#include "evolution/Zufall.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Rohwerte.hpp"
#include "evolution/Population.hpp"

namespace {

// Rohwerte_nach_saat(seed, n) gives the first n raw values after seeding.
const auto& Ziehungen_nach_saat = Rohwerte_nach_saat;

TEST(Zufall, FolgenNachSaat) {
  EXPECT_EQ(Ziehungen_nach_saat(1, 8), (std::vector<int>{346, 130, 10982, 1090, 11656, 7117, 17595, 6415}));
  // The first step takes the state from 0 to 1.
  EXPECT_EQ(Ziehungen_nach_saat(0, 5), (std::vector<int>{0, 346, 130, 10982, 1090}));
  EXPECT_EQ(Ziehungen_nach_saat(12345, 5), (std::vector<int>{15301, 24996, 10921, 23577, 19316}));
  // Bit 31 of the second state is set and must not reach the raw value.
  EXPECT_EQ(Ziehungen_nach_saat(65535, 3), (std::vector<int>{19674, 22826, 13739}));
}

struct Wertfall {
  Grenzpaar grenzen;
  std::array<Gen, 3> erwartet;  // for r = 0, 16384, 32767
};

TEST(Zufall, WertSkalierenAnDenRaendern) {
  // Worked case: for [1, 500) and r = 16384, the width 499 gives 16384*499/32768 = 249.5,
  // truncated to 249, plus the lower bound 1 gives 250; r = 32767 stays one below the upper bound.
  const std::array faelle{
      Wertfall{{1, 500}, {1, 250, 499}},
      Wertfall{{-300, 300}, {-300, 0, 299}},
      Wertfall{{-500, 10}, {-500, -245, 9}},
      Wertfall{{1, 30000}, {1, 15000, 29999}},
  };
  for (const Wertfall& fall : faelle) {
    SCOPED_TRACE(testing::Message() << "[" << fall.grenzen[0] << ", " << fall.grenzen[1] << "]");
    EXPECT_EQ(Wert_skalieren(0, fall.grenzen), fall.erwartet[0]);
    EXPECT_EQ(Wert_skalieren(16384, fall.grenzen), fall.erwartet[1]);
    EXPECT_EQ(Wert_skalieren(32767, fall.grenzen), fall.erwartet[2]);
  }
}

TEST(Zufall, IndexSkalierenAnDenRaendern) {
  EXPECT_EQ(Index_skalieren(32767, 150), 149);
  EXPECT_EQ(Index_skalieren(32767, 4), 3);
  EXPECT_EQ(Index_skalieren(8191, 4), 0);
  EXPECT_EQ(Index_skalieren(8192, 4), 1);
  // The index first reaches 1 where r*150 reaches 32768: 218*150 = 32700 gives 0, 219*150 = 32850
  // gives 1.
  EXPECT_EQ(Index_skalieren(218, 150), 0);
  EXPECT_EQ(Index_skalieren(219, 150), 1);
}

// A remainder would favour the low values; the truncating division gives
// every value within one raw value of the same share.
TEST(Zufall, SkalierenVerteiltGleichmaessig) {
  for (const Grenzpaar& grenzen : Grenzwerte) {
    // One counter for each value of the half-open range [lower, upper).
    std::vector<int> treffer(static_cast<std::size_t>(grenzen[1] - grenzen[0]), 0);
    for (int r = 0; r <= 32767; ++r) {
      const Gen wert = Wert_skalieren(static_cast<std::int16_t>(r), grenzen);
      ASSERT_GE(wert, grenzen[0]);
      ASSERT_LT(wert, grenzen[1]);
      ++treffer[static_cast<std::size_t>(wert - grenzen[0])];
    }
    const auto [wenigste, meiste] = std::minmax_element(treffer.begin(), treffer.end());
    EXPECT_GE(*wenigste, 1);
    EXPECT_LE(*meiste - *wenigste, 1) << "bounds [" << grenzen[0] << ", " << grenzen[1] << ")";
  }
}

TEST(Zufall, ZiehenNimmtGenauEinenRohwert) {
  const std::vector<int> roh = Ziehungen_nach_saat(777, 3);
  // All three draws share one seeded Zufall, so a draw taking more or fewer than one raw value
  // shifts the later comparisons.
  Zufall zufall;
  Zufall_setzen(zufall, 777);
  EXPECT_EQ(Index_ziehen(zufall, 150), Index_skalieren(static_cast<std::int16_t>(roh[0]), 150));
  EXPECT_EQ(Wert_ziehen(zufall, Grenzwerte[3]), Wert_skalieren(static_cast<std::int16_t>(roh[1]), Grenzwerte[3]));
  EXPECT_EQ(Zufallszahl(zufall), roh[2]);
}

}  // namespace
