/*
 * Maps each phase to its fixed, blank-padded label, and writes a label at column 2 of row 2
 * through Schreiben_formatiert with no further arguments.
 */
#include "console/Statuszeile.hpp"

#include "console/Konsole.hpp"

std::string_view Statuslabel(Phase phase) {
  switch (phase) {
    case Phase::Anfangspopulation_erstellen:
      return "Anfangspopulation erstellen            ";
    case Phase::Fitness:
      return "Fitness berechnen                  ";
    case Phase::Sortieren:
      return "Sortieren                         ";
    case Phase::Kreuzen:
      return "Kreuzen                         ";
    case Phase::Mutation:
      return "Mutation                        ";
    case Phase::Ausgabe:
      // Ausgabe falls out of the switch, so the return below also covers any value the cases do
      // not list.
      break;
  }
  return "Ausgabe                       ";
}

void Status_schreiben(Konsole& konsole, std::string_view label) {
  konsole.bewegen(2, 2);
  Schreiben_formatiert(konsole, label, {});
}
