#include "evolution/Kreuzen.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "console/Statuszeile.hpp"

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
// The whole child is made at once, without a branch on the random cut.
void Kind_erzeugen(Variablenfeld& Variablen, std::int16_t kind, std::int16_t n, Zufall& zufall) {
  const std::int16_t Teilung = Index_ziehen(zufall, Gene);
  const std::uint64_t kopf = Kopfmasken[Teilung];
  const auto erster = std::bit_cast<std::uint64_t>(Variablen[n]);
  const auto zweiter = std::bit_cast<std::uint64_t>(Variablen[n + 1]);
  Variablen[kind] = std::bit_cast<Individuum>((erster & kopf) | (zweiter & ~kopf));
}

}  // namespace

void Kreuzen(Variablenfeld& Variablen, Lauf& lauf) {
  Status_schreiben(lauf.konsole, "Kreuzen                         ");
  for (std::int16_t n = 0; n < 25; n = static_cast<std::int16_t>(n + 2)) {
    Kind_erzeugen(Variablen, static_cast<std::int16_t>(Individuen - 1 - n), n, lauf.zufall);
    Kind_erzeugen(Variablen, static_cast<std::int16_t>(Individuen - 2 - n), n, lauf.zufall);
  }
}
