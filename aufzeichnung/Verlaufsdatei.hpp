#pragma once

// The figures of one run as CSV, written generation by generation while the
// run goes on (see Verlauf.hpp for the rows) and completed once the run has
// ended: after its last generation, or where its stop rule ended it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "aufzeichnung/Zieldatei.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"

class Verlaufsdatei final : public Beobachter {
 public:
  // vor_dem_schreiben runs before anything is written to the file, so that
  // a file that is the program's own output gets its lines in order with
  // the rest.
  Verlaufsdatei(Zieldatei& datei, const Parameter& parameter, std::function<void()> vor_dem_schreiben);

  void gesaet(std::uint16_t saat) override { saat_ = saat; }
  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override;
  void beendet(int generationen) override;

 private:
  void schreiben();

  Zieldatei& datei_;
  Parameter parameter_;
  std::function<void()> vor_dem_schreiben_;
  std::string zeilen_;
  std::vector<std::uint64_t> platz_;
  std::uint16_t saat_ = 0;
};
