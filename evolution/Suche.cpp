#include "evolution/Suche.hpp"

#include "evolution/Anfangspopulation.hpp"
#include "evolution/Ausgabe.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Sortieren.hpp"

bool Suche(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf,
           Beobachter* beobachter) {
  Anfangspopulation_erstellen(Variablen, Grenzen, Ergebnisse, lauf);
  Fitness(Variablen, Ergebnisse, lauf);
  Sortieren(Variablen, Ergebnisse, lauf);
  if (beobachter != nullptr) {
    beobachter->generation(0, Variablen, Ergebnisse);
  }

  for (int n = 0; n < lauf.parameter.generationen; ++n) {
    if (lauf.halt.stop_requested()) {
      return false;
    }
    Kreuzen(Variablen, Ergebnisse, lauf);
    Mutation(Variablen, Grenzen, Ergebnisse, lauf);
    Fitness(Variablen, Ergebnisse, lauf);
    Sortieren(Variablen, Ergebnisse, lauf);
    Ausgabe(Variablen, Ergebnisse, lauf);
    if (beobachter != nullptr) {
      beobachter->generation(n + 1, Variablen, Ergebnisse);
    }
  }
  return true;
}
