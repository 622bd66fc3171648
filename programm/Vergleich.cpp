/*
 * Compares the census files of two settings: the files are read into groups by setting, each
 * group's files are merged into one table, the two tables' seeds are checked against each other
 * and then once against the expected range, and the chosen seeds of both tables go to the
 * comparison report.
 */
#include "programm/Vergleich.hpp"

#include <span>

#include "aufzeichnung/Vergleichsbericht.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// Both settings must have run the same seeds, or the pairs are not pairs.
void Gleiche_saaten(const std::vector<std::string>& dateien, const Zensusteile& a, const Zensusteile& b) {
  // herkunft is indexed by seed and holds the index in dateien of the file with that seed, or a
  // negative value where no file has it; the ascending loop makes the reported seed the lowest
  // mismatch.
  for (std::size_t saat = 0; saat < a.herkunft.size(); ++saat) {
    const int von_a = a.herkunft[saat];
    const int von_b = b.herkunft[saat];
    if ((von_a >= 0) != (von_b >= 0)) {
      const std::string& datei = dateien[static_cast<std::size_t>(von_a >= 0 ? von_a : von_b)];
      throw Fehler(Einsetzen(Uebersetzt("seed %s is in %s but in no file of the other setting"),
                             {std::to_string(saat), Sichtbar(datei)}));
    }
  }
}

}  // namespace

Zusammenfassung Vergleichen(const std::vector<std::string>& dateien, const std::optional<Saatbereich>& erwartet) {
  const std::vector<Zensusgruppe> gruppen = Zensusdateien_lesen(dateien, 2);
  if (gruppen.size() < 2) {
    throw Aufruffehler(
        Einsetzen(Uebersetzt("--compare needs the census CSV files of two settings; these are all of one: %s"),
                  {Einstellungszeile(gruppen.front().parameter)}));
  }
  const Zensusteile a = Zusammenlegen(gruppen[0], dateien);
  const Zensusteile b = Zusammenlegen(gruppen[1], dateien);
  Gleiche_saaten(dateien, a, b);
  // The seeds are the same for both, so one check covers both.
  const Saatauswahl auswahl = Saaten_pruefen(a.herkunft, erwartet);
  // The end states are indexed by seed, so with erste 100 and anzahl 50 both spans hold seeds 100
  // to 149, paired run for run.
  const auto erste = static_cast<std::size_t>(auswahl.bereich.erste);
  const auto anzahl = static_cast<std::size_t>(auswahl.bereich.anzahl());
  return {.text = Vergleich_bericht(std::span(a.endstaende).subspan(erste, anzahl),
                                    std::span(b.endstaende).subspan(erste, anzahl), auswahl.bereich, a.parameter,
                                    b.parameter),
          .hinweis = auswahl.hinweis};
}
