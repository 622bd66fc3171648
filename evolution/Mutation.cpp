#include "evolution/Mutation.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// Gene gen of the genes, held as one word, takes the value; told to whoever
// follows the run where it changes anything. The genes stay in a register:
// written gene by gene into memory and read back as a whole, they would wait
// for every narrow store. The row itself is written once, after all the
// changes of a pass or of a row.
std::uint64_t Gen_setzen(std::uint64_t gene, std::int32_t zeile, std::int32_t gen, Gen wert, Lauf& lauf) {
  const std::uint64_t maske = Genmasken[1U << static_cast<unsigned>(gen)];
  // The value in every gene's place, whatever the byte order.
  const std::uint64_t ueberall = std::uint64_t{static_cast<std::uint16_t>(wert)} * 0x0001000100010001U;
  const std::uint64_t neu = (gene & ~maske) | (ueberall & maske);
  if (neu != gene && lauf.abstammung != nullptr) {
    lauf.abstammung->mutiert(static_cast<std::size_t>(zeile), gen, std::bit_cast<Individuum>(gene)[gen], wert);
  }
  return neu;
}

// The passes of one generation, drawing from zufall.
void Mutation_mit(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf,
                  Zufall& zufall) {
  const Parameter& p = lauf.parameter;
  if (p.mutationsschwelle > 0) {
    for (std::int32_t zeile = 0; zeile < p.individuen; ++zeile) {
      auto gene = std::bit_cast<std::uint64_t>(Variablen[zeile]);
      for (std::int32_t gen = 0; gen < Gene; ++gen) {
        if (Zufallszahl(zufall) >= p.mutationsschwelle) {
          continue;
        }
        const Gen wert = Wert_ziehen(zufall, Grenzen[gen]);
        if (zeile >= p.elite) {
          gene = Gen_setzen(gene, zeile, gen, wert, lauf);
        }
      }
      lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(zeile),
                                std::bit_cast<Individuum>(gene));
    }
    return;
  }
  for (std::int32_t n = 0; n < p.mutationen; ++n) {
    const std::int32_t welche = Index_ziehen(zufall, p.individuen);
    const bool verschont = welche < p.elite;
    auto gene = std::bit_cast<std::uint64_t>(Variablen[welche]);
    for (std::int16_t m = 0; m < 2; ++m) {
      const std::int32_t variable = Index_ziehen(zufall, Gene);
      const Gen wert = Wert_ziehen(zufall, Grenzen[variable]);
      if (!verschont) {
        gene = Gen_setzen(gene, welche, variable, wert, lauf);
      }
    }
    lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(welche), std::bit_cast<Individuum>(gene));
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
