#include "evolution/Mutation.hpp"

#include <cstddef>
#include <cstdint>

namespace {

// Gene gen of the genes takes the value; told to whoever follows the run
// where it changes anything. The row itself is written once, after all the
// changes of a pass or of a row.
void Gen_setzen(Individuum& gene, std::int32_t zeile, std::int32_t gen, Gen wert, Lauf& lauf) {
  if (gene[gen] != wert && lauf.abstammung != nullptr) {
    lauf.abstammung->mutiert(static_cast<std::size_t>(zeile), gen, gene[gen], wert);
  }
  gene[gen] = wert;
}

// The passes of one generation, drawing from zufall.
void Mutation_mit(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf,
                  Zufall& zufall) {
  const Parameter& p = lauf.parameter;
  if (p.mutationsschwelle > 0) {
    for (std::int32_t zeile = 0; zeile < p.individuen; ++zeile) {
      Individuum gene = Variablen[zeile];
      for (std::int32_t gen = 0; gen < Gene; ++gen) {
        if (Zufallszahl(zufall) >= p.mutationsschwelle) {
          continue;
        }
        const Gen wert = Wert_ziehen(zufall, Grenzen[gen]);
        if (zeile >= p.elite) {
          Gen_setzen(gene, zeile, gen, wert, lauf);
        }
      }
      lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(zeile), gene);
    }
    return;
  }
  for (std::int32_t n = 0; n < p.mutationen; ++n) {
    const std::int32_t welche = Index_ziehen(zufall, p.individuen);
    const bool verschont = welche < p.elite;
    Individuum gene = Variablen[welche];
    for (std::int16_t m = 0; m < 2; ++m) {
      const std::int32_t variable = Index_ziehen(zufall, Gene);
      const Gen wert = Wert_ziehen(zufall, Grenzen[variable]);
      if (!verschont) {
        Gen_setzen(gene, welche, variable, wert, lauf);
      }
    }
    lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(welche), gene);
  }
}

}  // namespace

void Mutation(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Mutation);
  // A copy of the source that no write to the store can touch, so that the
  // chain of draws stays in a register instead of passing through memory
  // at every row written.
  Zufall zufall = lauf.zufall;
  Mutation_mit(Variablen, Grenzen, Ergebnisse, lauf, zufall);
  lauf.zufall = zufall;
}
