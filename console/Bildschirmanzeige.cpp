#include "console/Bildschirmanzeige.hpp"

#include "console/Ergebnistafel.hpp"
#include "console/Statuszeile.hpp"

void Bildschirmanzeige::phase_beginnt(Phase phase) { Status_schreiben(konsole_, Statuslabel(phase)); }

void Bildschirmanzeige::bester_zeigen(const Individuum& bester, float ergebnis) {
  Ergebnistafel_zeigen(konsole_, bester, ergebnis);
  if (verzoegerung_ms_ > 0) {
    konsole_.pausieren(verzoegerung_ms_);
  }
}
