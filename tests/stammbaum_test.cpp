#include "aufzeichnung/Stammbaum.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "evolution/Lauf.hpp"
#include "evolution/Rangordnung.hpp"
#include "evolution/Suche.hpp"
#include "evolution/Zufall.hpp"

namespace {

std::vector<Vorfahr> Ahnen(const Stammbaum& stammbaum, std::size_t zeile) {
  std::vector<Vorfahr> ahnen;
  stammbaum.ahnen(zeile, [&ahnen](const Vorfahr& v) { ahnen.push_back(v); });
  return ahnen;
}

// After every ranking: the tree's genes of every row are the row's, and the
// tree keeps exactly the living individuals and their ancestors.
class Pruefer final : public Beobachter {
 public:
  explicit Pruefer(const Stammbaum& stammbaum) : stammbaum_(stammbaum) {}

  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& /*Ergebnisse*/) override {
    std::set<std::uint64_t> lebende_ahnen;
    for (std::size_t zeile = 0; zeile < Variablen.size(); ++zeile) {
      const std::vector<Vorfahr> ahnen = Ahnen(stammbaum_, zeile);
      ASSERT_FALSE(ahnen.empty());
      EXPECT_EQ(ahnen.back().id, stammbaum_.id(zeile));
      EXPECT_EQ(ahnen.back().gene, Variablen[zeile]) << "generation " << n << ", row " << zeile;
      for (const Vorfahr& v : ahnen) {
        lebende_ahnen.insert(v.id);
        EXPECT_LE(v.generation, n);
      }
    }
    EXPECT_EQ(stammbaum_.gehalten(), lebende_ahnen.size()) << "generation " << n;
    ++generationen;
  }

  int generationen = 0;

 private:
  const Stammbaum& stammbaum_;
};

struct Einstellung {
  const char* name = "";
  Parameter parameter;
};

// Tournaments name parents in any row, also rows that this crossover's
// children have already taken; uniform and two-point crossover; a mutation
// rate, which mutates children in their first generation; an elite.
const std::array<Einstellung, 5> Einstellungen{{
    {"classic", Parameter{.individuen = 40, .generationen = 60, .paare = 8, .mutationen = 12}},
    {"tournament",
     Parameter{
         .individuen = 24, .generationen = 60, .paare = 6, .mutationen = 4, .auswahl = Auswahl::Turnier, .turnier = 2}},
    {"uniform and rank", Parameter{.individuen = 30,
                                   .generationen = 40,
                                   .paare = 7,
                                   .auswahl = Auswahl::Rang,
                                   .kreuzung = Kreuzungsart::Gleichmaessig}},
    {"two-point, roulette, an elite", Parameter{.individuen = 20,
                                                .generationen = 50,
                                                .paare = 5,
                                                .mutationen = 10,
                                                .elite = 4,
                                                .auswahl = Auswahl::Roulette,
                                                .kreuzung = Kreuzungsart::Zweipunkt}},
    {"a mutation rate",
     Parameter{.individuen = 16, .generationen = 30, .paare = 4, .mutationen = 0, .mutationsschwelle = 3000}},
}};

TEST(Stammbaum, FolgtJederGeburtUndBehaeltNurDieLebendenAhnen) {
  for (const Einstellung& e : Einstellungen) {
    SCOPED_TRACE(e.name);
    for (const std::uint16_t saat : {std::uint16_t{1}, std::uint16_t{4711}}) {
      Variablenfeld Variablen = Variablen_anlegen(e.parameter);
      Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(e.parameter);
      Keine_anzeige anzeige;
      Lauf lauf = Lauf_anlegen(e.parameter, anzeige);
      Zufall_setzen(lauf.zufall, saat);
      Stammbaum stammbaum(e.parameter);
      lauf.abstammung = &stammbaum;
      Pruefer pruefer(stammbaum);
      Suche(Variablen, Grenzwerte, Ergebnisse, lauf, &pruefer);
      EXPECT_EQ(pruefer.generationen, e.parameter.generationen + 1);
      EXPECT_GE(stammbaum.hoechstens_gehalten(), stammbaum.gehalten());
    }
  }
}

