#include "evolution/Zensus.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "aufzeichnung/Zensusbericht.hpp"
#include "console/Speicherbildschirm.hpp"
#include "evolution/Programmlauf.hpp"

namespace {

// Row 0 after the last ranking of a single run on a screen.
class Letzter final : public Beobachter {
 public:
  void generation(int /*n*/, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override {
    stand = {.gene = Variablen[0], .ergebnis = Ergebnisse[0]};
  }
  Endstand stand;
};

Endstand Einzellauf(std::uint16_t saat) {
  Speicherbildschirm bildschirm;
  Letzter letzter;
  Programmlauf(bildschirm, Saat{.uhr = nullptr, .gewaehlt = saat}, &letzter);
  return letzter.stand;
}

bool operator==(const Endstand& a, const Endstand& b) {
  return a.gene == b.gene && std::bit_cast<std::uint32_t>(a.ergebnis) == std::bit_cast<std::uint32_t>(b.ergebnis);
}

// The census runs each seed as the single run does, however the seeds are
// shared out over threads.
TEST(Zensus, WieDerEinzellaufAufJederAnzahlThreads) {
  std::vector<Endstand> einer(96);
  std::vector<Endstand> drei(96);
  const auto weiter = [](int /*fertig*/) { return true; };
  ASSERT_TRUE(Zensus(einer, 1, weiter));
  ASSERT_TRUE(Zensus(drei, 3, weiter));
  for (std::size_t saat = 0; saat < einer.size(); ++saat) {
    ASSERT_TRUE(einer[saat] == drei[saat]) << "seed " << saat;
  }
  for (const std::uint16_t saat : std::array<std::uint16_t, 3>{0, 1, 95}) {
    EXPECT_TRUE(einer[saat] == Einzellauf(saat)) << "seed " << saat;
  }
  // The last panels of seeds 1 and 4711, as the independent model has them.
  EXPECT_EQ(einer[1].gene, (Individuum{6, -293, -1, 1771}));
  EXPECT_EQ(Endstand_der_saat(4711).gene, (Individuum{3, 17, 0, 25181}));
  EXPECT_TRUE(Endstand_der_saat(65535) == Einzellauf(65535));
}

TEST(Zensus, HaeltAufWennGesagt) {
  std::vector<Endstand> endstaende(Saaten);
  int aufrufe = 0;
  EXPECT_FALSE(Zensus(endstaende, 2, [&aufrufe](int /*fertig*/) { return ++aufrufe < 2; }));
  EXPECT_EQ(aufrufe, 2);
}

TEST(Zensusbericht, ZusammenfassungUndCsv) {
  std::vector<Endstand> e(12);
  e[0] = {{1, 0, 0, 5}, 0.0F};  // trivial root
  e[1] = {{2, 3, 6, 1}, 0.0F};  // another root
  e[2] = {{1, 1, 0, 29999}, 1.0F / 29999.0F};
  e[3] = {{3, 1, 0, 20000}, 1e-4F};  // the single just below 10^-4
  e[4] = {{4, 1, 0, 1}, -0.5F};
  e[5] = {{5, 1, 0, 1}, 0.5F};
  e[6] = {{6, 1, 0, 1}, 9.999999F};
  e[7] = {{7, 1, 0, 1}, 10.0F};
  e[8] = {{499, -300, 9, 1}, -74704792.0F};
  e[10] = {{9, 1, 0, 1}, 1.0F / 8192.0F};
  e[11] = {{10, 1, 0, 1}, 0.5F};
  EXPECT_EQ(Zensus_zusammenfassung(e),
            "all 12 runs, seeds 0 to 11\n"
            "\n"
            "runs that end with a result of exactly 0: 3 (25.00 %)\n"
            "  on the trivial root x1 = x2 = 0:         2\n"
            "  on other roots:                          1\n"
            "\n"
            "final |result| by decade:\n"
            "  exactly 0            3   25.00 %\n"
            "  [1e-05, 1e-04)       2   16.67 %\n"
            "  [1e-04, 1e-03)       1    8.33 %\n"
            "  [1e-01, 1e+00)       3   25.00 %\n"
            "  [1e+00, 1e+01)       1    8.33 %\n"
            "  [1e+01, 1e+02)       1    8.33 %\n"
            "  [1e+07, 1e+08)       1    8.33 %\n"
            "\n"
            "the 10 best runs apart from the trivial root:\n"
            "   seed     x0     x1     x2     x3  result\n"
            "      1      2      3      6      1  0\n"
            "      2      1      1      0  29999  3.3334443e-05\n"
            "      3      3      1      0  20000  1e-04\n"
            "     10      9      1      0      1  0.00012207031\n"
            "      4      4      1      0      1  -0.5\n"
            "      5      5      1      0      1  0.5\n"
            "     11     10      1      0      1  0.5\n"
            "      6      6      1      0      1  9.999999\n"
            "      7      7      1      0      1  10\n"
            "      8    499   -300      9      1  -74704792\n");
  const std::string csv = Zensus_csv(std::span(e).first(3));
  EXPECT_EQ(csv, "seed,x0,x1,x2,x3,result\r\n0,1,0,0,5,0\r\n1,2,3,6,1,0\r\n2,1,1,0,29999,3.3334443e-05\r\n");
}

}  // namespace
