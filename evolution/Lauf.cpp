/*
 * Builds one run's state and its store from the settings. Lauf_anlegen sizes the crossover
 * workspace to the generation's children, and Variablen_anlegen and Ergebnisse_anlegen make rows
 * that start with slack equal to their count, so the ranking can move its window.
 */
#include "evolution/Lauf.hpp"

#include <cstddef>
#include <utility>

Lauf Lauf_anlegen(const Parameter& parameter, Anzeige& anzeige, std::stop_token halt, Rangweg weg) {
  // Two children per pair: the default 13 pairs give 26 children, 26 results and 52 parent slots.
  const std::size_t kinder = 2 * static_cast<std::size_t>(parameter.paare);
  // Only the roulette keeps running sums, one per row; any other selection gets an empty vector.
  const auto gewichte = static_cast<std::size_t>(parameter.auswahl == Auswahl::Roulette ? parameter.individuen : 0);
  return {.parameter = parameter,
          .zufall = {},
          .anzeige = anzeige,
          .halt = std::move(halt),
          .rang = Rangordnung(static_cast<std::size_t>(parameter.individuen), weg),
          .kreuzung = {.kinder = Variablenfeld(kinder),
                       .ergebnisse = Ergebnisfeld(kinder),
                       .eltern = std::vector<std::uint32_t>(2 * kinder),
                       .wie = std::vector<Kreuzung>(kinder),
                       .gewichte = std::vector<double>(gewichte)},
          .abstammung = nullptr};
}

// As much slack as rows: the ranking's window then drifts for many
// generations before it starts again in the middle.
Variablenfeld Variablen_anlegen(const Parameter& parameter) {
  const auto zeilen = static_cast<std::size_t>(parameter.individuen);
  return Variablenfeld(zeilen, Individuum{}, zeilen);
}

Ergebnisfeld Ergebnisse_anlegen(const Parameter& parameter) {
  const auto zeilen = static_cast<std::size_t>(parameter.individuen);
  // Every result starts as Unbewertet, so each row counts as still to be computed.
  return Ergebnisfeld(zeilen, Unbewertet, zeilen);
}
