/*
 * Shows each phase on the status line and each generation's leader on the result panel, then lets
 * the Takt pace the run, writing the step hint before a stepped wait and blanking it once stepping
 * stops.
 */
#include "console/Bildschirmanzeige.hpp"

#include <string>

#include "console/Ergebnistafel.hpp"
#include "console/Statuszeile.hpp"

void Bildschirmanzeige::phase_beginnt(Phase phase) { Status_schreiben(konsole_, Statuslabel(phase)); }

void Bildschirmanzeige::bester_zeigen(const Individuum& bester, float ergebnis) {
  Ergebnistafel_zeigen(konsole_, bester, ergebnis);
  if (takt_ == nullptr) {
    return;
  }
  // panels_ counts the panels shown; the one that reaches generationen_ is the last and gets no
  // step hint.
  const bool letzte = ++panels_ >= generationen_;
  if (takt_->schrittweise() && !letzte && !hinweis_) {
    konsole_.bewegen(Schritthinweis_spalte, Schritthinweis_zeile);
    konsole_.schreiben(Schritthinweis);
    hinweis_ = true;
  }
  takt_->nach_panel(konsole_, letzte);
  if (hinweis_ && !takt_->schrittweise()) {
    konsole_.bewegen(Schritthinweis_spalte, Schritthinweis_zeile);
    konsole_.schreiben(std::string(Schritthinweis.size(), ' '));
    hinweis_ = false;
  }
}
