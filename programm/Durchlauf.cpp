#include "programm/Durchlauf.hpp"

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "programm/Zensuslauf.hpp"

void Durchlaufen(const Optionen& optionen) {
  std::optional<Zieldatei> csv;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  const std::vector<Durchlauf>& durchlaeufe = optionen.durchlaeufe;
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  const int threads = optionen.jobs.value_or(Prozessoren());
  std::vector<Sweepachse> achsen;
  std::size_t zellen = 1;
  for (const Durchlauf& d : durchlaeufe) {
    achsen.push_back({.name = d.groesse->name, .werte = d.werte, .beschreibung = d.beschreibung});
    zellen *= d.werte.size();
  }
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(Durchlauf_tabellenkopf(achsen, saaten, optionen.parameter));
  aus.senden();
  std::string zeilen = Durchlauf_kopf();
  // The first sweep's values in the outer loop, the second's inside it.
  std::vector<std::string> werte(durchlaeufe.size());
  for (std::size_t zelle = 0; zelle < zellen; ++zelle) {
    for (std::size_t k = durchlaeufe.size(), rest = zelle; k-- > 0;) {
      werte[k] = durchlaeufe[k].werte[rest % durchlaeufe[k].werte.size()];
      rest /= durchlaeufe[k].werte.size();
    }
    const Parameter parameter = Zelle(optionen.parameter, durchlaeufe, werte);
    const Zensuszahlen zahlen = Zensus_zaehlen(Zensus_durchfuehren(parameter, saaten, threads), parameter);
    aus.anhaengen(Durchlauf_tabellenzeile(achsen, werte, zahlen));
    aus.senden();
    zeilen += Durchlauf_zeile(parameter, zahlen);
  }
  if (csv) {
    csv->schreiben(zeilen);
    csv->abschliessen();
  }
}
