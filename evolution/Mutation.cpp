#include "evolution/Mutation.hpp"

#include <cstddef>
#include <cstdint>

void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Mutation);
  for (std::int32_t n = 0; n < lauf.parameter.mutationen; ++n) {
    const std::int32_t welche = Index_ziehen(lauf.zufall, lauf.parameter.individuen);
    const bool verschont = welche == 0 && lauf.parameter.besten_behalten;
    for (std::int16_t m = 0; m < 2; ++m) {
      const std::int32_t variable = Index_ziehen(lauf.zufall, Gene);
      const Gen wert = Wert_ziehen(lauf.zufall, Grenzen[variable]);
      if (!verschont) {
        Individuum gene = Variablen[welche];
        gene[variable] = wert;
        lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(welche), gene);
      }
    }
  }
}
