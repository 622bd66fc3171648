#include "evolution/Lauf.hpp"

#include <cstddef>
#include <utility>

Lauf Lauf_anlegen(const Parameter& parameter, Anzeige& anzeige, std::stop_token halt) {
  return {.parameter = parameter,
          .zufall = {},
          .anzeige = anzeige,
          .halt = std::move(halt),
          .rang = Rangordnung(static_cast<std::size_t>(parameter.individuen))};
}

// Named rather than returned as a temporary: braces here would make a vector
// of one element.
Variablenfeld Variablen_anlegen(const Parameter& parameter) {
  Variablenfeld Variablen(static_cast<std::size_t>(parameter.individuen));
  return Variablen;
}

Ergebnisfeld Ergebnisse_anlegen(const Parameter& parameter) {
  Ergebnisfeld Ergebnisse(static_cast<std::size_t>(parameter.individuen), Unbewertet);
  return Ergebnisse;
}
