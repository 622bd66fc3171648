#include "evolution/Sortieren.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Testkonsole.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Rangordnung.hpp"
#include "evolution/Vektorrang.hpp"

// The way's name in the tests' names and messages.
void PrintTo(Rangweg weg, std::ostream* aus) { *aus << Rangwegname(weg); }

namespace {

// Whether this build has the way's steps at all; a build without them (an
// instruction set turned off, another processor family) skips its tests
// wherever it runs.
bool Gebaut(Rangweg weg) {
  switch (weg) {
    case Rangweg::Einfach:
      return true;
    case Rangweg::Avx2:
      return Avx2_gebaut;
    case Rangweg::Avx512:
      return Avx512_gebaut;
    case Rangweg::Neon:
      return Neon_gebaut;
  }
  return false;
}

// Ends a test before it starts where this build or processor lacks the way:
// skipped, or failed where the build has the way and the machine is known to
// run it (CI names in GENSUCHE_RANGWEGE_PFLICHT the ways its processor runs),
// so that a vector path that stopped running cannot hide behind a skip.
void Weg_verlangen(Rangweg weg) {
  if (Rangweg_moeglich(weg)) {
    return;
  }
  const char* const pflicht = std::getenv("GENSUCHE_RANGWEGE_PFLICHT");
  if (Gebaut(weg) && pflicht != nullptr && std::string_view(pflicht).find(Rangwegname(weg)) != std::string_view::npos) {
    FAIL() << "GENSUCHE_RANGWEGE_PFLICHT names " << Rangwegname(weg) << ", but this processor does not run it here";
  }
  GTEST_SKIP() << Rangwegname(weg) << " does not run on this build or processor";
}

// Every ranking test runs on every way: the plain one, which every machine
// takes, and each vector unit's, where this processor has it.
const auto Alle_wege = ::testing::ValuesIn(Alle_rangwege);

// Each row carries its original position in x0, so every test can see where
// a row came from and that its result came with it, and the ranking must
// report the same. The rows are written as a new store's are.
class Sortierung : public MitBildschirm, public ::testing::WithParamInterface<Rangweg> {
 protected:
  void SetUp() override {
    Weg_verlangen(GetParam());
    if (!IsSkipped() && !HasFatalFailure()) {
      lauf.rang = Rangordnung(Variablen.size(), GetParam());
    }
  }

  void Fuellen(const std::vector<float>& werte) {
    lauf.rang.alle_neu(Variablen, Ergebnisse, [](std::size_t n) {
      return Individuum{static_cast<Gen>(n), static_cast<Gen>(-static_cast<int>(n)), static_cast<Gen>(n % 7),
                        static_cast<Gen>(n + 1)};
    });
    // What Fitness would give, set here at once.
    std::copy(werte.begin(), werte.end(), Ergebnisse.begin());
  }

