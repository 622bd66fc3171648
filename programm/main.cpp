// gensuche: the program's entry. Reads the command line and runs what it
// asks for: one run on the screen, a census of every seed, a sweep of
// censuses, or the summary of census files.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aufzeichnung/Konvergenz.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "console/Systemkonsole.hpp"
#include "plattform/Signale.hpp"
#include "programm/Begleiter.hpp"
#include "programm/Fehler.hpp"
#include "programm/Kommandozeile.hpp"
#include "programm/Programmlauf.hpp"
#include "programm/Zensuslauf.hpp"
#include "programm/Zusammenfassen.hpp"

namespace {

constexpr int Status_aufruf = 2;

// One line on standard error. Nothing more can be done if standard error is
// gone; the status still tells.
void Melden(const std::string& text) {
  const std::string zeile = "gensuche: " + text + "\n";
  [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, zeile.data(), zeile.size());
}

void Ausgeben(std::string_view text) {
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(text);
  aus.senden();
}

// A file to be written, opened before anything runs, so that a bad name
// costs no run.
std::optional<Zieldatei> Datei_anlegen(const std::optional<std::string>& name) {
  if (!name) {
    return std::nullopt;
  }
  std::string fehler;
  std::optional<Zieldatei> datei = Zieldatei::anlegen(*name, fehler);
  if (!datei) {
    throw Programmfehler("cannot create " + Sichtbar(*name) + ": " + fehler);
  }
  return datei;
}

void Datei_vollenden(Zieldatei& datei, std::string_view text) {
  std::string fehler;
  if (!datei.schreiben(text, fehler) || !datei.abschliessen(fehler)) {
    throw Programmfehler("cannot write " + Sichtbar(datei.name()) + ": " + fehler);
  }
}

void Einzellauf(const Optionen& optionen) {
  std::optional<Zieldatei> csv = Datei_anlegen(optionen.csv);
  Systemkonsole system;
  Begleiter begleiter(system.konsole(), optionen.parameter, optionen.verzoegerung_ms.value_or(0), csv,
                      [&system] { system.senden(); });
  const std::uint16_t saat =
      Programmlauf(system.konsole(), Saat{.uhr = std::time, .gewaehlt = optionen.saat}, optionen.parameter, &begleiter);
  // A run seeded from the clock can only be repeated by one who knows its seed.
  const std::string wiederholen = "repeat this run: " + Wiederholung(saat, optionen.parameter);
  if (!system.abschliessen(wiederholen)) {
    const std::string zeile = wiederholen + "\n";
    [[maybe_unused]] const ssize_t ignoriert = ::write(STDERR_FILENO, zeile.data(), zeile.size());
  }
}

Saatbereich Saaten_von(const Optionen& optionen) { return optionen.saaten.value_or(Saatbereich{}); }

void Alle_saaten(const Optionen& optionen) {
  std::optional<Zieldatei> csv = Datei_anlegen(optionen.csv);
  std::optional<Zieldatei> je_generation = Datei_anlegen(optionen.je_generation);
  const Saatbereich saaten = Saaten_von(optionen);
  const int threads = optionen.jobs.value_or(Prozessoren());
  // Only where the convergence is asked for: it costs a look at every
  // generation of every run.
  std::vector<std::unique_ptr<Konvergenzsammler>> sammler;
  std::vector<Beobachter*> beobachter;
  std::vector<const Konvergenzsammler*> gesammelt;
  for (int t = 0; je_generation && t < threads; ++t) {
    sammler.push_back(std::make_unique<Konvergenzsammler>(optionen.parameter));
    beobachter.push_back(sammler.back().get());
    gesammelt.push_back(sammler.back().get());
  }
  const std::vector<Endstand> endstaende = Zensus_durchfuehren(optionen.parameter, saaten, threads, beobachter);
  if (csv) {
    Datei_vollenden(*csv, Zensus_csv(endstaende, saaten, optionen.parameter));
  }
  if (je_generation) {
    Datei_vollenden(*je_generation,
                    Konvergenz_csv(Konvergenz(gesammelt, saaten.anzahl()), saaten.anzahl(), optionen.parameter));
  }
  Ausgeben(Zensus_zusammenfassung(endstaende, saaten, optionen.parameter));
}

void Durchlaufen(const Optionen& optionen) {
  std::optional<Zieldatei> csv = Datei_anlegen(optionen.csv);
  const Durchlauf& durchlauf = *optionen.durchlauf;
  const Saatbereich saaten = Saaten_von(optionen);
  Ausgabekanal aus(STDOUT_FILENO);
  const std::string werte = std::to_string(durchlauf.von) + " to " + std::to_string(durchlauf.bis) +
                            (durchlauf.schritt > 1 ? " in steps of " + std::to_string(durchlauf.schritt) : "");
  aus.anhaengen(Durchlauf_tabellenkopf(Groessenname(durchlauf.groesse), werte, saaten, optionen.parameter));
  aus.senden();
  std::string zeilen = Durchlauf_kopf();
  for (long long wert = durchlauf.von; wert <= durchlauf.bis; wert += durchlauf.schritt) {
    const Parameter parameter = Mit_wert(optionen.parameter, durchlauf.groesse, static_cast<int>(wert));
    const Zensuszahlen zahlen =
        Zensus_zaehlen(Zensus_durchfuehren(parameter, saaten, optionen.jobs.value_or(Prozessoren())));
    aus.anhaengen(Durchlauf_tabellenzeile(static_cast<int>(wert), zahlen));
    aus.senden();
    zeilen += Durchlauf_zeile(parameter, zahlen);
  }
  if (csv) {
    Datei_vollenden(*csv, zeilen);
  }
}

int Ausfuehren(const Befehl& befehl) {
  switch (befehl.aufgabe) {
    case Aufgabe::Hilfe:
      Ausgeben(Hilfetext());
      break;
    case Aufgabe::Version:
      Ausgeben(Versionstext());
      break;
    case Aufgabe::Fehler:
      Melden(befehl.fehler + "; try 'gensuche --help'");
      return Status_aufruf;
    case Aufgabe::Suchen:
      Einzellauf(befehl.optionen);
      break;
    case Aufgabe::Zensus:
      Alle_saaten(befehl.optionen);
      break;
    case Aufgabe::Durchlauf:
      Durchlaufen(befehl.optionen);
      break;
    case Aufgabe::Zusammenfassen:
      Ausgeben(Zusammenfassen(befehl.optionen.dateien, befehl.optionen.saaten));
      break;
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char* argv[]) {
  const Befehl befehl = Kommandozeile_lesen({argv, static_cast<std::size_t>(argc)});
  // A reader that goes away, or a file that reaches the size limit (ulimit
  // -f), must show up as a failed write, not kill the program silently.
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  Beim_abbruch(Zieldatei_aufraeumen);
  // In every mode, before any file exists: a signal that ends the program
  // removes it again.
  Endesignale_abfangen();
  try {
    return Ausfuehren(befehl);
  } catch (const Ausgabefehler& fehler) {
    Melden(std::string("cannot write standard output: ") + std::strerror(fehler.code().value()));
  } catch (const Programmfehler& fehler) {
    Melden(fehler.what());
  }
  return EXIT_FAILURE;
}
