#include "evolution/Mutation.hpp"

#include <cstddef>
#include <cstdint>

void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Mutation);
  for (std::int32_t n = 0; n < lauf.parameter.mutationen; ++n) {
    const std::int32_t welche = Index_ziehen(lauf.zufall, lauf.parameter.individuen);
    Individuum gene = Variablen[welche];
    for (std::int16_t m = 0; m < 2; ++m) {
      const std::int32_t variable = Index_ziehen(lauf.zufall, Gene);
      gene[variable] = Wert_ziehen(lauf.zufall, Grenzen[variable]);
    }
    // Both new values at once: a row whose second value undoes its first
    // stays as it was.
    if (welche != 0 || !lauf.parameter.besten_behalten) {
      lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(welche), gene);
    }
  }
}
