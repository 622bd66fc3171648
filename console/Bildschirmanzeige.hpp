#pragma once

#include "console/Konsole.hpp"
#include "evolution/Anzeige.hpp"

// A run shown on a console: each phase on the status line, the leading
// individual of each generation on the result panel, and after the panel
// the pause a watching person asked for.
class Bildschirmanzeige final : public Anzeige {
 public:
  explicit Bildschirmanzeige(Konsole& konsole, int verzoegerung_ms = 0)
      : konsole_(konsole), verzoegerung_ms_(verzoegerung_ms) {}

  void phase_beginnt(Phase phase) override;
  void bester_zeigen(const Individuum& bester, float ergebnis) override;

 private:
  Konsole& konsole_;
  int verzoegerung_ms_;
};
