#pragma once

// The ranking of a run. It keeps the store in rank order from one Sortieren
// to the next and knows which rows changed in between, so that a generation
// costs what it changed: the phases write every changed row through it,
// Fitness asks it which rows to evaluate, and Sortieren has it place the
// changed rows among those that kept their order. Made once for a run, or
// once for a thread that runs one seed after another.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "evolution/Population.hpp"
#include "evolution/Schluessel.hpp"

// The ways a ranking runs: in plain code, or with the vector unit of one
// instruction set for the steps it does best. Every way gives the same rows.
enum class Rangweg { Einfach, Avx2, Avx512, Neon };

// Every way, the plain one first and then each vector unit's.
inline constexpr std::array Alle_rangwege{Rangweg::Einfach, Rangweg::Avx2, Rangweg::Avx512, Rangweg::Neon};

// The way's name, as tests and benchmarks print it.
const char* Rangwegname(Rangweg weg);

// Whether this build has the way and this processor runs it; Einfach always.
bool Rangweg_moeglich(Rangweg weg);

// The fastest way this build and this processor have: AVX-512, else AVX2,
// else NEON, else Einfach.
Rangweg Schnellster_rangweg();

// The vector unit's steps of a way (Vektorrang.hpp) where this build has it
// and this processor runs it; none elsewhere, and none for Einfach.
struct Rangschritte;
const Rangschritte* Vektorschritte(Rangweg weg);

// A row written since the last ranking, and the result it was ranked by:
// with it the ranking still sees the old order of every row.
struct Aenderung {
  std::uint32_t zeile;
  float alt;
};

// The rows written since the last ranking, each once, in the order they were
// first written. A row is on the list while its bit in markiert is set;
// markiert has a word past the last row's.
struct Aenderungsliste {
  std::size_t anzahl = 0;
  std::vector<Aenderung> eintraege;
  std::vector<std::uint64_t> markiert;
};

// Kept rows from von on, laenge of them, that go to nach on.
struct Verschiebung {
  std::uint32_t von;
  std::uint32_t nach;
  std::uint32_t laenge;
};

// What a ranking works in, sized once for the population instead of in every
// generation. Lists that the vector steps read have Vektorrand entries of
// slack.
struct Rangarbeitsraum {
  // The changed rows, with the magnitudes of their new and old results and
  // the places they take: in the order written where their places are
  // counted, else in the order of their new keys.
  std::vector<std::uint32_t> zeilen;
  std::vector<std::uint32_t> betraege;
  std::vector<std::uint32_t> alte_betraege;
  std::vector<std::uint32_t> plaetze;
  // Their new genes and results, in the same order, while the kept rows move.
  Variablenfeld neue_variablen;
  Ergebnisfeld neue_ergebnisse;
  // Every row's old magnitude, for counting.
  std::vector<std::uint32_t> alte;
  // Keys to rank: every row's in a first generation, else the changed rows'.
  std::vector<Schluessel> schluessel;
  std::vector<Schluessel> zwischen;
  std::vector<std::uint32_t> haeufigkeit;
  // The changed rows in row order, where their places are searched for.
  std::vector<std::uint32_t> in_zeilenfolge;
  std::vector<Verschiebung> verschiebungen;
  // The vector moves: a byte for each place, set where a changed row takes
  // it, and the kept rows pressed together.
  std::vector<std::uint8_t> besetzt;
  Variablenfeld gene_zwischen;
  Ergebnisfeld ergebnisse_zwischen;
};

class Rangordnung {
 public:
  // For a store of so many rows, every one of them new. A way this build
  // or processor lacks is taken as Einfach.
  explicit Rangordnung(std::size_t individuen, Rangweg weg = Schnellster_rangweg());

  // The way this ranking runs.
  [[nodiscard]] Rangweg weg() const { return weg_; }

  // Every row is new, as in a first generation: row after row from the
  // first takes the genes that neue_zeile(zeile) gives, every result is
  // Unbewertet, the next Fitness evaluates every row, and the next ranking
  // ranks them all from scratch.
  template <typename Neue_zeile>
  void alle_neu(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Neue_zeile neue_zeile) {
    for (std::size_t zeile = 0; zeile < Variablen.size(); ++zeile) {
      Variablen[zeile] = neue_zeile(zeile);
    }
    std::fill(Ergebnisse.begin(), Ergebnisse.end(), Unbewertet);
    alle_markieren();
  }

  // The one way to change a row: row zeile takes the genes and the result
  // given, Unbewertet where it is still to be computed, or the result of a
  // row with the same genes. The first time since the last ranking the row
  // goes on the list with the result it was ranked by. A row given the genes
  // it has changes nothing, its result included.
  void zeile_schreiben(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, std::size_t zeile, const Individuum& gene,
                       float ergebnis = Unbewertet) {
    if (std::bit_cast<std::uint64_t>(gene) == std::bit_cast<std::uint64_t>(Variablen[zeile])) {
      return;
    }
    std::uint64_t& wort = liste_.markiert[zeile / 64];
    const std::uint64_t bit = std::uint64_t{1} << (zeile % 64);
    if ((wort & bit) == 0) {
      wort |= bit;
      liste_.eintraege[liste_.anzahl++] = {.zeile = static_cast<std::uint32_t>(zeile), .alt = Ergebnisse[zeile]};
    }
    Variablen[zeile] = gene;
    Ergebnisse[zeile] = ergebnis;
  }

  // The rows whose results may be Unbewertet, each once (its zeile): every
  // row of a new store, else the rows written since the last ranking, in the
  // order they were first written.
  [[nodiscard]] std::span<const Aenderung> zu_bewerten() const {
    return verfolgt_ ? std::span<const Aenderung>(liste_.eintraege.data(), liste_.anzahl) : alle_;
  }

  // Orders rows and results together by rising absolute result, keeping the
  // order of equal magnitudes, so that row 0 holds the leading individual.
  // Every row changed since the last ranking must have been written through
  // zeile_schreiben or alle_neu.
  void ordnen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse);

  // After a ranking and until the next, for each place the row it stood in
  // before: woher has a place for every row. Made only when asked, from what
  // the ranking left; before the first ranking every row stands where it
  // came from.
  void herkunft(std::span<std::uint32_t> woher) const;

 private:
  void alle_markieren();

  Rangweg weg_;
  const Rangschritte* vektor_;
  // True while the rows stand as the last ranking left them but for the rows
  // on the list. False for a new store: then every row counts as written,
  // and the next ranking ranks from scratch.
  bool verfolgt_ = false;
  Aenderungsliste liste_;
  Rangarbeitsraum arbeit_;
  // Every row, for a new store.
  std::vector<Aenderung> alle_;
  // What the last ranking leaves for herkunft: whether it ranked every row,
  // and then whether their ranked keys lie in arbeit_.zwischen or in
  // arbeit_.schluessel; else how many changed rows it moved, each from
  // arbeit_.zeilen to arbeit_.plaetze.
  bool zuletzt_alle_ = false;
  bool rangfolge_in_zwischen_ = false;
  std::size_t bewegt_ = 0;
  // herkunft's marks of the moved rows, clear between its calls.
  mutable std::vector<std::uint64_t> herkunft_marken_;
};
