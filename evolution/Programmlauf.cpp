#include "evolution/Programmlauf.hpp"

#include <cstdint>

#include "console/Ausgabe.hpp"
#include "console/Konsole.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Population.hpp"
#include "evolution/Sortieren.hpp"
#include "evolution/Zufall.hpp"

void Programmlauf(Uhr uhr) {
  // The store lives here, on the stack, for exactly the run; every phase
  // borrows it and keeps nothing.
  Variablenfeld Variablen{};
  Grenzenfeld Grenzen = Grenzwerte;
  Ergebnisfeld Ergebnisse{};

  Bildschirm_loeschen();
  // Only the low 16 bits of the second count seed the source, so runs 65536
  // seconds apart are the same run.
  Zufall_setzen(static_cast<std::uint16_t>(uhr(nullptr)));

  Anfangspopulation_erstellen(Variablen, Grenzen);
  Fitness(Variablen, Ergebnisse);
  Sortieren(Variablen, Ergebnisse);

  for (std::int16_t n = 0; n < Generationen; ++n) {
    Kreuzen(Variablen);
    Mutation(Variablen, Grenzen);
    Fitness(Variablen, Ergebnisse);
    Sortieren(Variablen, Ergebnisse);
    Ausgabe(Variablen, Ergebnisse);
  }

  Cursor_setzen(36, 23);
  Schreiben("!TASTE!");
  Taste_abwarten();
}