  // Ranks, and checks that the ranking names for each place the row it came
  // from.
  void Ordnen() {
    Sortieren(Variablen, Ergebnisse, lauf);
    std::vector<std::uint32_t> woher(Variablen.size());
    lauf.rang.herkunft(woher);
    const std::vector<int> herkunft = Herkunft();
    EXPECT_TRUE(std::equal(woher.begin(), woher.end(), herkunft.begin(),
                           [](std::uint32_t a, int b) { return static_cast<int>(a) == b; }));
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

INSTANTIATE_TEST_SUITE_P(Wege, Sortierung, Alle_wege, ::testing::PrintToStringParamName());

TEST_P(Sortierung, StabilNachBetragOhneVorzeichen) {
  std::vector<float> werte(150, 100.0F);
  werte[3] = -5.0F;
  werte[7] = 5.0F;
  werte[9] = 0.0F;
  werte[20] = 0.0F;
  werte[30] = -100.0F;
  werte[40] = 1e-5F;
  Fuellen(werte);
  Ordnen();

  const std::vector<int> herkunft = Herkunft();
  // Zeros first in their old order, then the magnitudes rising, ties kept in
  // order whatever their sign.
  EXPECT_EQ(std::vector<int>(herkunft.begin(), herkunft.begin() + 5), (std::vector<int>{9, 20, 40, 3, 7}));
  std::vector<int> rest(herkunft.begin() + 5, herkunft.end());
  EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end()));
  ZeilenGanzBewegt(werte);
}

TEST_P(Sortierung, GeordnetBleibtUndFallendWirdUmgekehrt) {
  std::vector<float> steigend(150);
  std::iota(steigend.begin(), steigend.end(), 1.0F);
  Fuellen(steigend);
  Ordnen();
  std::vector<int> erwartet(150);
  std::iota(erwartet.begin(), erwartet.end(), 0);
  EXPECT_EQ(Herkunft(), erwartet);

  std::vector<float> fallend(steigend.rbegin(), steigend.rend());
  for (std::size_t n = 0; n < fallend.size(); n += 2) {
    fallend[n] = -fallend[n];
  }
  Fuellen(fallend);
  Ordnen();
  std::reverse(erwartet.begin(), erwartet.end());
  EXPECT_EQ(Herkunft(), erwartet);
  ZeilenGanzBewegt(fallend);
}

// Magnitudes that differ only in the last bit of the single must not rank
// equal, and equal singles of opposite sign must.
TEST_P(Sortierung, VergleichtDieGespeichertenSinglesExakt) {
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
  Ordnen();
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
TEST_P(Sortierung, WieStabilesSortierenInJederLage) {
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
    Ordnen();
    std::vector<int> erwartet(150);
    std::iota(erwartet.begin(), erwartet.end(), 0);
    std::stable_sort(erwartet.begin(), erwartet.end(), [&werte](int a, int b) {
      return std::fabs(werte[static_cast<std::size_t>(a)]) < std::fabs(werte[static_cast<std::size_t>(b)]);
    });
    ASSERT_EQ(Herkunft(), erwartet);
    ZeilenGanzBewegt(werte);
  }
}

// What every ranking must give: the rows and results of a stable sort by
// magnitude of the population as it stood, and for each place the row it
// came from.
struct Bestand {
  Variablenfeld Variablen;
  Ergebnisfeld Ergebnisse;
  std::vector<std::uint32_t> herkunft;
};

Bestand Stabil_sortiert(const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) {
  std::vector<std::size_t> folge(Variablen.size());
  std::iota(folge.begin(), folge.end(), 0);
  std::stable_sort(folge.begin(), folge.end(),
                   [&](std::size_t a, std::size_t b) { return std::fabs(Ergebnisse[a]) < std::fabs(Ergebnisse[b]); });
  Bestand sortiert{.Variablen = Variablenfeld(folge.size()),
                   .Ergebnisse = Ergebnisfeld(folge.size()),
                   .herkunft = std::vector<std::uint32_t>(folge.size())};
  for (std::size_t platz = 0; platz < folge.size(); ++platz) {
    sortiert.Variablen[platz] = Variablen[folge[platz]];
    sortiert.Ergebnisse[platz] = Ergebnisse[folge[platz]];
    sortiert.herkunft[platz] = static_cast<std::uint32_t>(folge[platz]);
  }
  return sortiert;
}

// Rows and the bits of their results, and where each came from, row by row.
::testing::AssertionResult Gleich(const Bestand& soll, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse,
                                  const std::vector<std::uint32_t>& herkunft) {
  for (std::size_t n = 0; n < soll.Variablen.size(); ++n) {
    if (Variablen[n] != soll.Variablen[n] ||
        std::bit_cast<std::uint32_t>(Ergebnisse[n]) != std::bit_cast<std::uint32_t>(soll.Ergebnisse[n])) {
      return ::testing::AssertionFailure() << "row " << n << " of " << soll.Variablen.size() << ": result "
                                           << Ergebnisse[n] << ", expected " << soll.Ergebnisse[n];
    }
    if (herkunft[n] != soll.herkunft[n]) {
      return ::testing::AssertionFailure() << "row " << n << " of " << soll.Variablen.size() << " came from row "
                                           << soll.herkunft[n] << ", the ranking says " << herkunft[n];
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr std::array Populationen{4, 5, 64, 150, 257, 512, 1500, 32768};

// A run of a population of any size, shown nowhere, its changed rows ranked
// on the vector unit or on the plain path.
struct Platz {
  Platz(const Parameter& parameter, Rangweg weg)
      : lauf(Lauf_anlegen(parameter, anzeige)),
        Variablen(Variablen_anlegen(parameter)),
        Ergebnisse(Ergebnisse_anlegen(parameter)),
        herkunft(Variablen.size()) {
    lauf.rang = Rangordnung(Variablen.size(), weg);
  }

  [[nodiscard]] std::size_t anzahl() const { return Variablen.size(); }

  // Ranks, and checks the ranking and where it says each row came from
  // against a stable sort of what was there.
  [[nodiscard]] ::testing::AssertionResult Sortieren_pruefen() {
    const Bestand soll = Stabil_sortiert(Variablen, Ergebnisse);
    Sortieren(Variablen, Ergebnisse, lauf);
    lauf.rang.herkunft(herkunft);
    return Gleich(soll, Variablen, Ergebnisse, herkunft);
  }

  // Every row's result is, bit for bit, what a fresh evaluation of its genes
  // gives.
  [[nodiscard]] ::testing::AssertionResult frisch_bewertet() const {
    for (std::size_t n = 0; n < anzahl(); ++n) {
      if (std::bit_cast<std::uint32_t>(Ergebnisse[n]) != std::bit_cast<std::uint32_t>(Ergebnis(Variablen[n]))) {
        return ::testing::AssertionFailure()
               << "row " << n << " holds " << Ergebnisse[n] << ", its genes give " << Ergebnis(Variablen[n]);
      }
    }
    return ::testing::AssertionSuccess();
  }

  Keine_anzeige anzeige;
  Lauf lauf;
  Variablenfeld Variablen;
  Ergebnisfeld Ergebnisse;
  std::vector<std::uint32_t> herkunft;
};

// Results as runs have them: many equal magnitudes of either sign, zeros of
// either sign, neighbours one bit apart, and magnitudes far apart.
enum class Werte { Stufen, Nullen, Nachbarn, Breit };
constexpr std::array Alle_werte{Werte::Stufen, Werte::Nullen, Werte::Nachbarn, Werte::Breit};

float Ergebnis_ziehen(std::mt19937& zufall, Werte art) {
  const auto zahl = [&zufall](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
  const float vorzeichen = zahl(0, 1) == 0 ? 1.0F : -1.0F;
  switch (art) {
    case Werte::Stufen:
      return vorzeichen * 0.25F * static_cast<float>(zahl(0, 12));
    case Werte::Nullen:
      return zahl(0, 2) == 0 ? vorzeichen * 0.0F : vorzeichen * 1e-3F * static_cast<float>(zahl(1, 3));
    case Werte::Nachbarn: {
      float wert = 16781540.0F;
      for (int k = zahl(0, 4); k > 0; --k) {
        wert = std::nextafter(wert, 1e9F);
      }
      return vorzeichen * wert;
    }
    case Werte::Breit:
      return vorzeichen * std::ldexp(static_cast<float>(zahl(1, 1 << 20)), zahl(-40, 20));
  }
  return 0.0F;
}

Individuum Gene_ziehen(std::mt19937& zufall) {
  Individuum x{};
  for (Gen& g : x) {
    g = static_cast<Gen>(std::uniform_int_distribution<int>(-30000, 30000)(zufall));
  }
  return x;
}

class Rangfolge : public ::testing::TestWithParam<Rangweg> {
 protected:
  void SetUp() override { Weg_verlangen(GetParam()); }
  [[nodiscard]] static Rangweg weg() { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Wege, Rangfolge, Alle_wege, ::testing::PrintToStringParamName());

// The first generation comes in no order at all.
TEST_P(Rangfolge, ErsteGenerationWieStabilesSortieren) {
  std::mt19937 zufall(150);
  for (const int individuen : Populationen) {
    Platz platz(Parameter{.individuen = individuen}, weg());
    // Before the first ranking every row stands where it came from.
    platz.lauf.rang.herkunft(platz.herkunft);
    for (std::size_t n = 0; n < platz.anzahl(); ++n) {
      ASSERT_EQ(platz.herkunft[n], n);
    }
    for (const Werte art : Alle_werte) {
      SCOPED_TRACE(::testing::Message() << individuen << " rows, values " << static_cast<int>(art));
      platz.lauf.rang.alle_neu(platz.Variablen, platz.Ergebnisse,
                               [&zufall](std::size_t /*zeile*/) { return Gene_ziehen(zufall); });
      for (float& ergebnis : platz.Ergebnisse) {
        ergebnis = Ergebnis_ziehen(zufall, art);
      }
      ASSERT_TRUE(platz.Sortieren_pruefen());
    }
  }
}

// One generation as the phases leave it, written by hand so that every
// situation comes up: children at the end, like a leading row, like the row
// they replace (so not changed), or new; a few mutated rows anywhere, the
// first and the last among them, some changed twice; new results that tie
// with kept rows above and below, zeros, and none at all.
struct Generation {
  int paare;
  int mutationen;
};

void Generation_schreiben(Platz& platz, std::mt19937& zufall, Generation g, Werte art) {
  const auto zahl = [&zufall](std::size_t von, std::size_t bis) {
    return std::uniform_int_distribution<std::size_t>(von, bis)(zufall);
  };
  const std::size_t n = platz.anzahl();
  // Fitness comes later; what it will write is given here at once.
  const auto aendern = [&](std::size_t zeile, const Individuum& gene, float ergebnis) {
    platz.lauf.rang.zeile_schreiben(platz.Variablen, platz.Ergebnisse, zeile, gene, ergebnis);
  };
  const auto kinder = 2 * static_cast<std::size_t>(g.paare);
  for (std::size_t k = 0; k < kinder; ++k) {
    const std::size_t zeile = n - 1 - k;
    switch (zahl(0, 4)) {
      case 0:
        break;
      case 1:
      case 2: {
        const std::size_t vorbild = zahl(0, kinder - 1);
        aendern(zeile, platz.Variablen[vorbild], platz.Ergebnisse[vorbild]);
        break;
      }
      case 3: {
        const std::size_t vorbild = zahl(0, n - 1);
        aendern(zeile, Gene_ziehen(zufall), -platz.Ergebnisse[vorbild]);
        break;
      }
      default:
        aendern(zeile, Gene_ziehen(zufall), Ergebnis_ziehen(zufall, art));
    }
  }
  for (int m = 0; m < g.mutationen; ++m) {
    const std::size_t zeile = m == 0 ? 0 : m == 1 ? n - 1 : zahl(0, n - 1);
    aendern(zeile, Gene_ziehen(zufall), Ergebnis_ziehen(zufall, art));
  }
}

TEST_P(Rangfolge, JedeGenerationWieStabilesSortieren) {
  std::mt19937 zufall(1500);
  for (const int individuen : Populationen) {
    const int viertel = individuen / 4;
    for (const Generation g :
         {Generation{.paare = 0, .mutationen = 0}, Generation{.paare = 0, .mutationen = 3},
          Generation{.paare = std::min(13, viertel), .mutationen = 5}, Generation{.paare = viertel, .mutationen = 2},
          Generation{.paare = viertel, .mutationen = individuen}}) {
      for (const Werte art : Alle_werte) {
        SCOPED_TRACE(::testing::Message() << individuen << " rows, " << g.paare << " pairs, " << g.mutationen
                                          << " mutations, values " << static_cast<int>(art));
        Platz platz(Parameter{.individuen = individuen, .paare = g.paare, .mutationen = g.mutationen}, weg());
        for (std::size_t n = 0; n < platz.anzahl(); ++n) {
          platz.Variablen[n] = Gene_ziehen(zufall);
          platz.Ergebnisse[n] = Ergebnis_ziehen(zufall, art);
        }
        Sortieren(platz.Variablen, platz.Ergebnisse, platz.lauf);
        const int generationen = individuen > 2000 ? 3 : 30;
        for (int generation = 0; generation < generationen; ++generation) {
          Generation_schreiben(platz, zufall, g, art);
          ASSERT_TRUE(platz.Sortieren_pruefen()) << "generation " << generation;
        }
      }
    }
  }
}

// The phases themselves, generation after generation, at every size, and
// run after run on the same store as a census thread has it: every ranking
// is the stable sort, and every result what a fresh evaluation of its row
// gives.
TEST_P(Rangfolge, LaufWieStabilesSortieren) {
  for (const int individuen : Populationen) {
    const int viertel = individuen / 4;
    for (const Parameter& parameter :
         {Parameter{.individuen = individuen, .paare = std::min(13, viertel), .mutationen = 5},
          Parameter{.individuen = individuen, .paare = viertel, .mutationen = individuen / 2, .elite = 1}}) {
      Platz platz(parameter, weg());
      for (const int saat : {4711, 4712}) {
        SCOPED_TRACE(::testing::Message() << individuen << " rows, " << parameter.paare << " pairs, "
                                          << parameter.mutationen << " mutations, seed " << saat);
        Zufall_setzen(platz.lauf.zufall, static_cast<std::uint16_t>(saat));
        Anfangspopulation_erstellen(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
        Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
        ASSERT_TRUE(platz.Sortieren_pruefen());
        const int generationen = individuen > 2000 ? 20 : 100;
        for (int generation = 0; generation < generationen; ++generation) {
          Kreuzen(platz.Variablen, platz.Ergebnisse, platz.lauf);
          Mutation(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
          Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
          ASSERT_TRUE(platz.frisch_bewertet()) << "generation " << generation;
          ASSERT_TRUE(platz.Sortieren_pruefen()) << "generation " << generation;
        }
      }
    }
  }
}

// Every design of a generation keeps to the same machinery: its phases name
// each row they change once, the children and mutated rows and no other,
// and the ranking that places only those gives the stable sort.
TEST_P(Rangfolge, JederEntwurfWieStabilesSortieren) {
  struct Entwurf {
    Auswahl auswahl;
    int turnier;
    Kreuzungsart kreuzung;
    int mutationsschwelle;
    int elite;
  };
  constexpr std::array Entwuerfe{
      Entwurf{Auswahl::Turnier, 3, Kreuzungsart::Gleichmaessig, 0, 0},
      Entwurf{Auswahl::Roulette, 0, Kreuzungsart::Zweipunkt, 0, 2},
      Entwurf{Auswahl::Rang, 0, Kreuzungsart::Einpunkt, 600, 1},
      Entwurf{Auswahl::Beste, 0, Kreuzungsart::Gleichmaessig, 3000, 0},
  };
  for (const int individuen : {5, 150, 1500}) {
    for (const Entwurf& e : Entwuerfe) {
      const Parameter parameter{.individuen = individuen,
                                .paare = std::min(13, individuen / 4),
                                .mutationen = 5,
                                .elite = std::min(e.elite, individuen / 2),
                                .auswahl = e.auswahl,
                                .turnier = e.turnier,
                                .kreuzung = e.kreuzung,
                                .mutationsschwelle = e.mutationsschwelle};
      Platz platz(parameter, weg());
      SCOPED_TRACE(::testing::Message() << individuen << " rows, selection " << static_cast<int>(e.auswahl)
                                        << ", crossover " << static_cast<int>(e.kreuzung) << ", threshold "
                                        << e.mutationsschwelle);
      Zufall_setzen(platz.lauf.zufall, 4711);
      Anfangspopulation_erstellen(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
      Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
      ASSERT_TRUE(platz.Sortieren_pruefen());
      for (int generation = 0; generation < 60; ++generation) {
        const Variablenfeld vorher = platz.Variablen;
        Kreuzen(platz.Variablen, platz.Ergebnisse, platz.lauf);
        Mutation(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
        std::vector<bool> genannt(platz.anzahl());
        for (const Aenderung& aenderung : platz.lauf.rang.zu_bewerten()) {
          ASSERT_FALSE(genannt[aenderung.zeile]) << "row " << aenderung.zeile << " named twice";
          genannt[aenderung.zeile] = true;
        }
        for (std::size_t n = 0; n < platz.anzahl(); ++n) {
          if (!genannt[n]) {
            ASSERT_EQ(platz.Variablen[n], vorher[n]) << "row " << n << " changed unnamed";
          }
        }
        if (e.mutationsschwelle == 0) {
          ASSERT_LE(platz.lauf.rang.zu_bewerten().size(),
                    static_cast<std::size_t>(2 * parameter.paare + parameter.mutationen));
        }
        Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
        ASSERT_TRUE(platz.frisch_bewertet()) << "generation " << generation;
        ASSERT_TRUE(platz.Sortieren_pruefen()) << "generation " << generation;
      }
    }
  }
}

// The phases in another order than a generation's, and more changes than
// there are rows: a row changed again after its evaluation is ranked from
// the old result of its first change, and a row changed many times is on
// the list once.
TEST_P(Rangfolge, AenderungenInJederFolge) {
  std::mt19937 zufall(257);
  Platz platz(Parameter{.individuen = 257, .paare = 64, .mutationen = 40}, weg());
  Zufall_setzen(platz.lauf.zufall, 99);
  Anfangspopulation_erstellen(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
  Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
  Sortieren(platz.Variablen, platz.Ergebnisse, platz.lauf);
  for (int runde = 0; runde < 20; ++runde) {
    Kreuzen(platz.Variablen, platz.Ergebnisse, platz.lauf);
    Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
    Mutation(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
    Kreuzen(platz.Variablen, platz.Ergebnisse, platz.lauf);
    Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
    ASSERT_TRUE(platz.Sortieren_pruefen()) << "round " << runde;
  }
  for (std::size_t runde = 0; runde < 3; ++runde) {
    for (std::size_t n = 0; n < platz.anzahl() + runde; ++n) {
      const std::size_t zeile = n % platz.anzahl();
      platz.lauf.rang.zeile_schreiben(platz.Variablen, platz.Ergebnisse, zeile, Gene_ziehen(zufall),
                                      Ergebnis_ziehen(zufall, Werte::Stufen));
    }
    ASSERT_TRUE(platz.Sortieren_pruefen()) << runde << " changes more than rows";
  }
}

// What the phases see of the ranking: a row written with the genes it has
// changes nothing, its result included; a changed row takes the result
// given, or is left to be evaluated, and is named to Fitness once, in the
// order first written, until the next ranking; a new store names every row.
TEST(Rangordnung, NenntJedeGeschriebeneZeileEinmal) {
  Keine_anzeige anzeige;
  const Parameter parameter{.individuen = 8};
  Lauf lauf = Lauf_anlegen(parameter, anzeige);
  Variablenfeld Variablen = Variablen_anlegen(parameter);
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(parameter);
  const auto genannt = [&lauf] {
    std::vector<std::uint32_t> zeilen;
    for (const Aenderung& aenderung : lauf.rang.zu_bewerten()) {
      zeilen.push_back(aenderung.zeile);
    }
    return zeilen;
  };
  EXPECT_EQ(genannt(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (std::size_t n = 0; n < Variablen.size(); ++n) {
    lauf.rang.zeile_schreiben(Variablen, Ergebnisse, n, Individuum{static_cast<Gen>(n + 1), 2, 3, 4}, 1.0F);
  }
  Sortieren(Variablen, Ergebnisse, lauf);
  EXPECT_TRUE(genannt().empty());

  lauf.rang.zeile_schreiben(Variablen, Ergebnisse, 5, Variablen[5], 9.0F);
  EXPECT_EQ(Ergebnisse[5], 1.0F);
  EXPECT_TRUE(genannt().empty());

  lauf.rang.zeile_schreiben(Variablen, Ergebnisse, 6, Individuum{20, 2, 3, 4});
  lauf.rang.zeile_schreiben(Variablen, Ergebnisse, 2, Individuum{21, 2, 3, 4}, 0.5F);
  lauf.rang.zeile_schreiben(Variablen, Ergebnisse, 6, Individuum{22, 2, 3, 4});
  EXPECT_EQ(Variablen[6], (Individuum{22, 2, 3, 4}));
  EXPECT_TRUE(std::isnan(Ergebnisse[6]));
  EXPECT_EQ(Variablen[2], (Individuum{21, 2, 3, 4}));
  EXPECT_EQ(Ergebnisse[2], 0.5F);
  EXPECT_EQ(genannt(), (std::vector<std::uint32_t>{6, 2}));
  Fitness(Variablen, Ergebnisse, lauf);
  EXPECT_EQ(Ergebnisse[6], Ergebnis(Individuum{22, 2, 3, 4}));
  EXPECT_EQ(Ergebnisse[2], 0.5F);
  Sortieren(Variablen, Ergebnisse, lauf);
  EXPECT_TRUE(genannt().empty());

  lauf.rang.alle_neu(Variablen, Ergebnisse, [](std::size_t n) {
    return Individuum{static_cast<Gen>(30 + n), 2, 3, 4};
  });
  EXPECT_EQ(genannt(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Variablen[7], (Individuum{37, 2, 3, 4}));
  EXPECT_TRUE(std::all_of(Ergebnisse.begin(), Ergebnisse.end(), [](float e) { return std::isnan(e); }));
}

// The vector unit's own steps, for each instruction set this machine runs,
// against plain answers.
class Vektorschritt : public ::testing::TestWithParam<Rangweg> {
 protected:
  void SetUp() override {
    Weg_verlangen(GetParam());
    if (!IsSkipped() && !HasFatalFailure()) {
      schritte = Vektorschritte(GetParam());
      ASSERT_NE(schritte, nullptr);
    }
  }
  const Rangschritte* schritte = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Wege, Vektorschritt, ::testing::ValuesIn(Alle_rangwege.begin() + 1, Alle_rangwege.end()),
                         ::testing::PrintToStringParamName());

// A few keys, all different, against a plain sort: every count of keys it
// takes, keys that share their magnitude and differ in the row below it,
// magnitudes of any size, and magnitudes that differ only in their highest
// bits.
TEST_P(Vektorschritt, RangWieSortieren) {
  std::mt19937 zufall(32);
  for (std::size_t anzahl = 1; anzahl <= Zaehlen_hoechstens; ++anzahl) {
    for (int runde = 0; runde < 60; ++runde) {
      std::vector<Schluessel> liste(anzahl + Vektorrand);
      for (std::size_t i = 0; i < anzahl; ++i) {
        const std::uint32_t wenig = zufall() % 4;
        const std::uint32_t betrag = runde % 3 == 0   ? wenig
                                     : runde % 3 == 1 ? static_cast<std::uint32_t>(zufall() % 0x7F800000U)
                                                      : wenig << 29U;
        liste[i] = Schluessel_von(std::bit_cast<float>(betrag), i);
      }
      std::shuffle(liste.begin(), liste.begin() + static_cast<std::ptrdiff_t>(anzahl), zufall);
      // What lies past the keys counts for nothing.
      std::fill(liste.begin() + static_cast<std::ptrdiff_t>(anzahl), liste.end(), Schluessel{7});
      std::vector<Schluessel> rangfolge(anzahl);
      schritte->rang(liste.data(), rangfolge.data(), anzahl);
      std::sort(liste.begin(), liste.begin() + static_cast<std::ptrdiff_t>(anzahl));
      ASSERT_TRUE(std::equal(rangfolge.begin(), rangfolge.end(), liste.begin())) << anzahl << " keys";
    }
  }
}

// A ranked population and changes to it, as counting sees them: the kept
// rows' magnitudes rise along the rows, the changed rows carry new ones.
struct Zaehlfall {
  std::size_t anzahl;
  std::vector<std::uint32_t> alt;
  std::vector<std::uint32_t> zeilen;
  std::vector<std::uint32_t> neu;
};

Zaehlfall Zaehlfall_ziehen(std::mt19937& zufall, std::size_t anzahl, std::size_t geaendert, int stufen) {
  const auto zahl = [&zufall](std::uint32_t bis) {
    return std::uniform_int_distribution<std::uint32_t>(0, bis)(zufall);
  };
  // Magnitudes from few steps, so that ties are many, or from many, and
  // the largest finite one at times.
  const auto betrag = [&]() -> std::uint32_t {
    const std::uint32_t stufe = zahl(static_cast<std::uint32_t>(stufen));
    return stufe == static_cast<std::uint32_t>(stufen) ? 0x7F7FFFFFU : stufe * 0x00800000U / 4U;
  };
  Zaehlfall fall{.anzahl = anzahl, .alt = {}, .zeilen = {}, .neu = {}};
  for (std::size_t x = 0; x < anzahl; ++x) {
    fall.alt.push_back(betrag());
  }
  std::sort(fall.alt.begin(), fall.alt.end());
  std::vector<std::uint32_t> alle(anzahl);
  std::iota(alle.begin(), alle.end(), 0U);
  std::shuffle(alle.begin(), alle.end(), zufall);
  // The first and the last row among the changed ones at times.
  if (zahl(2) == 0) {
    std::swap(alle[0], *std::find(alle.begin(), alle.end(), 0U));
  }
  if (zahl(2) == 0 && geaendert > 1) {
    std::swap(alle[1], *std::find(alle.begin(), alle.end(), static_cast<std::uint32_t>(anzahl - 1)));
  }
  for (std::size_t i = 0; i < geaendert; ++i) {
    fall.zeilen.push_back(alle[i]);
    // A copy of a kept row's magnitude, of another changed row's, or new.
    const std::uint32_t art = zahl(2);
    fall.neu.push_back(art == 0   ? fall.alt[zahl(static_cast<std::uint32_t>(anzahl - 1))]
                       : art == 1 ? (i > 0 ? fall.neu[zahl(static_cast<std::uint32_t>(i - 1))] : 0U)
                                  : betrag());
  }
  return fall;
}

// The places a stable sort gives: every row's key, the kept rows' old ones
// and the changed rows' new ones, ranked.
std::vector<std::uint32_t> Plaetze_sortiert(const Zaehlfall& fall) {
  std::vector<Schluessel> schluessel;
  std::vector<bool> geaendert(fall.anzahl);
  for (std::size_t i = 0; i < fall.zeilen.size(); ++i) {
    geaendert[fall.zeilen[i]] = true;
    schluessel.push_back(Schluessel{fall.neu[i]} << Zeilenbits | fall.zeilen[i]);
  }
  for (std::size_t x = 0; x < fall.anzahl; ++x) {
    if (!geaendert[x]) {
      schluessel.push_back(Schluessel{fall.alt[x]} << Zeilenbits | x);
    }
  }
  std::sort(schluessel.begin(), schluessel.end());
  std::vector<std::uint32_t> plaetze;
  for (std::size_t i = 0; i < fall.zeilen.size(); ++i) {
    const Schluessel s = Schluessel{fall.neu[i]} << Zeilenbits | fall.zeilen[i];
    plaetze.push_back(
        static_cast<std::uint32_t>(std::lower_bound(schluessel.begin(), schluessel.end(), s) - schluessel.begin()));
  }
  return plaetze;
}

// Every count of changed rows the registers hold, among populations from the
// smallest to the largest counting takes and sizes around a block's, with
// ties everywhere or nowhere; the store holds the new results with either
// sign, the lists their slack.
TEST_P(Vektorschritt, PlaetzeWieStabilesSortieren) {
  std::mt19937 zufall(512);
  for (const std::size_t anzahl :
       {std::size_t{4}, std::size_t{15}, std::size_t{16}, std::size_t{17}, std::size_t{64}, std::size_t{150},
        std::size_t{257}, Zaehlzeilen_hoechstens - 1, Zaehlzeilen_hoechstens}) {
    for (std::size_t geaendert = 1; geaendert <= std::min(anzahl, Zaehlen_hoechstens); ++geaendert) {
      for (const int stufen : {3, 1000}) {
        SCOPED_TRACE(::testing::Message() << anzahl << " rows, " << geaendert << " changed, " << stufen << " steps");
        const Zaehlfall fall = Zaehlfall_ziehen(zufall, anzahl, geaendert, stufen);
        std::vector<float> ergebnisse(anzahl);
        std::vector<std::uint64_t> markiert(anzahl / 64 + 1);
        for (std::size_t x = 0; x < anzahl; ++x) {
          ergebnisse[x] = std::bit_cast<float>(fall.alt[x] | (zufall() % 2 == 0 ? 0x80000000U : 0U));
        }
        std::vector<std::uint32_t> zeilen(geaendert + Vektorrand, 3);
        std::vector<std::uint32_t> neu(geaendert + Vektorrand, 5);
        std::vector<std::uint32_t> alt(geaendert + Vektorrand, 7);
        for (std::size_t i = 0; i < geaendert; ++i) {
          const std::uint32_t z = fall.zeilen[i];
          zeilen[i] = z;
          neu[i] = fall.neu[i];
          alt[i] = fall.alt[z];
          ergebnisse[z] = std::bit_cast<float>(fall.neu[i] | (zufall() % 2 == 0 ? 0x80000000U : 0U));
          markiert[z / 64] |= std::uint64_t{1} << (z % 64);
        }
        std::vector<std::uint32_t> alte(anzahl + Vektorrand, 9);
        std::vector<std::uint32_t> plaetze(geaendert + Vektorrand);
        schritte->plaetze({.ergebnisse = ergebnisse.data(),
                           .anzahl = anzahl,
                           .zeilen = zeilen.data(),
                           .betraege = neu.data(),
                           .alte_betraege = alt.data(),
                           .geaendert = geaendert,
                           .markiert = markiert.data(),
                           .alte = alte.data(),
                           .plaetze = plaetze.data()});
        plaetze.resize(geaendert);
        ASSERT_EQ(plaetze, Plaetze_sortiert(fall));
      }
    }
  }
}

// The sweep leaves every kept row, genes and result, in the free places in
// its order, and the rows before von where they were; the lanes past the
// last row are never touched.
TEST_P(Vektorschritt, VerschiebenFuelltDieFreienPlaetze) {
  std::mt19937 zufall(1024);
  for (const std::size_t anzahl : {std::size_t{4}, std::size_t{7}, std::size_t{8}, std::size_t{9}, std::size_t{16},
                                   std::size_t{17}, std::size_t{150}, std::size_t{1024}, std::size_t{1031}}) {
    for (int runde = 0; runde < 40; ++runde) {
      SCOPED_TRACE(::testing::Message() << anzahl << " rows, round " << runde);
      const std::size_t geaendert = std::uniform_int_distribution<std::size_t>(0, anzahl)(zufall);
      std::vector<std::size_t> alle(anzahl);
      std::iota(alle.begin(), alle.end(), 0);
      std::vector<std::uint64_t> markiert(anzahl / 64 + 1);
      std::vector<std::uint8_t> besetzt(anzahl + Vektorrand);
      std::shuffle(alle.begin(), alle.end(), zufall);
      std::size_t von = anzahl;
      for (std::size_t i = 0; i < geaendert; ++i) {
        markiert[alle[i] / 64] |= std::uint64_t{1} << (alle[i] % 64);
        von = std::min(von, alle[i]);
      }
      std::shuffle(alle.begin(), alle.end(), zufall);
      for (std::size_t i = 0; i < geaendert; ++i) {
        besetzt[alle[i]] = 1;
        von = std::min(von, alle[i]);
      }
      const auto gesetzt = [](const std::vector<std::uint64_t>& bits, std::size_t x) {
        return (bits[x / 64] >> (x % 64) & 1U) != 0;
      };
      // One more row on each side that must stay as it is.
      Variablenfeld variablen(anzahl + 2);
      Ergebnisfeld ergebnisse(anzahl + 2);
      for (std::size_t x = 0; x < anzahl + 2; ++x) {
        variablen[x] = Individuum{static_cast<Gen>(x), static_cast<Gen>(-static_cast<int>(x)), 7, -7};
        ergebnisse[x] = static_cast<float>(x) + 0.5F;
      }
      const Variablenfeld vorher = variablen;
      Variablenfeld gene_zwischen(anzahl + Vektorrand);
      Ergebnisfeld ergebnisse_zwischen(anzahl + Vektorrand);
      schritte->verschieben({.variablen = variablen.data() + 1,
                             .ergebnisse = ergebnisse.data() + 1,
                             .von = von,
                             .anzahl = anzahl,
                             .geaendert = markiert.data(),
                             .besetzt = besetzt.data(),
                             .gene_zwischen = gene_zwischen.data(),
                             .ergebnisse_zwischen = ergebnisse_zwischen.data()});
      ASSERT_EQ(variablen.front(), vorher.front());
      ASSERT_EQ(variablen.back(), vorher.back());
      ASSERT_EQ(ergebnisse.front(), 0.5F);
      ASSERT_EQ(ergebnisse.back(), static_cast<float>(anzahl + 1) + 0.5F);
      std::size_t behalten = 0;
      for (std::size_t platz = 0; platz < anzahl; ++platz) {
        if (besetzt[platz] != 0) {
          continue;
        }
        while (gesetzt(markiert, behalten)) {
          ++behalten;
        }
        ASSERT_EQ(variablen[platz + 1], vorher[behalten + 1]) << "place " << platz;
        ASSERT_EQ(ergebnisse[platz + 1], static_cast<float>(behalten + 1) + 0.5F) << "place " << platz;
        ++behalten;
      }
    }
  }
}

}  // namespace
