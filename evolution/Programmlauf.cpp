#include "evolution/Programmlauf.hpp"

#include <cstdint>

#include "console/Ausgabe.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Sortieren.hpp"

void Suche(Variablenfeld& Variablen, const Grenzenfeld& Grenzen, Ergebnisfeld& Ergebnisse, Lauf& lauf,
           Beobachter* beobachter) {
  Anfangspopulation_erstellen(Variablen, Grenzen, lauf);
  Fitness(Variablen, Ergebnisse, lauf);
  Sortieren(Variablen, Ergebnisse, lauf);
  if (beobachter != nullptr) {
    beobachter->generation(0, Variablen, Ergebnisse);
  }

  for (std::int16_t n = 0; n < Generationen; ++n) {
    Kreuzen(Variablen, lauf);
    Mutation(Variablen, Grenzen, lauf);
    Fitness(Variablen, Ergebnisse, lauf);
    Sortieren(Variablen, Ergebnisse, lauf);
    Ausgabe(Variablen, Ergebnisse, lauf);
    if (beobachter != nullptr) {
      beobachter->generation(n + 1, Variablen, Ergebnisse);
    }
  }
}

void Programmlauf(Konsole& konsole, const Saat& saat, Beobachter* beobachter) {
  // The store lives here, on the stack, for exactly the run; every phase
  // borrows it and keeps nothing.
  Variablenfeld Variablen{};
  Grenzenfeld Grenzen = Grenzwerte;
  Ergebnisfeld Ergebnisse{};
  Lauf lauf{.zufall = {}, .konsole = konsole};

  Bildschirm_loeschen(konsole);
  // Only the low 16 bits of the second count, so runs 65536 seconds apart
  // are the same run.
  const std::uint16_t gewaehlt = saat.gewaehlt ? *saat.gewaehlt : static_cast<std::uint16_t>(saat.uhr(nullptr));
  Zufall_setzen(lauf.zufall, gewaehlt);
  if (beobachter != nullptr) {
    beobachter->gesaet(gewaehlt);
  }

  Suche(Variablen, Grenzen, Ergebnisse, lauf, beobachter);

  Cursor_setzen(konsole, 36, 23);
  Schreiben(konsole, "!TASTE!");
  Taste_abwarten(konsole);
}
