#include "evolution/Mutation.hpp"

#include <cstddef>
#include <cstdint>

namespace {

// Gene gen of the row takes the value; told to whoever follows the run where
// it changes anything.
void Gen_setzen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf, std::int32_t zeile, std::int32_t gen,
                Gen wert) {
  const Gen alt = Variablen[zeile][gen];
  if (alt == wert) {
    return;
  }
  if (lauf.abstammung != nullptr) {
    lauf.abstammung->mutiert(static_cast<std::size_t>(zeile), gen, alt, wert);
  }
  Individuum gene = Variablen[zeile];
  gene[gen] = wert;
  lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(zeile), gene);
}

}  // namespace

void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Mutation);
  const Parameter& p = lauf.parameter;
  if (p.mutationsschwelle > 0) {
    for (std::int32_t zeile = 0; zeile < p.individuen; ++zeile) {
      for (std::int32_t gen = 0; gen < Gene; ++gen) {
        if (Zufallszahl(lauf.zufall) >= p.mutationsschwelle) {
          continue;
        }
        const Gen wert = Wert_ziehen(lauf.zufall, Grenzen[gen]);
        if (zeile >= p.elite) {
          Gen_setzen(Variablen, Ergebnisse, lauf, zeile, gen, wert);
        }
      }
    }
    return;
  }
  for (std::int32_t n = 0; n < p.mutationen; ++n) {
    const std::int32_t welche = Index_ziehen(lauf.zufall, p.individuen);
    const bool verschont = welche < p.elite;
    for (std::int16_t m = 0; m < 2; ++m) {
      const std::int32_t variable = Index_ziehen(lauf.zufall, Gene);
      const Gen wert = Wert_ziehen(lauf.zufall, Grenzen[variable]);
      if (!verschont) {
        Gen_setzen(Variablen, Ergebnisse, lauf, welche, variable, wert);
      }
    }
  }
}
