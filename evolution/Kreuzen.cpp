#include "evolution/Kreuzen.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// For each cut point, the bits of an individual that hold genes 0 to
// Teilung - 1, as one 64-bit word. Made from an individual, so the word has
// the genes wherever the machine's byte order puts them.
constexpr std::array<std::uint64_t, Gene> Kopfmasken = [] {
  std::array<std::uint64_t, Gene> masken{};
  for (std::size_t Teilung = 0; Teilung < masken.size(); ++Teilung) {
    Individuum kopf{};
    for (std::size_t k = 0; k < Teilung; ++k) {
      kopf[k] = -1;
    }
    masken[Teilung] = std::bit_cast<std::uint64_t>(kopf);
  }
  return masken;
}();

// The child takes genes 0 to Teilung - 1 from the first parent and the rest
// from the second. A cut point is never 4, so x3 always comes from the second.
// The whole child is made at once, without a branch on the random cut. A
// child equal to the individual it replaces changes nothing; one equal to a
// parent, as most are once the population has settled, takes the parent's
// result, so Fitness computes only the children that are new.
void Kind_erzeugen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, std::int32_t kind, std::int32_t n, Lauf& lauf) {
  const std::int32_t Teilung = Index_ziehen(lauf.zufall, Gene);
  const std::uint64_t kopf = Kopfmasken[static_cast<std::size_t>(Teilung)];
  const auto erster = std::bit_cast<std::uint64_t>(Variablen[n]);
  const auto zweiter = std::bit_cast<std::uint64_t>(Variablen[n + 1]);
  const std::uint64_t neu = (erster & kopf) | (zweiter & ~kopf);
  const float ergebnis = neu == erster ? Ergebnisse[n] : neu == zweiter ? Ergebnisse[n + 1] : Unbewertet;
  lauf.rang.zeile_schreiben(Variablen, Ergebnisse, static_cast<std::size_t>(kind), std::bit_cast<Individuum>(neu),
                            ergebnis);
}

}  // namespace

void Kreuzen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Kreuzen);
  const std::int32_t letzte = lauf.parameter.individuen - 1;
  for (std::int32_t n = 0; n < 2 * lauf.parameter.paare; n += 2) {
    Kind_erzeugen(Variablen, Ergebnisse, letzte - n, n, lauf);
    Kind_erzeugen(Variablen, Ergebnisse, letzte - 1 - n, n, lauf);
  }
}
