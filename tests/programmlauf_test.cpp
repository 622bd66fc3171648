#include "evolution/Programmlauf.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <ctime>
#include <string>
#include <vector>

#include "Testkonsole.hpp"
#include "console/Ausgabe.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Sortieren.hpp"
#include "evolution/Zufall.hpp"

namespace {

// The clock each run reads; a plain function pointer cannot capture.
std::time_t uhrzeit = 0;
std::time_t Feste_uhr(std::time_t* /*zeit*/) { return uhrzeit; }

struct Lauf {
  Speicherbildschirm bildschirm;
  std::int16_t naechste_zufallszahl = 0;
};

void Laufen(Lauf& lauf, std::time_t zeit) {
  uhrzeit = zeit;
  Konsole_verwenden(lauf.bildschirm);
  Programmlauf(Feste_uhr);
  lauf.naechste_zufallszahl = Zufallszahl();
}

std::string Zeile(int spalte, const std::string& text) {
  std::string zeile(static_cast<std::size_t>(spalte - 1), ' ');
  zeile += text;
  zeile.resize(80, ' ');
  return zeile;
}

// The run's last panel, from the phases called one by one in the run's order.
struct Panel {
  Individuum gene;
  float ergebnis;
};

Panel Letztes_panel(std::uint16_t saat) {
  Speicherbildschirm nebenbei;
  Konsole_verwenden(nebenbei);
  Variablenfeld Variablen{};
  Ergebnisfeld Ergebnisse{};
  Zufall_setzen(saat);
  Anfangspopulation_erstellen(Variablen, Grenzwerte);
  Fitness(Variablen, Ergebnisse);
  Sortieren(Variablen, Ergebnisse);
  for (int n = 0; n < 100; ++n) {
    Kreuzen(Variablen);
    Mutation(Variablen, Grenzwerte);
    Fitness(Variablen, Ergebnisse);
    Sortieren(Variablen, Ergebnisse);
  }
  return {Variablen[0], Ergebnisse[0]};
}

TEST(Programmlauf, BildschirmBeimWarten) {
  Lauf lauf;
  Laufen(lauf, 1);
  const Speicherbildschirm& b = lauf.bildschirm;
  const Panel panel = Letztes_panel(1);

  std::array<char, Textlaenge> puffer{};
  const std::array<Feld, 1> ergebnis{Feld{.reell = static_cast<double>(panel.ergebnis)}};
  const std::string ergebnistext(Formatieren("bestes Ergebnis: %f              ", ergebnis, puffer));

  std::vector<std::string> erwartet(25, std::string(80, ' '));
  erwartet[1] = Zeile(2, "Ausgabe                       ");
  erwartet[5] = Zeile(2, "Variablen");
  for (std::size_t n = 0; n < 4; ++n) {
    erwartet[6 + n] = Zeile(2, " Variable " + std::to_string(n) + ": " + std::to_string(panel.gene[n]));
  }
  erwartet[21] = Zeile(2, ergebnistext);
  erwartet[22] = Zeile(36, "!TASTE!");
  for (int zeile = 1; zeile <= 25; ++zeile) {
    EXPECT_EQ(b.zeile(zeile), erwartet[static_cast<std::size_t>(zeile - 1)]) << "row " << zeile;
  }
  EXPECT_EQ(b.cursor_spalte(), 43);
  EXPECT_EQ(b.cursor_zeile(), 23);
  EXPECT_EQ(b.tasten_abgewartet(), 1);
}

TEST(Programmlauf, TexteInIhrerReihenfolge) {
  Lauf lauf;
  Laufen(lauf, 1);
  const std::vector<std::string>& texte = lauf.bildschirm.texte();
  ASSERT_EQ(texte.size(), 1104U);
  EXPECT_EQ(texte[0], "Anfangspopulation erstellen            ");
  EXPECT_EQ(texte[1], "Fitness berechnen                  ");
  EXPECT_EQ(texte[2], "Sortieren                         ");
  const std::vector<std::string> phasen{"Kreuzen                         ",    "Mutation                        ",
                                        "Fitness berechnen                  ", "Sortieren                         ",
                                        "Ausgabe                       ",      "Variablen"};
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

TEST(Programmlauf, NurDieUnteren16BitDerZeitZaehlen) {
  Lauf erster;
  Lauf gleicher;
  Lauf anderer;
  Laufen(erster, 1765500000);
  Laufen(gleicher, 1765500000 + 65536);
  Laufen(anderer, 1765500001);
  EXPECT_EQ(erster.bildschirm.texte(), gleicher.bildschirm.texte());
  EXPECT_NE(erster.bildschirm.texte(), anderer.bildschirm.texte());
}

TEST(Programmlauf, ZiehtGenau5700Mal) {
  Lauf lauf;
  Laufen(lauf, 1);
  Zufall_setzen(1);
  for (int n = 0; n < 5700; ++n) {
    Zufallszahl();
  }
  EXPECT_EQ(lauf.naechste_zufallszahl, Zufallszahl());
}

}  // namespace
