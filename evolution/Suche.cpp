#include "evolution/Suche.hpp"

#include <cmath>

#include "evolution/Anfangspopulation.hpp"
#include "evolution/Ausgabe.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Sortieren.hpp"

namespace {

// Whether the rule ends the run after the generation just ranked.
bool Halt_erreicht(const Parameter& p, float bestes, int generation, int beste_generation) {
  switch (p.halt) {
    case Haltregel::Null:
      return bestes == 0.0F;
    case Haltregel::Stillstand:
      return generation - beste_generation >= p.stillstand;
    case Haltregel::Nie:
      break;
  }
  return false;
}

}  // namespace

std::optional<int> Suche(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf,
                         Beobachter* beobachter) {
  Anfangspopulation_erstellen(Variablen, Grenzen, Ergebnisse, lauf);
  Fitness(Variablen, Ergebnisse, lauf);
  Sortieren(Variablen, Ergebnisse, lauf);
  if (beobachter != nullptr) {
    beobachter->generation(0, Variablen, Ergebnisse);
  }
  // The smallest |result| of the leading row so far, and the first
  // generation that had it.
  float bester_betrag = std::fabs(Ergebnisse[0]);
  int beste_generation = 0;
  int generation = 0;
  while (generation < lauf.parameter.generationen &&
         !Halt_erreicht(lauf.parameter, Ergebnisse[0], generation, beste_generation)) {
    if (lauf.halt.stop_requested()) {
      return std::nullopt;
    }
    Kreuzen(Variablen, Ergebnisse, lauf);
    Mutation(Variablen, Grenzen, Ergebnisse, lauf);
    Fitness(Variablen, Ergebnisse, lauf);
    Sortieren(Variablen, Ergebnisse, lauf);
    Ausgabe(Variablen, Ergebnisse, lauf);
    ++generation;
    if (std::fabs(Ergebnisse[0]) < bester_betrag) {
      bester_betrag = std::fabs(Ergebnisse[0]);
      beste_generation = generation;
    }
    if (beobachter != nullptr) {
      beobachter->generation(generation, Variablen, Ergebnisse);
    }
  }
  // A run of no generation after the first shows the first one's best.
  if (generation == 0) {
    Ausgabe(Variablen, Ergebnisse, lauf);
  }
  if (beobachter != nullptr) {
    beobachter->beendet(generation);
  }
  return generation;
}
