#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Statuslabels.hpp"
#include "Testkonsole.hpp"
#include "console/Ausgabe.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Sortieren.hpp"

namespace {

struct Bestand {
  Variablenfeld Variablen{};
  Ergebnisfeld Ergebnisse{};
};

struct Phase {
  const char* name;
  void (*aufrufen)(Bestand&, Lauf&);
  std::string_view label;
};

// Every phase announces itself first, at column 2 of row 2, with its label
// and the blanks that cover a longer label before it.
TEST(Statuszeile, JedePhaseMeldetSichZuerst) {
  const std::array phasen{
      Phase{"Anfangspopulation_erstellen",
            [](Bestand& b, Lauf& lauf) { Anfangspopulation_erstellen(b.Variablen, Grenzwerte, lauf); },
            statuslabel::Anfangspopulation},
      Phase{"Fitness", [](Bestand& b, Lauf& lauf) { Fitness(b.Variablen, b.Ergebnisse, lauf); }, statuslabel::Fitness},
      Phase{"Sortieren", [](Bestand& b, Lauf& lauf) { Sortieren(b.Variablen, b.Ergebnisse, lauf); },
            statuslabel::Sortieren},
      Phase{"Kreuzen", [](Bestand& b, Lauf& lauf) { Kreuzen(b.Variablen, lauf); }, statuslabel::Kreuzen},
      Phase{"Mutation", [](Bestand& b, Lauf& lauf) { Mutation(b.Variablen, Grenzwerte, lauf); }, statuslabel::Mutation},
      Phase{"Ausgabe", [](Bestand& b, Lauf& lauf) { Ausgabe(b.Variablen, b.Ergebnisse, lauf); }, statuslabel::Ausgabe},
  };
  for (const Phase& phase : phasen) {
    SCOPED_TRACE(phase.name);
    Speicherbildschirm bildschirm;
    // Row 2 starts out with the longest label, so a short one must cover it.
    bildschirm.bewegen(2, 2);
    bildschirm.schreiben(statuslabel::Anfangspopulation);
    Lauf lauf{.zufall = {}, .konsole = bildschirm};
    Bestand bestand;
    bestand.Variablen.fill({1, 1, 1, 1});
    phase.aufrufen(bestand, lauf);
    ASSERT_GE(bildschirm.texte().size(), 2U);
    EXPECT_EQ(bildschirm.texte()[1], phase.label);
    std::string zeile = " " + std::string(phase.label);
    zeile.resize(80, ' ');
    EXPECT_EQ(bildschirm.zeile(2), zeile);
  }
}

}  // namespace
