#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "aufzeichnung/Vergleichsbericht.hpp"
#include "aufzeichnung/Vorzeichentest.hpp"

namespace {

// The values of p in exact rational arithmetic (2 times the sum of
// C(n, i) over i up to the smaller count, over 2^n), rounded half to even;
// tests/e2e/vorzeichentest.py computes them so and checks a wider grid.
TEST(Vorzeichentest, ExakteWerte) {
  struct Fall {
    long long eins;
    long long anderes;
    const char* p;
  };
  for (const Fall& fall : {
           // No run differs, or the counts differ by one: the tail holds
           // half the distribution or more.
           Fall{0, 0, "1"},
           Fall{1, 0, "1"},
           Fall{5, 5, "1"},
           Fall{5, 6, "1"},
           Fall{0, 2, "0.500"},
           // 1/32 and 11/16 are ties in the fourth digit: half to even.
           Fall{0, 6, "0.0312"},
           Fall{6, 0, "0.0312"},
           Fall{2, 4, "0.688"},
           Fall{1, 9, "0.0215"},
           Fall{0, 10, "0.00195"},
           Fall{0, 11, "9.77e-04"},
           // 9.995e-16 rounds up into the next decade.
           Fall{6, 73, "1.00e-15"},
           Fall{10, 6, "0.454"},
           Fall{100, 200, "8.01e-09"},
           Fall{931, 237, "1.42e-97"},
           // Around and below the smallest normal double (2.2e-308).
           Fall{0, 1022, "4.45e-308"},
           Fall{0, 1023, "2.23e-308"},
           Fall{0, 1024, "1.11e-308"},
           Fall{3, 1100, "4.12e-324"},
           // 65,536 runs: from the middle to every run one way (2^-65535).
           Fall{32767, 32769, "0.997"},
           Fall{30000, 35536, "8.61e-104"},
           Fall{40000, 25536, "2.08e-701"},
           Fall{1, 65535, "6.54e-19724"},
           Fall{0, 65536, "9.98e-19729"},
       }) {
    EXPECT_EQ(Drei_stellen(Vorzeichentest(fall.eins, fall.anderes)), fall.p)
        << fall.eins << " against " << fall.anderes;
  }
}

// Small counts are summed exactly: p is the very fraction, not near it.
TEST(Vorzeichentest, KleineZahlenExakt) {
  const Wahrscheinlichkeit p = Vorzeichentest(9, 1);
  EXPECT_EQ(std::ldexp(p.wert, static_cast<int>(p.zweierexponent)), 22.0 / 1024.0);
  // 2 * (C(50, 0) + ... + C(50, 20)) / 2^50, the sum in whole numbers.
  std::uint64_t summe = 0;
  std::uint64_t c = 1;
  for (std::uint64_t i = 0; i <= 20; ++i) {
    summe += c;
    c = c * (50 - i) / (i + 1);
  }
  const Wahrscheinlichkeit q = Vorzeichentest(20, 30);
  EXPECT_EQ(std::ldexp(q.wert, static_cast<int>(q.zweierexponent)), std::ldexp(static_cast<double>(summe), -49));
}

Endstand Ende(float ergebnis, float bester_betrag) {
  return {.gene = {}, .ergebnis = ergebnis, .bester_betrag = bester_betrag, .beste_generation = 0};
}

// Better and worse by the stored singles' magnitudes, exactly: a sign is no
// difference, the next single is one. Reaching 0 is the best |result|, not
// the last.
TEST(Vergleich, ZaehltLaufFuerLauf) {
  const float knapp = std::nextafter(0.5F, 1.0F);
  const std::vector<Endstand> a{Ende(0.5F, 0.5F), Ende(-2.0F, 0.0F), Ende(knapp, 0.0F),
                                Ende(0.0F, 0.0F), Ende(3.0F, 3.0F),  Ende(-0.5F, 0.25F)};
  const std::vector<Endstand> b{Ende(-0.5F, 0.0F), Ende(1.0F, 0.0F),  Ende(0.5F, 0.5F),
                                Ende(-0.0F, 0.0F), Ende(-3.0F, 1.0F), Ende(knapp, 0.25F)};
  const Vergleichszahlen z = Vergleich_zaehlen(a, b);
  EXPECT_EQ(z.laeufe, 6);
  EXPECT_EQ(z.besser, 2);
  EXPECT_EQ(z.schlechter, 1);
  EXPECT_EQ(z.gleich, 3);
  EXPECT_EQ(z.null_beide, 2);
  EXPECT_EQ(z.null_nur_a, 1);
  EXPECT_EQ(z.null_nur_b, 1);
  EXPECT_EQ(z.null_keine, 2);
}

TEST(Vergleich, Bericht) {
  std::vector<Endstand> a(12, Ende(1.0F, 1.0F));
  std::vector<Endstand> b(12, Ende(0.5F, 0.0F));
  a[0] = Ende(0.0F, 0.0F);
  b[1] = Ende(2.0F, 2.0F);
  const Parameter mehr{.mutationen = 20};
  EXPECT_EQ(Vergleich_bericht(a, b, Saatbereich{.erste = 100, .letzte = 111}, Parameter{}, mehr),
            "12 runs, seeds 100 to 111, each with two settings\n"
            "A: population 150, generations 100, pairs 13, mutations 5, keep-best off\n"
            "B: population 150, generations 100, pairs 13, mutations 20, keep-best off\n"
            "\n"
            "final |result|, B against A, seed by seed:\n"
            "  B better          10   83.33 %\n"
            "  B worse            2   16.67 %\n"
            "  equal              0    0.00 %\n"
            "sign test, better against worse: p = 0.0386\n"
            "\n"
            "runs that reach 0 (best |result| exactly 0 in some generation):\n"
            "  A and B            1    8.33 %\n"
            "  A only             0    0.00 %\n"
            "  B only            10   83.33 %\n"
            "  neither            1    8.33 %\n"
            "McNemar's exact test, A only against B only: p = 0.00195\n");
}

}  // namespace
