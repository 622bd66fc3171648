#include "programm/Programmlauf.hpp"

#include "console/Bildschirmanzeige.hpp"
#include "evolution/Lauf.hpp"

std::uint16_t Programmlauf(Konsole& konsole, const Saat& saat, const Parameter& parameter, Beobachter* beobachter) {
  // The store lives here for exactly the run, sized once; every phase
  // borrows it and keeps nothing.
  Variablenfeld Variablen = Variablen_anlegen(parameter);
  const Grenzenfeld Grenzen = Grenzwerte;
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(parameter);
  Bildschirmanzeige anzeige(konsole);
  Lauf lauf = Lauf_anlegen(parameter, anzeige);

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
  return gewaehlt;
}

std::string Wiederholung(std::uint16_t saat, const Parameter& parameter) {
  const Parameter standard;
  std::string befehl = "gensuche --seed=" + std::to_string(saat);
  const auto anhaengen = [&befehl](const char* option, int wert, int vorgabe) {
    if (wert != vorgabe) {
      befehl += std::string(" ") + option + "=" + std::to_string(wert);
    }
  };
  anhaengen("--population", parameter.individuen, standard.individuen);
  anhaengen("--generations", parameter.generationen, standard.generationen);
  anhaengen("--pairs", parameter.paare, standard.paare);
  anhaengen("--mutations", parameter.mutationen, standard.mutationen);
  if (parameter.besten_behalten) {
    befehl += " --keep-best";
  }
  return befehl;
}
