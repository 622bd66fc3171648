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
#include "programm/Zensuslauf.hpp"

namespace {

// The runs of one value's census so far.
struct Wertstand {
  std::vector<Endstand> endstaende;
  std::vector<bool> fertig;
};

Wertstand Leerer_stand(std::size_t anzahl) {
  return {.endstaende = std::vector<Endstand>(anzahl), .fertig = std::vector<bool>(anzahl, false)};
}

// What a sweep cut short found: the census under way over its runs done, if
// any, and what is missing.
std::string Teilbericht(const Durchlauf& durchlauf, int wert, const Wertstand& stand, Saatbereich saaten) {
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
    text += "; " + std::to_string(naechster) + (naechster < durchlauf.bis ? " to " + std::to_string(durchlauf.bis) : "") +
            " not begun";
  }
  return text + "\n";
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
  const auto anzahl = static_cast<std::size_t>(saaten.anzahl());
  std::vector<int> werte;
  for (long long wert = durchlauf.von; wert <= durchlauf.bis; wert += durchlauf.schritt) {
    werte.push_back(static_cast<int>(wert));
  }
  const std::string spanne = std::to_string(durchlauf.von) + " to " + std::to_string(durchlauf.bis);

  // The runs taken from the journal, by the index of their value.
  std::map<int, Wertstand> vorher;
  std::optional<Journal> journal;
  if (journalname) {
    const Journalkennung kennung{.parameter = optionen.parameter,
                                 .saaten = saaten,
                                 .durchlauf = std::string(durchlauf.groesse->name) + ":" +
                                              std::to_string(durchlauf.von) + ":" + std::to_string(durchlauf.bis) +
                                              ":" + std::to_string(durchlauf.schritt),
                                 .werte = static_cast<int>(werte.size()),
                                 .je_generation = false};
    journal.emplace(*journalname, kennung, optionen.fortsetzen, [&](const Journaleintrag& eintrag) {
      auto [stelle, neu] = vorher.try_emplace(eintrag.wert, Wertstand{});
      Wertstand& stand = stelle->second;
      if (neu) {
        stand = Leerer_stand(anzahl);
      }
      const auto i = static_cast<std::size_t>(eintrag.saat - saaten.erste);
      if (stand.fertig[i]) {
        return false;
      }
      stand.fertig[i] = true;
      stand.endstaende[i] = eintrag.ende;
      return true;
    });
    Fortsetzung_melden(*journal, static_cast<long long>(anzahl * werte.size()));
  }

  const int jobs = optionen.jobs.value_or(Prozessoren());
  const Signale_gesperrt signale;
  Ausgabekanal aus(STDOUT_FILENO);
  aus.anhaengen(Durchlauf_tabellenkopf(durchlauf.groesse->name,
                                       spanne + (durchlauf.schritt > 1 ? " in steps of " + std::to_string(durchlauf.schritt) : ""),
                                       saaten, optionen.parameter));
  aus.senden();
  std::string zeilen = Durchlauf_kopf();
  for (std::size_t k = 0; k < werte.size(); ++k) {
    const int wert = werte[k];
    const Parameter parameter = Mit_wert(optionen.parameter, *durchlauf.groesse, wert);
    Wertstand stand = Leerer_stand(anzahl);
    if (const auto gefunden = vorher.find(static_cast<int>(k)); gefunden != vorher.end()) {
      stand = std::move(gefunden->second);
      vorher.erase(gefunden);
    }
    std::vector<std::uint16_t> offen;
    for (std::size_t i = 0; i < anzahl; ++i) {
      if (!stand.fertig[i]) {
        offen.push_back(static_cast<std::uint16_t>(saaten.erste + static_cast<int>(i)));
      }
    }
    std::vector<Endstand> neu(offen.size());
    std::vector<char> gelaufen(offen.size(), 0);
    const Zensusauftrag auftrag{
        .parameter = parameter,
        .saaten = offen,
        .endstaende = neu,
        .threads = Genutzte_threads(jobs, offen.size()),
        .beobachter = {},
        .nach_jedem_lauf =
            [&](std::size_t i, int /*thread*/) {
              gelaufen[i] = 1;
              return !journal || journal->eintragen(static_cast<int>(k), offen[i], neu[i], nullptr);
            },
        .journal = journal ? &*journal : nullptr,
        .gesamt = static_cast<int>(anzahl),
        .aus_dem_journal = static_cast<int>(anzahl - offen.size()),
    };
    const std::optional<int> signal = Zensus_durchfuehren(auftrag, signale);
    for (std::size_t n = 0; n < offen.size(); ++n) {
      if (gelaufen[n] != 0) {
        const auto i = static_cast<std::size_t>(offen[n] - saaten.erste);
        stand.endstaende[i] = neu[n];
        stand.fertig[i] = true;
      }
    }
    if (signal) {
      Unterbrochen_enden(*signal, Teilbericht(durchlauf, wert, stand, saaten));
    }
    const Zensuszahlen zahlen = Zensus_zaehlen(stand.endstaende);
    aus.anhaengen(Durchlauf_tabellenzeile(wert, zahlen));
    aus.senden();
    zeilen += Durchlauf_zeile(parameter, zahlen);
  }
  if (csv) {
    csv->schreiben(zeilen);
    Zieldatei* datei = &*csv;
    Gemeinsam_abschliessen({&datei, 1}, [&journal] {
      if (journal) {
        journal->entfernen();
      }
    });
  }
}
