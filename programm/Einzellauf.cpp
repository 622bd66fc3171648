#include "programm/Einzellauf.hpp"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "aufzeichnung/Parametertafel.hpp"
#include "aufzeichnung/Stammbaumdateien.hpp"
#include "aufzeichnung/Verlaufsdatei.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Bildschirmanzeige.hpp"
#include "console/Systemkonsole.hpp"
#include "evolution/Lauf.hpp"
#include "plattform/Text.hpp"

namespace {

// A word the shell takes as it stands, or else in single quotes.
std::string Shellwort(std::string_view wort) {
  const bool schlicht = !wort.empty() && std::all_of(wort.begin(), wort.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/' || c == '+' || c == ',' || c == ':' || c == '=' || c == '@';
  });
  if (schlicht) {
    return std::string(wort);
  }
  std::string gequotet = "'";
  for (const char c : Sichtbar(wort)) {
    gequotet += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return gequotet + "'";
}

}  // namespace

std::uint16_t Programmlauf(Konsole& konsole, const Saat& saat, const Parameter& parameter, Beobachter* beobachter,
                           int verzoegerung_ms, Abstammung* abstammung) {
  // The store lives here for exactly the run, sized once; every phase
  // borrows it and keeps nothing.
  Variablenfeld Variablen = Variablen_anlegen(parameter);
  const Grenzenfeld Grenzen = Grenzwerte;
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(parameter);
  Bildschirmanzeige anzeige(konsole, verzoegerung_ms);
  Lauf lauf = Lauf_anlegen(parameter, anzeige);
  lauf.abstammung = abstammung;

  konsole.loeschen();
  // Only the low 16 bits of the second count, so runs 65536 seconds apart
  // are the same run.
  const std::uint16_t gewaehlt = saat.gewaehlt ? *saat.gewaehlt : static_cast<std::uint16_t>(saat.uhr(nullptr));
  Zufall_setzen(lauf.zufall, gewaehlt);
  if (beobachter != nullptr) {
    beobachter->gesaet(gewaehlt);
  }

  Suche(Variablen, Grenzen, Ergebnisse, lauf, beobachter);

  konsole.bewegen(36, 23);
  Schreiben(konsole, "!TASTE!");
  konsole.taste_abwarten();
  return gewaehlt;
}

std::string Wiederholung(std::string_view programm, std::uint16_t saat, const Parameter& parameter) {
  std::string befehl = Shellwort(programm) + " --seed=" + std::to_string(saat);
  for (const Parameterangabe& angabe : Parametertafel()) {
    if (const std::string option = Als_option(angabe, parameter); !option.empty()) {
      befehl += " " + option;
    }
  }
  return befehl;
}

void Einzellauf(std::string_view programm, const Optionen& optionen) {
  std::optional<Zieldatei> csv;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  std::optional<Zieldatei> population_csv;
  std::optional<Zieldatei> abstammung;
  if (optionen.population_csv) {
    population_csv.emplace(Zieldatei::anlegen(*optionen.population_csv));
  }
  if (optionen.abstammung) {
    abstammung.emplace(Zieldatei::anlegen(*optionen.abstammung));
  }
  Systemkonsole system;
  Beobachterkette beobachter;
  std::optional<Verlaufsdatei> verlauf;
  if (csv) {
    // A file that is the program's own output gets its lines in order with
    // the screen's.
    verlauf.emplace(*csv, optionen.parameter, [&system] { system.senden(); });
    beobachter.hinzufuegen(*verlauf);
  }
  // The family tree only where a file of it is asked for: it follows every
  // birth and every ranking.
  std::optional<Stammbaum> stammbaum;
  std::optional<Populationsdatei> population;
  std::optional<Ahnendatei> ahnen;
  if (population_csv || abstammung) {
    stammbaum.emplace(optionen.parameter);
  }
  if (population_csv) {
    population.emplace(*population_csv, *stammbaum, optionen.parameter, [&system] { system.senden(); });
    beobachter.hinzufuegen(*population);
  }
  if (abstammung) {
    ahnen.emplace(*abstammung, *stammbaum, optionen.parameter, [&system] { system.senden(); });
    beobachter.hinzufuegen(*ahnen);
  }
  const std::uint16_t saat = Programmlauf(system.konsole(), Saat{.uhr = std::time, .gewaehlt = optionen.saat},
                                          optionen.parameter, beobachter.als_beobachter(),
                                          optionen.verzoegerung_ms.value_or(0), stammbaum ? &*stammbaum : nullptr);
  // A run seeded from the clock can only be repeated by one who knows its seed.
  const std::string wiederholen = "repeat this run: " + Wiederholung(programm, saat, optionen.parameter);
  if (!system.abschliessen(wiederholen)) {
    const std::string zeile = wiederholen + "\n";
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, zeile.data(), zeile.size());
  }
}
