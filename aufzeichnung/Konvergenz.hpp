#pragma once

// How the algorithm converges over all the runs of a census, generation by
// generation: how many runs lead with an exact 0, the median |result| of the
// leading rows, and how many different individuals a population holds on
// average. Each census thread has a Konvergenzsammler that watches its runs;
// afterwards the sammlers' notes are put together, in any order, to the
// same figures for any number of threads.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"
#include "evolution/Zensus.hpp"

// From generation `generation` on, a run leads with |result| `neu` instead of
// `alt` (the bits of the magnitudes as singles; alt is Keiner_betrag in the
// run's first generation).
struct Wechsel {
  std::uint32_t generation = 0;
  std::uint32_t alt = 0;
  std::uint32_t neu = 0;
};

inline constexpr std::uint32_t Keiner_betrag = 0xFFFFFFFFU;

// What the figures need of one run: every change of its leading |result|,
// and its distinct individuals in each generation.
struct Laufkonvergenz {
  std::vector<Wechsel> wechsel;
  std::vector<std::uint32_t> verschiedene;
};

class Konvergenzsammler final : public Beobachter {
 public:
  explicit Konvergenzsammler(const Parameter& parameter);

  void gesaet(std::uint16_t saat) override;
  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override;
  // A run that its stop rule ended early counts with its last population in
  // every generation it did not run.
  void beendet(int generationen) override;

  // The run seen last, as far as it went.
  [[nodiscard]] const Laufkonvergenz& lauf() const { return lauf_; }
  // Counts a run seen elsewhere (taken from a journal) as if seen here.
  void uebernehmen(const Laufkonvergenz& lauf);

  // A run's leading |result| is noted only where it changes, so the notes
  // grow with the changes rather than with runs times generations.
  [[nodiscard]] const std::vector<Wechsel>& wechsel() const { return wechsel_; }
  // Per generation, the distinct individuals summed over the runs seen.
  [[nodiscard]] const std::vector<std::uint64_t>& verschiedene() const { return verschiedene_; }

 private:
  std::vector<Wechsel> wechsel_;
  std::vector<std::uint64_t> verschiedene_;
  Laufkonvergenz lauf_;
  std::vector<std::uint64_t> platz_;
};

struct Generationszahlen {
  long long laeufe_bei_null = 0;
  double median_betrag = 0.0;
  double mittel_verschiedene = 0.0;
};

// The figures of generations 0 to parameter.generationen over `laeufe` runs.
std::vector<Generationszahlen> Konvergenz(std::span<const Konvergenzsammler* const> sammler, long long laeufe);

// The header line and one line per generation.
std::string Konvergenz_csv(std::span<const Generationszahlen> zahlen, long long laeufe, const Parameter& parameter);
