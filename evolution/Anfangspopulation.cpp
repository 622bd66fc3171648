#include "evolution/Anfangspopulation.hpp"

#include <algorithm>
#include <cstdint>

void Anfangspopulation_erstellen(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse,
                                 Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Anfangspopulation_erstellen);
  for (Individuum& zeile : Variablen) {
    for (std::int16_t m = 0; m < Gene; ++m) {
      zeile[m] = Wert_ziehen(lauf.zufall, Grenzen[m]);
    }
  }
  std::fill(Ergebnisse.begin(), Ergebnisse.end(), Unbewertet);
  Alle_zeilen_neu(lauf.rang);
}
