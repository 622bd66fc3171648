#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Statuslabels.hpp"
#include "aufzeichnung/Stammbaum.hpp"
#include "console/Bildschirmanzeige.hpp"
#include "console/Speicherbildschirm.hpp"
#include "console/Takt.hpp"
#include "evolution/Anzeige.hpp"
#include "evolution/Lauf.hpp"
#include "evolution/Zufall.hpp"
#include "programm/Einzellauf.hpp"

namespace {

// The clock each run reads; a plain function pointer cannot capture.
std::time_t uhrzeit = 0;
std::time_t Feste_uhr(std::time_t* /*zeit*/) { return uhrzeit; }

std::vector<std::string> Texte_zur_zeit(std::time_t zeit) {
  uhrzeit = zeit;
  Speicherbildschirm bildschirm;
  Programmlauf(bildschirm, Saat{.uhr = Feste_uhr, .gewaehlt = {}}, Parameter{}, nullptr);
  return bildschirm.texte();
}

std::vector<std::string> Texte_mit_saat(std::uint16_t saat) {
  Speicherbildschirm bildschirm;
  Programmlauf(bildschirm, Saat{.uhr = nullptr, .gewaehlt = saat}, Parameter{}, nullptr);
  return bildschirm.texte();
}

std::string Zeile(int spalte, const std::string& text) {
  std::string zeile(static_cast<std::size_t>(spalte - 1), ' ');
  zeile += text;
  zeile.resize(80, ' ');
  return zeile;
}

// The last panel of seed 1, as the independent model of the run has it.
TEST(Programmlauf, BildschirmBeimWarten) {
  uhrzeit = 1;
  Speicherbildschirm b;
  Programmlauf(b, Saat{.uhr = Feste_uhr, .gewaehlt = {}}, Parameter{}, nullptr);

  std::vector<std::string> erwartet(25, std::string(80, ' '));
  erwartet[1] = Zeile(2, std::string(statuslabel::Ausgabe));
  erwartet[5] = Zeile(2, "Variablen");
  erwartet[6] = Zeile(2, " Variable 0: 6");
  erwartet[7] = Zeile(2, " Variable 1: -293");
  erwartet[8] = Zeile(2, " Variable 2: -1");
  erwartet[9] = Zeile(2, " Variable 3: 1771");
  erwartet[21] = Zeile(2, "bestes Ergebnis: 0.044043");
  erwartet[22] = Zeile(36, "!TASTE!");
  for (int zeile = 1; zeile <= 25; ++zeile) {
    EXPECT_EQ(b.zeile(zeile), erwartet[static_cast<std::size_t>(zeile - 1)]) << "row " << zeile;
  }
  EXPECT_EQ(b.cursor_spalte(), 43);
  EXPECT_EQ(b.cursor_zeile(), 23);
  EXPECT_EQ(b.tasten_abgewartet(), 1);
}

TEST(Programmlauf, TexteInIhrerReihenfolge) {
  const std::vector<std::string> texte = Texte_mit_saat(1);
  ASSERT_EQ(texte.size(), 1104U);
  EXPECT_EQ(texte[0], statuslabel::Anfangspopulation);
  EXPECT_EQ(texte[1], statuslabel::Fitness);
  EXPECT_EQ(texte[2], statuslabel::Sortieren);
  const std::vector<std::string_view> phasen{statuslabel::Kreuzen,   statuslabel::Mutation, statuslabel::Fitness,
                                             statuslabel::Sortieren, statuslabel::Ausgabe,  "Variablen"};
  for (std::size_t generation = 0; generation < 100; ++generation) {
    const std::size_t anfang = 3 + 11 * generation;
    for (std::size_t k = 0; k < phasen.size(); ++k) {
      ASSERT_EQ(texte[anfang + k], phasen[k]) << "generation " << generation;
    }
    // Every gene ever shown lies within its bounds.
    for (std::size_t n = 0; n < 4; ++n) {
      const std::string& text = texte[anfang + 6 + n];
      const std::string kopf = " Variable " + std::to_string(n) + ": ";
      ASSERT_EQ(text.substr(0, kopf.size()), kopf);
      int gen = 0;
      std::from_chars(text.data() + kopf.size(), text.data() + text.size(), gen);
      EXPECT_GE(gen, Grenzwerte[n][0]);
      EXPECT_LT(gen, Grenzwerte[n][1]);
    }
    EXPECT_EQ(texte[anfang + 10].substr(0, 17), "bestes Ergebnis: ");
  }
  EXPECT_EQ(texte.back(), "!TASTE!");
}

// A chosen seed is the run of every second whose low 16 bits it is.
TEST(Programmlauf, SaatUndUhrzeit) {
  const std::vector<std::string> erster = Texte_zur_zeit(1765500000);
  EXPECT_EQ(erster, Texte_zur_zeit(1765500000 + 65536));
  EXPECT_NE(erster, Texte_zur_zeit(1765500001));
  EXPECT_EQ(erster, Texte_mit_saat(1765500000 & 0xFFFF));
  EXPECT_EQ(Texte_mit_saat(0), Texte_zur_zeit(65536));
}

// Sees every ranking once, in order, the last one as the final panel shows it.
class Mitschreiber final : public Beobachter {
 public:
  void gesaet(std::uint16_t s) override { saat = s; }
  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override {
    generationen.push_back(n);
    bester = Variablen[0];
    ergebnis = Ergebnisse[0];
  }
  std::optional<std::uint16_t> saat;
  std::vector<int> generationen;
  Individuum bester{};
  float ergebnis = 0.0F;
};

TEST(Programmlauf, BeobachterSiehtJedeRangfolge) {
  Speicherbildschirm bildschirm;
  Mitschreiber mit;
  Programmlauf(bildschirm, Saat{.uhr = nullptr, .gewaehlt = 1}, Parameter{}, &mit);
  std::vector<int> erwartet(101);
  for (int n = 0; n <= 100; ++n) {
    erwartet[static_cast<std::size_t>(n)] = n;
  }
  EXPECT_EQ(mit.generationen, erwartet);
  EXPECT_EQ(mit.bester, (Individuum{6, -293, -1, 1771}));
  EXPECT_EQ(bildschirm.zeile(22).substr(1, 25), "bestes Ergebnis: 0.044043");
  EXPECT_EQ(mit.saat, 1);
}

// The population view of seed 1 as it waits for the closing key: the last
// generation's figures and its leading rows, the best one as the classic
// panel shows it; every ranking still reaches the observer behind it.
TEST(Programmlauf, PopulationsansichtBeimWarten) {
  Speicherbildschirm b;
  Mitschreiber mit;
  Programmlauf(b, Saat{.uhr = nullptr, .gewaehlt = 1}, Parameter{}, &mit, Darstellung{.ansicht = Ansicht::Population});
  EXPECT_EQ(mit.generationen.size(), 101U);
  EXPECT_EQ(mit.bester, (Individuum{6, -293, -1, 1771}));
  EXPECT_EQ(b.zeile(1).substr(0, 45), " Generation 100 / 100  now: the run is over  ");
  EXPECT_NE(b.zeile(2).find(" 0.044043 "), std::string::npos) << b.zeile(2);
  EXPECT_EQ(b.zeile(12).substr(0, 46), "    1   6  -293  -1  1771  0.044043           ");
  EXPECT_EQ(b.zeile(23).substr(0, 27), " Any key ends the program. ");
  EXPECT_EQ(b.zeile(24), std::string(80, ' '));
  EXPECT_EQ(b.cursor_zeile(), 23);
  EXPECT_EQ(b.cursor_spalte(), 27);
  EXPECT_EQ(b.tasten_abgewartet(), 1);
  EXPECT_EQ(b.tasten_gelesen(), 0);
}

// With the run's family tree the view shows each row's origin: in generation
// 1 of seed 1, rank 1 is a child, rank 2 kept, rank 7 mutated.
TEST(Programmlauf, PopulationsansichtMitHerkunft) {
  Speicherbildschirm b;
  b.tippen(" q");
  Takt takt(0, true);
  Stammbaum stammbaum(Parameter{});
  Programmlauf(b, Saat{.uhr = nullptr, .gewaehlt = 1}, Parameter{}, nullptr,
               Darstellung{.ansicht = Ansicht::Population, .takt = &takt}, &stammbaum);
  EXPECT_EQ(b.zeile(1).substr(0, 42), " Generation 1 / 100  now: the run is over ");
  // What follows the rank, the four genes and the result.
  const auto herkunft = [&b](int rang) {
    std::istringstream zeile(b.zeile(11 + rang));
    std::string feld;
    for (int n = 0; n < 6; ++n) {
      zeile >> feld;
    }
    std::string rest;
    std::getline(zeile >> std::ws, rest);
    return rest.substr(0, rest.find_last_not_of(' ') + 1);
  };
  EXPECT_TRUE(herkunft(1).starts_with("child of ")) << herkunft(1);
  EXPECT_EQ(herkunft(2), "kept");
  EXPECT_NE(herkunft(7).find("mutated"), std::string::npos) << herkunft(7);
}

// Stepping: Space after generations 0 and 1 of the view, q after 2 ends the
// run there, with no generation more and no closing wait.
TEST(Programmlauf, SchritteBisQ) {
  Speicherbildschirm b;
  b.tippen("  q");
  Mitschreiber mit;
  Takt takt(0, true);
  Programmlauf(b, Saat{.uhr = nullptr, .gewaehlt = 1}, Parameter{}, &mit,
               Darstellung{.ansicht = Ansicht::Population, .takt = &takt});
  EXPECT_EQ(mit.generationen, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(takt.beendet());
  EXPECT_EQ(b.tasten_gelesen(), 3);
  EXPECT_EQ(b.tasten_abgewartet(), 0);
  EXPECT_EQ(b.zeile(1).substr(0, 42), " Generation 2 / 100  now: the run is over ");
  EXPECT_EQ(b.zeile(23), std::string(80, ' '));
}

// c after a step runs on to the end: the same run, the same last screen as
// without stepping, for either screen.
TEST(Programmlauf, WeiterMitCGleichesEnde) {
  for (const Ansicht ansicht : {Ansicht::Klassisch, Ansicht::Population}) {
    Speicherbildschirm ohne;
    Programmlauf(ohne, Saat{.uhr = nullptr, .gewaehlt = 4711}, Parameter{}, nullptr, Darstellung{.ansicht = ansicht});
    Speicherbildschirm mit;
    mit.tippen(" x c");
    Takt takt(0, true);
    Programmlauf(mit, Saat{.uhr = nullptr, .gewaehlt = 4711}, Parameter{}, nullptr,
                 Darstellung{.ansicht = ansicht, .takt = &takt});
    EXPECT_EQ(mit.tasten_gelesen(), 4);
    EXPECT_EQ(mit.tasten_abgewartet(), 1);
    for (int zeile = 1; zeile <= 25; ++zeile) {
      EXPECT_EQ(mit.zeile(zeile), ohne.zeile(zeile)) << "row " << zeile;
    }
  }
}

// On the classic screen the hint stands in row 20 from the first panel's
// wait until the stepping ends, and the texts are otherwise those of the
// classic run; q ends it without the prompt.
TEST(Programmlauf, KlassischMitSchritten) {
  Speicherbildschirm b;
  b.tippen(" ?q");
  Takt takt(0, true);
  Mitschreiber mit;
  Programmlauf(b, Saat{.uhr = nullptr, .gewaehlt = 1}, Parameter{}, &mit, Darstellung{.takt = &takt});
  EXPECT_EQ(mit.generationen, (std::vector<int>{0, 1, 2}));
  const std::vector<std::string> klassisch = Texte_mit_saat(1);
  std::vector<std::string> texte = b.texte();
  ASSERT_EQ(texte.size(), 3 + 2 * 11 + 2U);
  EXPECT_EQ(texte[3 + 11], Schritthinweis);
  EXPECT_EQ(texte.back(), std::string(Schritthinweis.size(), ' '));
  texte.erase(texte.begin() + 3 + 11);
  texte.pop_back();
  EXPECT_TRUE(std::equal(texte.begin(), texte.end(), klassisch.begin()));
  EXPECT_EQ(b.zeile(20), std::string(80, ' '));
  EXPECT_EQ(b.zeile(23), std::string(80, ' '));
  EXPECT_EQ(b.tasten_abgewartet(), 0);
}

TEST(Programmlauf, ZiehtGenau5700Mal) {
  Keine_anzeige anzeige;
  Lauf lauf = Lauf_anlegen(Parameter{}, anzeige);
  Zufall_setzen(lauf.zufall, 1);
  Variablenfeld Variablen = Variablen_anlegen(Parameter{});
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(Parameter{});
  Suche(Variablen, Grenzwerte, Ergebnisse, lauf, nullptr);

  Zufall frisch;
  Zufall_setzen(frisch, 1);
  for (int n = 0; n < 5700; ++n) {
    Zufallszahl(frisch);
  }
  EXPECT_EQ(Zufallszahl(lauf.zufall), Zufallszahl(frisch));
}

}  // namespace
