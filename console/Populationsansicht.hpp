#pragma once

// The population view (--view=population), for a person who learns how the
// algorithm works: the generation and the phase running now, the best and
// the median |result| and how many individuals differ, a small chart of the
// best and the median |result| so far, and as many leading rows of the
// ranked population as the window holds (rank, genes, result), each with how
// it came to be. It is drawn whole from plain data for the window's size, so
// it lays itself out anew whenever the window changes, and its texts are in
// the user's language.

#include <optional>
#include <string>
#include <vector>

#include "console/Bild.hpp"
#include "console/Konsole.hpp"
#include "console/Takt.hpp"
#include "evolution/Anzeige.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"

// How an individual came to be in the generation shown.
struct Herkunft {
  enum class Art {
    // Nobody told: shown as nothing.
    Offen,
    // Drawn at random for generation 0.
    Erste,
    // Kept unchanged from the generation before.
    Behalten,
    // Made by crossover.
    Kind,
    // Changed by mutation: a child, or one kept from the generation before.
    Mutiert,
  };
  Art art = Art::Offen;
  // A child's parents (a mutated child's too) as their rows in the ranking
  // of the generation before, 0 the best; one that mutation made from an
  // individual kept has only the first, the row it stood in.
  std::optional<int> erster;
  std::optional<int> zweiter;
  // A child's cut as the family tree writes it: the cut point ("2": genes 0
  // and 1 from the first parent), two cut points ("3:1"), or for each gene
  // its parent ("abba").
  std::string schnitt;
};

struct Ansichtszeile {
  Individuum gene{};
  float ergebnis = 0.0F;
  Herkunft herkunft;
};

// What the view shows of a run: the figures of the generation ranked last,
// the best and the median |result| of every generation so far, and the
// leading rows of its ranking, best first.
struct Ansichtsstand {
  int generation = 0;
  int generationen = 0;
  int individuen = 0;
  double bester_betrag = 0.0;
  double median_betrag = 0.0;
  int verschiedene = 0;
  // One value for each generation from 0 to generation; empty before the
  // first ranking.
  std::vector<double> beste;
  std::vector<double> mediane;
  std::vector<Ansichtszeile> zeilen;
};

// No window holds more rows of the ranking than these.
inline constexpr int Hoechste_ansichtszeilen = 1000;

// The stand of a run of these parameters before its first ranking, with its
// room made once: a row for each individual up to Hoechste_ansichtszeilen,
// and the history for every generation.
Ansichtsstand Ansichtsstand_anlegen(const Parameter& parameter);

// What the run does while the view shows it: a phase of the generation
// laufend, or between two generations a pause (--delay) or a wait for a
// step's key (--step); or it is over, waiting for the closing key or, ended
// with q, for nothing. The first row names it; the last says which keys
// the run waits for.
struct Ansichtslage {
  enum class Halt { Keiner, Pause, Schritt, Ende, Vorbei };
  Phase phase = Phase::Anfangspopulation_erstellen;
  int laufend = 0;
  Halt halt = Halt::Keiner;
};

// The least window the view needs: the figures, the chart and two rows of
// the population; and the notice in its place (in the user's language).
inline constexpr Fenstergroesse Ansicht_mindestgroesse{48, 16};
Layoutgrenze Ansicht_grenze();

// The view of a stand for a window of this size, one at least as large as
// Ansicht_mindestgroesse. It leaves the window's last column free, and its
// last two rows for the line after the end and the shell's prompt.
Bild Ansicht_zeichnen(const Ansichtsstand& stand, const Ansichtslage& lage, Fenstergroesse fenster);

// An origin as the view's last column shows it.
std::string Herkunftstext(const Herkunft& herkunft);

// The view on a console: the engine tells each phase, the run's wiring each
// ranked generation (from the stand it fills), and after each generation's
// panel the Takt paces the run.
class Populationsanzeige final : public Anzeige, public Bildquelle {
 public:
  Populationsanzeige(Konsole& konsole, const Ansichtsstand& stand, Takt& takt);
  ~Populationsanzeige() override;
  Populationsanzeige(const Populationsanzeige&) = delete;
  Populationsanzeige& operator=(const Populationsanzeige&) = delete;
  Populationsanzeige(Populationsanzeige&&) = delete;
  Populationsanzeige& operator=(Populationsanzeige&&) = delete;

  void phase_beginnt(Phase phase) override;
  // The leading row comes with all the others, through generation_zeigen.
  void bester_zeigen(const Individuum& /*bester*/, float /*ergebnis*/) override {}

  // The stand holds a generation just ranked: shown, then paced.
  void generation_zeigen();
  // The run is over and waits for the closing key.
  void ende_zeigen();

  [[nodiscard]] Bild bild(Fenstergroesse fenster) const override;

 private:
  Konsole& konsole_;
  const Ansichtsstand& stand_;
  Takt& takt_;
  Ansichtslage lage_;
};