// A generation told by hand, rows never moved by the ranking: what the view
// of the population and the lineage read from it.
TEST(Stammbaum, HerkunftJederZeile) {
  const Parameter p{.individuen = 4, .paare = 1};
  Stammbaum stammbaum(p);
  const Variablenfeld erste{{{1, 10, -1, 100}, {2, 20, -2, 200}, {3, 30, -3, 300}, {4, 40, -4, 400}}};
  stammbaum.erste_generation(erste);
  const Rangordnung ungeordnet(4);
  stammbaum.geordnet(ungeordnet);
  EXPECT_EQ(stammbaum.ursprung(0), Ursprung::Erste);
  EXPECT_EQ(stammbaum.id(3), 3U);

  stammbaum.kreuzen_beginnt();
  // The first child takes row 3 and has the individual it replaces as its
  // second parent; the second child names row 3 too, as it stood before.
  stammbaum.kind(3, 0, 3, Kreuzung{.maske = 0b0001, .erster = 1, .zweiter = -1});
  stammbaum.kind(2, 3, 0, Kreuzung{.maske = 0b0111, .erster = 3, .zweiter = -1});
  // Row 1 gets two changes, one individual; the child in row 3 one.
  stammbaum.mutiert(1, 2, -2, 7);
  stammbaum.mutiert(1, 0, 2, 9);
  stammbaum.mutiert(3, 3, 400, 5);
  stammbaum.geordnet(ungeordnet);

  EXPECT_EQ(stammbaum.ursprung(0), Ursprung::Behalten);
  EXPECT_EQ(stammbaum.ursprung(1), Ursprung::Mutiert);
  EXPECT_EQ(stammbaum.ursprung(2), Ursprung::Kind);
  EXPECT_EQ(stammbaum.ursprung(3), Ursprung::Mutiert);

  const Zeilenherkunft kind = stammbaum.herkunft(2);
  EXPECT_EQ(kind.zeile_a, 3U);
  EXPECT_EQ(kind.zeile_b, 0U);
  EXPECT_EQ(kind.schnitt, "3");
  const Zeilenherkunft mutiert = stammbaum.herkunft(1);
  EXPECT_EQ(mutiert.zeile_a, 1U);
  EXPECT_EQ(mutiert.zeile_b, std::nullopt);
  EXPECT_EQ(mutiert.schnitt, "");
  EXPECT_EQ(stammbaum.herkunft(0).zeile_a, std::nullopt);

  // Ids: the children 4 and 5 in the order they were bred, then 6, the
  // individual mutation made from 1.
  const std::vector<Vorfahr> zwei = Ahnen(stammbaum, 2);
  ASSERT_EQ(zwei.size(), 3U);
  EXPECT_EQ(zwei[0].id, 0U);
  EXPECT_EQ(zwei[1].id, 3U);
  EXPECT_EQ(zwei[2].id, 5U);
  EXPECT_EQ(zwei[2].gene, (Individuum{4, 40, -4, 100}));
  EXPECT_EQ(zwei[2].a, 3U);
  EXPECT_EQ(zwei[2].b, 0U);

  const std::vector<Vorfahr> drei = Ahnen(stammbaum, 3);
  ASSERT_EQ(drei.size(), 3U);
  EXPECT_EQ(drei[2].id, 4U);
  EXPECT_EQ(drei[2].gene, (Individuum{1, 40, -4, 5}));
  EXPECT_EQ(drei[2].schnitt, "1");
  EXPECT_EQ(Wechsel_text(drei[2].wechsel), "3:400>5");

  const std::vector<Vorfahr> eins = Ahnen(stammbaum, 1);
  ASSERT_EQ(eins.size(), 2U);
  EXPECT_EQ(eins[1].id, 6U);
  EXPECT_EQ(eins[1].a, 1U);
  EXPECT_EQ(eins[1].b, std::nullopt);
  EXPECT_EQ(eins[1].gene, (Individuum{9, 20, 7, 200}));
  EXPECT_EQ(Wechsel_text(eins[1].wechsel), "2:-2>7 0:2>9");

  // Living: 0, 6, 5, 4; their ancestors 1 and 3. Individual 2 left no
  // descendant and is gone.
  EXPECT_EQ(stammbaum.gehalten(), 6U);
  EXPECT_EQ(stammbaum.hoechstens_gehalten(), 6U);

  // A generation later, with nothing new, everyone is kept.
  stammbaum.kreuzen_beginnt();
  stammbaum.geordnet(ungeordnet);
  for (std::size_t zeile = 0; zeile < 4; ++zeile) {
    EXPECT_EQ(stammbaum.ursprung(zeile), Ursprung::Behalten) << "row " << zeile;
  }
}

TEST(Stammbaum, SchnittAlsText) {
  EXPECT_EQ(Schnitt_text(Kreuzungsart::Einpunkt, {.maske = 0b0011, .erster = 2, .zweiter = -1}), "2");
  EXPECT_EQ(Schnitt_text(Kreuzungsart::Zweipunkt, {.maske = 0b1001, .erster = 3, .zweiter = 1}), "3:1");
  EXPECT_EQ(Schnitt_text(Kreuzungsart::Gleichmaessig, {.maske = 0b1001, .erster = 12345, .zweiter = -1}), "abba");
  EXPECT_EQ(Ursprungswort(Ursprung::Mutiert), "mutated");
  EXPECT_EQ(Ursprungswort(Ursprung::Behalten), "kept");
}

}  // namespace
