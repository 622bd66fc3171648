#include "aufzeichnung/Verlaufsdatei.hpp"

#include <utility>

#include "aufzeichnung/Verlauf.hpp"

namespace {

// The rows go out in blocks of about this size, so that a long run needs no
// more memory for them than this.
constexpr std::size_t Block = 1 << 16;

}  // namespace

Verlaufsdatei::Verlaufsdatei(Zieldatei& datei, const Parameter& parameter, std::function<void()> vor_dem_schreiben)
    : datei_(datei), parameter_(parameter), vor_dem_schreiben_(std::move(vor_dem_schreiben)), zeilen_(Verlauf_kopf()) {}

void Verlaufsdatei::generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) {
  Verlauf_zeile(zeilen_, Stand_erheben(n, Variablen, Ergebnisse, platz_), saat_, parameter_);
  if (zeilen_.size() >= Block) {
    schreiben();
  }
}

void Verlaufsdatei::beendet(int /*generationen*/) {
  schreiben();
  datei_.abschliessen();
}

void Verlaufsdatei::schreiben() {
  if (vor_dem_schreiben_) {
    vor_dem_schreiben_();
  }
  datei_.schreiben(zeilen_);
  zeilen_.clear();
}
