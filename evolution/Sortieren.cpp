/*
 * Announces the sorting phase, ranks through lauf.rang, then passes that finished ranking to
 * lauf.abstammung when one is set.
 */
#include "evolution/Sortieren.hpp"

void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Sortieren);
  lauf.rang.ordnen(Variablen, Ergebnisse);
  if (lauf.abstammung != nullptr) {
    lauf.abstammung->geordnet(lauf.rang);
  }
}
