/*
 * Starts the run's population: announces the phase, has the ranking fill every row with genes
 * drawn one by one within their bounds, then tells any ancestry follower.
 */
#include "evolution/Anfangspopulation.hpp"

#include <cstddef>
#include <cstdint>

void Anfangspopulation_erstellen(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse,
                                 Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Anfangspopulation_erstellen);
  lauf.rang.alle_neu(Variablen, Ergebnisse, [&](std::size_t /*zeile*/) {
    Individuum gene{};
    for (std::int16_t m = 0; m < Gene; ++m) {
      gene[m] = Wert_ziehen(lauf.zufall, Grenzen[m]);
    }
    return gene;
  });
  if (lauf.abstammung != nullptr) {
    lauf.abstammung->erste_generation(Variablen);
  }
}
