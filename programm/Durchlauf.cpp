/*
 * Runs a sweep: one census for each cell of the axes' value combinations, each cell's row sent to
 * standard output as soon as its census ends. Durchlaufen builds the cells with Zellen and opens
 * the journal, whose replayed entries fill vorher with the seeds already done in each cell.
 * Fehlende_laufen then runs only the missing seeds of each cell, in order. A signal during a cell
 * hands Unterbrochen_enden the partial report from Teilbericht. CSV rows collect throughout and
 * reach the file only after the last cell.
 */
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

// The cells of a sweep, or of a grid: for each, its value on every axis, the
// first axis's values outside, the second's inside.
std::vector<std::vector<std::string>> Zellen(const std::vector<Durchlauf>& durchlaeufe) {
  // With no axes the product stays 1: one cell with no values.
  std::size_t anzahl = 1;
  for (const Durchlauf& d : durchlaeufe) {
    anzahl *= d.werte.size();
  }
  std::vector<std::vector<std::string>> zellen(anzahl, std::vector<std::string>(durchlaeufe.size()));
  for (std::size_t zelle = 0; zelle < anzahl; ++zelle) {
    // The index is decoded with the last axis changing fastest. With 2 and 3 values, cell 4 takes
    // 4 % 3 = 1 on the second axis, then 4 / 3 = 1 and 1 % 2 = 1 on the first, giving (a1, b1)
    // right after (a1, b0) at cell 3.
    for (std::size_t k = durchlaeufe.size(), rest = zelle; k-- > 0;) {
      zellen[zelle][k] = durchlaeufe[k].werte[rest % durchlaeufe[k].werte.size()];
      rest /= durchlaeufe[k].werte.size();
    }
  }
  return zellen;
}

// What a sweep cut short found: the census under way over its runs done, if
// any, and what is missing.
std::string Teilbericht(std::span<const Sweepachse> achsen, const std::vector<std::vector<std::string>>& zellen,
                        std::size_t zelle, const Zensusstand& stand, Saatbereich saaten, const Parameter& parameter) {
  std::vector<Endstand> gelaufen;
  for (std::size_t i = 0; i < stand.fertig.size(); ++i) {
    if (stand.fertig[i]) {
      gelaufen.push_back(stand.endstaende[i]);
    }
  }
  // Only seeds marked done count; with none, the report is just the PARTIAL line without a table
  // row.
  std::string text =
      gelaufen.empty() ? "" : Durchlauf_tabellenzeile(achsen, zellen[zelle], Zensus_zaehlen(gelaufen, parameter));
  std::string werte;
  for (std::size_t k = 0; k < achsen.size(); ++k) {
    werte += (k > 0 ? ", " : "") + std::string(achsen[k].name) + " " + zellen[zelle][k];
  }
  text += "PARTIAL: cut short in the census of " + werte + " with " + std::to_string(gelaufen.size()) + " of " +
          std::to_string(saaten.anzahl()) + " runs done (seeds not run: " +
          Luecken(saaten, [&](int s) { return stand.fertig[static_cast<std::size_t>(s - saaten.erste)]; }) + ")";
  // These are the cells after the current one: with 6 cells, cut short at cell 2, 3 are not begun.
  if (const std::size_t rest = zellen.size() - zelle - 1; rest > 0) {
    text += "; " + std::to_string(rest) + (rest == 1 ? " census" : " censuses") + " after it not begun";
  }
  return text + "\n";
}

// The sweep's journal, its runs taken by the index of their cell.
void Durchlaufjournal_oeffnen(std::optional<Journal>& journal, const std::optional<std::string>& name,
                              const Optionen& optionen, int zellen, std::map<int, Zensusstand>& vorher) {
  if (!name) {
    return;
  }
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  // Every axis by its name and its values, as the files write them.
  std::string achsen;
  for (const Durchlauf& d : optionen.durchlaeufe) {
    achsen += (achsen.empty() ? "" : ";") + std::string(d.groesse->name) + ":";
    for (std::size_t k = 0; k < d.werte.size(); ++k) {
      achsen += (k > 0 ? "," : "") + d.werte[k];
    }
  }
  const Journalkennung kennung{
      .parameter = optionen.parameter, .saaten = saaten, .durchlauf = achsen, .werte = zellen, .je_generation = false};
  journal.emplace(*name, kennung, optionen.fortsetzen, [&](const Journaleintrag& eintrag) {
    // Each replayed entry fills the state of its cell index, created empty on that cell's first
    // entry. A seed already marked done makes the callback answer false and is not recorded again.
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
  // The total is formed in long long so that seeds times cells cannot overflow int: 100 seeds and
  // 6 cells give 600 runs.
  Fortsetzung_melden(*journal, static_cast<long long>(saaten.anzahl()) * zellen);
}

}  // namespace

void Durchlaufen(const Optionen& optionen) {
  const std::optional<std::string> journalname = Journal_neben_den_ausgaben(optionen);
  std::optional<Zieldatei> csv;
  if (optionen.csv) {
    csv.emplace(Zieldatei::anlegen(*optionen.csv));
  }
  const std::vector<Durchlauf>& durchlaeufe = optionen.durchlaeufe;
  const Saatbereich saaten = optionen.saaten.value_or(Saatbereich{});
  std::vector<Sweepachse> achsen;
  achsen.reserve(durchlaeufe.size());
  for (const Durchlauf& d : durchlaeufe) {
    achsen.push_back({.name = d.groesse->name, .werte = d.werte, .beschreibung = d.beschreibung});
  }
  const std::vector<std::vector<std::string>> zellen = Zellen(durchlaeufe);
  std::map<int, Zensusstand> vorher;
  std::optional<Journal> journal;
  Durchlaufjournal_oeffnen(journal, journalname, optionen, static_cast<int>(zellen.size()), vorher);

  const Signale_gesperrt signale;
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(Durchlauf_tabellenkopf(achsen, saaten, optionen.parameter));
  aus.senden();
  std::string zeilen = Durchlauf_kopf();
  for (std::size_t zelle = 0; zelle < zellen.size(); ++zelle) {
    const Zensusplan plan{.parameter = Zelle(optionen.parameter, durchlaeufe, zellen[zelle]),
                          .saaten = saaten,
                          .jobs = optionen.jobs.value_or(Prozessoren()),
                          .wert = static_cast<int>(zelle),
                          .je_generation = false,
                          .journal = journal ? &*journal : nullptr};
    // plan.wert is the cell index, the same key the journal entries carry, so a cell's replayed
    // seeds are found here. Its state is moved out because each cell is visited only once.
    const auto gefunden = vorher.find(plan.wert);
    Zensusstand stand = gefunden != vorher.end() ? std::move(gefunden->second) : Leerer_zensusstand(saaten);
    if (const std::optional<int> signal = Fehlende_laufen(plan, stand, signale)) {
      Unterbrochen_enden(*signal, Teilbericht(achsen, zellen, zelle, stand, saaten, plan.parameter));
    }
    const Zensuszahlen zahlen = Zensus_zaehlen(stand.endstaende, plan.parameter);
    aus.anhaengen(Durchlauf_tabellenzeile(achsen, zellen[zelle], zahlen));
    aus.senden();
    zeilen += Durchlauf_zeile(plan.parameter, zahlen);
  }
  if (csv) {
    // The rows, headed by Durchlauf_kopf, go out in one write, and then the file and the journal
    // are completed together.
    csv->schreiben(zeilen);
    Zieldatei* datei = &*csv;
    Zusammen_abschliessen({&datei, 1}, journal);
  }
}
