/*
 * Announces the phase, then shows row 0 and its result.
 */
#include "evolution/Ausgabe.hpp"

void Ausgabe(const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Ausgabe);
  lauf.anzeige.bester_zeigen(Variablen[0], Ergebnisse[0]);
}
