#include "programm/Einzellauf.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "aufzeichnung/Eigene_ausgabe.hpp"
#include "aufzeichnung/Parametertafel.hpp"
#include "aufzeichnung/Verlaufsdatei.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Bildschirmanzeige.hpp"
#include "console/Systemkonsole.hpp"
#include "evolution/Lauf.hpp"
#include "plattform/Fehler.hpp"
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

// The CSV of a run goes anywhere but where the run's screen or transcript
// goes: mixed into it, it would be of use neither on the screen nor as CSV.
void Nicht_in_die_ausgabe(const std::string& name) {
  const std::optional<int> fd = Eigener_deskriptor(name);
  struct stat ziel {};
  struct stat ausgabe {};
  if (fd && (*fd == STDOUT_FILENO || (::fstat(*fd, &ziel) == 0 && ::fstat(STDOUT_FILENO, &ausgabe) == 0 &&
                                      ziel.st_dev == ausgabe.st_dev && ziel.st_ino == ausgabe.st_ino))) {
    throw Aufruffehler("--csv=" + Sichtbar(name) +
                       " is standard output, where the run itself is shown; name a file for the CSV");
  }
}

}  // namespace

std::uint16_t Programmlauf(Konsole& konsole, const Saat& saat, const Parameter& parameter, Beobachter* beobachter,
                           int verzoegerung_ms) {
  // The store lives here for exactly the run, sized once; every phase
  // borrows it and keeps nothing.
  Variablenfeld Variablen = Variablen_anlegen(parameter);
  const Grenzenfeld Grenzen = Grenzwerte;
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(parameter);
  Bildschirmanzeige anzeige(konsole, verzoegerung_ms);
  Lauf lauf = Lauf_anlegen(parameter, anzeige);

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
  const Parameter standard;
  std::string befehl = Shellwort(programm) + " --seed=" + std::to_string(saat);
  for (const Parameterangabe& angabe : Parametertafel()) {
    const std::string wert = Wert_schreiben(angabe, parameter);
    if (wert != Wert_schreiben(angabe, standard)) {
      befehl += " --" + std::string(angabe.name) + (angabe.schalter != nullptr ? "" : "=" + wert);
    }
  }
  return befehl;
}

void Einzellauf(std::string_view programm, const Optionen& optionen) {
  std::optional<Zieldatei> csv;
  if (optionen.csv) {
    Nicht_in_die_ausgabe(*optionen.csv);
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  Systemkonsole system;
  std::optional<Verlaufsdatei> verlauf;
  if (csv) {
    // A file that is standard error gets its lines in order with the rest.
    verlauf.emplace(*csv, optionen.parameter, [&system] { system.senden(); });
  }
  const std::uint16_t saat =
      Programmlauf(system.konsole(), Saat{.uhr = std::time, .gewaehlt = optionen.saat}, optionen.parameter,
                   verlauf ? &*verlauf : nullptr, optionen.verzoegerung_ms.value_or(0));
  // A run seeded from the clock can only be repeated by one who knows its seed.
  const std::string wiederholen = "repeat this run: " + Wiederholung(programm, saat, optionen.parameter);
  if (!system.abschliessen(wiederholen)) {
    const std::string zeile = wiederholen + "\n";
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, zeile.data(), zeile.size());
  }
}
