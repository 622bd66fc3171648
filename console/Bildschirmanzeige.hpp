#pragma once

#include "console/Konsole.hpp"
#include "evolution/Anzeige.hpp"

// A run shown on a console: each phase on the status line, the leading
// individual of each generation on the result panel.
class Bildschirmanzeige final : public Anzeige {
 public:
  explicit Bildschirmanzeige(Konsole& konsole) : konsole_(konsole) {}

  void phase_beginnt(Phase phase) override;
  void bester_zeigen(const Individuum& bester, float ergebnis) override;

 private:
  Konsole& konsole_;
};
