#include "programm/Durchlauf.hpp"

#include <unistd.h>

#include <optional>
#include <string>

#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "programm/Zensuslauf.hpp"

void Durchlaufen(const Optionen& optionen) {
  std::optional<Zieldatei> csv;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  const Durchlauf& durchlauf = *optionen.durchlauf;
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  const int threads = optionen.jobs.value_or(Prozessoren());
  Ausgabekanal aus(STDOUT_FILENO);
  const std::string werte = std::to_string(durchlauf.von) + " to " + std::to_string(durchlauf.bis) +
                            (durchlauf.schritt > 1 ? " in steps of " + std::to_string(durchlauf.schritt) : "");
  aus.anhaengen(Durchlauf_tabellenkopf(durchlauf.groesse->name, werte, saaten, optionen.parameter));
  aus.senden();
  std::string zeilen = Durchlauf_kopf();
  for (long long wert = durchlauf.von; wert <= durchlauf.bis; wert += durchlauf.schritt) {
    const Parameter parameter = Mit_wert(optionen.parameter, *durchlauf.groesse, static_cast<int>(wert));
    const Zensuszahlen zahlen = Zensus_zaehlen(Zensus_durchfuehren(parameter, saaten, threads));
    aus.anhaengen(Durchlauf_tabellenzeile(static_cast<int>(wert), zahlen));
    aus.senden();
    zeilen += Durchlauf_zeile(parameter, zahlen);
  }
  if (csv) {
    csv->schreiben(zeilen);
    csv->abschliessen();
  }
}
