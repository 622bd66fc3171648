#include "evolution/Lauf.hpp"

#include <cstddef>
#include <utility>

#include "evolution/Sortieren.hpp"

Lauf Lauf_anlegen(const Parameter& parameter, Anzeige& anzeige, std::stop_token halt) {
  return {.parameter = parameter,
          .zufall = {},
          .anzeige = anzeige,
          .halt = std::move(halt),
          .rang = Rangplatz_anlegen(parameter.individuen)};
}

Variablenfeld Variablen_anlegen(const Parameter& parameter) {
  return Variablenfeld(static_cast<std::size_t>(parameter.individuen));
}

Ergebnisfeld Ergebnisse_anlegen(const Parameter& parameter) {
  // Not returned as a braced list, which would be a store of two results.
  Ergebnisfeld ergebnisse(static_cast<std::size_t>(parameter.individuen), Unbewertet);
  return ergebnisse;
}
