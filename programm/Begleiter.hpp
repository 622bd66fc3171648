#pragma once

// What goes along with one run besides its screen: its figures recorded
// generation by generation, and the pace a watching person asked for.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "aufzeichnung/Zieldatei.hpp"
#include "console/Konsole.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"

class Begleiter final : public Beobachter {
 public:
  // csv: where the figures go, if anywhere; completed once the last
  // generation is ranked. vor_dem_schreiben runs before anything is written
  // to it, so that a file that is the program's own output gets its lines in
  // order with the rest.
  Begleiter(Konsole& konsole, const Parameter& parameter, int verzoegerung_ms, std::optional<Zieldatei>& csv,
            std::function<void()> vor_dem_schreiben);

  void gesaet(std::uint16_t saat) override { saat_ = saat; }
  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override;

 private:
  void schreiben();

  Konsole& konsole_;
  Parameter parameter_;
  int verzoegerung_ms_;
  std::optional<Zieldatei>& csv_;
  std::function<void()> vor_dem_schreiben_;
  std::string zeilen_;
  std::vector<std::uint64_t> platz_;
  std::uint16_t saat_ = 0;
};
