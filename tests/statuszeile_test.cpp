#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "Statuslabels.hpp"
#include "Testkonsole.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Ausgabe.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Sortieren.hpp"

namespace {

using Statuszeile = MitBildschirm;

// Every phase announces itself first, at column 2 of row 2, with its label
// and the blanks that cover a longer label before it.
TEST_F(Statuszeile, JedePhaseMeldetSichZuerst) {
  struct Fall {
    const char* name;
    std::function<void()> aufrufen;
    std::string_view label;
  };
  const std::array faelle{
      Fall{"Anfangspopulation_erstellen", [&] { Anfangspopulation_erstellen(Variablen, Grenzwerte, Ergebnisse, lauf); },
           statuslabel::Anfangspopulation},
      Fall{"Fitness", [&] { Fitness(Variablen, Ergebnisse, lauf); }, statuslabel::Fitness},
      Fall{"Sortieren", [&] { Sortieren(Variablen, Ergebnisse, lauf); }, statuslabel::Sortieren},
      Fall{"Kreuzen", [&] { Kreuzen(Variablen, Ergebnisse, lauf); }, statuslabel::Kreuzen},
      Fall{"Mutation", [&] { Mutation(Variablen, Grenzwerte, Ergebnisse, lauf); }, statuslabel::Mutation},
      Fall{"Ausgabe", [&] { Ausgabe(Variablen, Ergebnisse, lauf); }, statuslabel::Ausgabe},
  };
  std::fill(Variablen.begin(), Variablen.end(), Individuum{1, 1, 1, 1});
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // Row 2 starts out with the longest label, so a short one must cover it.
    bildschirm.loeschen();
    bildschirm.bewegen(2, 2);
    bildschirm.schreiben(statuslabel::Anfangspopulation);
    const std::size_t vorher = bildschirm.texte().size();
    fall.aufrufen();
    ASSERT_GT(bildschirm.texte().size(), vorher);
    EXPECT_EQ(bildschirm.texte()[vorher], fall.label);
    std::string zeile = " " + std::string(fall.label);
    zeile.resize(80, ' ');
    EXPECT_EQ(bildschirm.zeile(2), zeile);
  }
}

}  // namespace
