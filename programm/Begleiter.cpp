/*
 * Records a run's figures as CSV rows buffered in zeilen_, and paces the generations after the
 * first. The constructor starts the buffer with the header. Each generation call appends one row
 * and flushes in blocks. At the last generation it flushes and completes the file, throwing
 * Programmfehler on any failed write.
 */
#include "programm/Begleiter.hpp"

#include <utility>

#include "aufzeichnung/Verlauf.hpp"
#include "programm/Fehler.hpp"
#include "programm/Kommandozeile.hpp"

namespace {

// The rows go out in blocks of about this size, so that a long run needs no
// more memory for them than this.
constexpr std::size_t Block = 1 << 16;

}  // namespace

Begleiter::Begleiter(Konsole& konsole, const Parameter& parameter, int verzoegerung_ms, std::optional<Zieldatei>& csv,
                     std::function<void()> vor_dem_schreiben)
    : konsole_(konsole),
      parameter_(parameter),
      verzoegerung_ms_(verzoegerung_ms),
      csv_(csv),
      vor_dem_schreiben_(std::move(vor_dem_schreiben)) {
  if (csv_) {
    zeilen_ = Verlauf_kopf();
  }
}

void Begleiter::generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) {
  if (csv_) {
    Verlauf_zeile(zeilen_, Stand_erheben(n, Variablen, Ergebnisse, platz_), saat_, parameter_);
    const bool letzte = n == parameter_.generationen;
    // With rows of 100 bytes, the buffer is flushed after the 656th row, the first to bring it to
    // 65536 bytes.
    if (letzte || zeilen_.size() >= Block) {
      schreiben();
    }
    if (letzte) {
      std::string fehler;
      if (!csv_->abschliessen(fehler)) {
        throw Programmfehler("cannot write " + Sichtbar(csv_->name()) + ": " + fehler);
      }
    }
  }
  // There is no pause after generation 0, only after the later ones.
  if (n > 0 && verzoegerung_ms_ > 0) {
    konsole_.pausieren(verzoegerung_ms_);
  }
}

void Begleiter::schreiben() {
  if (vor_dem_schreiben_) {
    vor_dem_schreiben_();
  }
  std::string fehler;
  if (!csv_->schreiben(zeilen_, fehler)) {
    throw Programmfehler("cannot write " + Sichtbar(csv_->name()) + ": " + fehler);
  }
  zeilen_.clear();
}
