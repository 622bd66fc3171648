#include "programm/Durchlauf.hpp"

#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "aufzeichnung/Journal.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "console/Ausgabekanal.hpp"
#include "plattform/Fehler.hpp"
#include "programm/Zensuslauf.hpp"

namespace {

// What a sweep cut short found: the census under way over its runs done, if
// any, and what is missing.
std::string Teilbericht(const Durchlauf& durchlauf, int wert, const Zensusstand& stand, Saatbereich saaten) {
  std::vector<Endstand> gelaufen;
  for (std::size_t i = 0; i < stand.fertig.size(); ++i) {
    if (stand.fertig[i]) {
      gelaufen.push_back(stand.endstaende[i]);
    }
  }
  std::string text = gelaufen.empty() ? "" : Durchlauf_tabellenzeile(wert, Zensus_zaehlen(gelaufen));
  text += "PARTIAL: cut short in the census of " + std::string(durchlauf.groesse->name) + " " + std::to_string(wert) +
          " with " + std::to_string(gelaufen.size()) + " of " + std::to_string(saaten.anzahl()) +
          " runs done (seeds not run: " +
          Luecken(saaten, [&](int s) { return stand.fertig[static_cast<std::size_t>(s - saaten.erste)]; }) + ")";
  if (const long long naechster = static_cast<long long>(wert) + durchlauf.schritt; naechster <= durchlauf.bis) {
    text += "; " + std::to_string(naechster) +
            (naechster < durchlauf.bis ? " to " + std::to_string(durchlauf.bis) : "") + " not begun";
  }
  return text + "\n";
}

// The sweep's journal, its runs taken by the index of their value.
void Durchlaufjournal_oeffnen(std::optional<Journal>& journal, const std::optional<std::string>& name,
                              const Optionen& optionen, int werte, std::map<int, Zensusstand>& vorher) {
  if (!name) {
    return;
  }
  const Durchlauf& d = *optionen.durchlauf;
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  const Journalkennung kennung{.parameter = optionen.parameter,
                               .saaten = saaten,
                               .durchlauf = std::string(d.groesse->name) + ":" + std::to_string(d.von) + ":" +
                                            std::to_string(d.bis) + ":" + std::to_string(d.schritt),
                               .werte = werte,
                               .je_generation = false};
  journal.emplace(*name, kennung, optionen.fortsetzen, [&](const Journaleintrag& eintrag) {
    auto [stelle, neu] = vorher.try_emplace(eintrag.wert);
    Zensusstand& stand = stelle->second;
    if (neu) {
      stand = Leerer_zensusstand(saaten);
    }
    const auto i = static_cast<std::size_t>(eintrag.saat - saaten.erste);
    if (stand.fertig[i]) {
      return false;
    }
    stand.fertig[i] = true;
    stand.endstaende[i] = eintrag.ende;
    return true;
  });
  Fortsetzung_melden(*journal, static_cast<long long>(saaten.anzahl()) * werte);
}

}  // namespace

void Durchlaufen(const Optionen& optionen) {
  const std::optional<std::string> journalname = Journal_neben_den_ausgaben(optionen);
  std::optional<Zieldatei> csv;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  const Durchlauf& durchlauf = *optionen.durchlauf;
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  std::vector<int> werte;
  for (long long wert = durchlauf.von; wert <= durchlauf.bis; wert += durchlauf.schritt) {
    werte.push_back(static_cast<int>(wert));
  }
  std::map<int, Zensusstand> vorher;
  std::optional<Journal> journal;
  Durchlaufjournal_oeffnen(journal, journalname, optionen, static_cast<int>(werte.size()), vorher);

  const Signale_gesperrt signale;
  Ausgabekanal aus(STDOUT_FILENO);
  const std::string spanne = std::to_string(durchlauf.von) + " to " + std::to_string(durchlauf.bis) +
                             (durchlauf.schritt > 1 ? " in steps of " + std::to_string(durchlauf.schritt) : "");
  aus.anhaengen(Durchlauf_tabellenkopf(durchlauf.groesse->name, spanne, saaten, optionen.parameter));
  aus.senden();
  std::string zeilen = Durchlauf_kopf();
  for (std::size_t k = 0; k < werte.size(); ++k) {
    const Zensusplan plan{.parameter = Mit_wert(optionen.parameter, *durchlauf.groesse, werte[k]),
                          .saaten = saaten,
                          .jobs = optionen.jobs.value_or(Prozessoren()),
                          .wert = static_cast<int>(k),
                          .je_generation = false,
                          .journal = journal ? &*journal : nullptr};
    const auto gefunden = vorher.find(plan.wert);
    Zensusstand stand = gefunden != vorher.end() ? std::move(gefunden->second) : Leerer_zensusstand(saaten);
    if (const std::optional<int> signal = Fehlende_laufen(plan, stand, signale)) {
      Unterbrochen_enden(*signal, Teilbericht(durchlauf, werte[k], stand, saaten));
    }
    const Zensuszahlen zahlen = Zensus_zaehlen(stand.endstaende);
    aus.anhaengen(Durchlauf_tabellenzeile(werte[k], zahlen));
    aus.senden();
    zeilen += Durchlauf_zeile(plan.parameter, zahlen);
  }
  if (csv) {
    csv->schreiben(zeilen);
    Zieldatei* datei = &*csv;
    if (const std::optional<std::string> fehler = Zusammen_abschliessen({&datei, 1}, journal)) {
      throw Fehler(*fehler);
    }
  }
}
