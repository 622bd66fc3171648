#pragma once

// The ranking's steps that a vector unit can take over, each written once
// for each instruction set: the places of a generation's few changed rows,
// found by counting; the kept rows moved to the places left free in one
// sweep; and a few keys ranked among themselves. Only the ranking calls
// them, through the table of the path it runs (Rangordnung.cpp chooses), and
// only where this build has that instruction set and the processor runs it.
// Every implementation gives the same numbers.

#include <cstddef>
#include <cstdint>

#include "evolution/Population.hpp"
#include "evolution/Schluessel.hpp"

// The changed rows that counting places at once, what the registers hold,
// and the rows among which it places them.
inline constexpr std::size_t Zaehlen_hoechstens = 32;
inline constexpr std::size_t Zaehlzeilen_hoechstens = 512;

// Rows of slack that the steps may read or write past the end of their
// scratch, and past the changed rows' lists.
inline constexpr std::size_t Vektorrand = 32;

// What counting needs to find the place of every changed row. Keys are
// compared as Schluessel_von compares them: the magnitude's bits, then the
// row.
struct Platzsuche {
  // Every row's result: the kept rows' as ranked, the changed rows' new ones.
  // At most Zaehlzeilen_hoechstens rows.
  const float* ergebnisse;
  std::size_t anzahl;
  // The changed rows in any order, at most Zaehlen_hoechstens, each with the
  // magnitude of its new result and of the result it was ranked by; each
  // list has Vektorrand entries of slack.
  const std::uint32_t* zeilen;
  const std::uint32_t* betraege;
  const std::uint32_t* alte_betraege;
  std::size_t geaendert;
  // A bit for every changed row, and a word past the last row's.
  const std::uint64_t* markiert;
  // Scratch for anzahl + Vektorrand magnitudes.
  std::uint32_t* alte;
  // Where each changed row goes, in the order of zeilen.
  std::uint32_t* plaetze;
};

// The kept rows from von to anzahl, moved in their order to the places left
// free among them: a row is kept where its bit in geaendert is clear, a
// place free where its byte in besetzt is 0. Rows before von are kept and
// their places free. The places that besetzt marks are left for the changed
// rows, with anything in them. The scratch holds anzahl + Vektorrand rows,
// besetzt as many bytes.
struct Umzug {
  Individuum* variablen;
  float* ergebnisse;
  std::size_t von;
  std::size_t anzahl;
  const std::uint64_t* geaendert;
  const std::uint8_t* besetzt;
  Individuum* gene_zwischen;
  float* ergebnisse_zwischen;
};

struct Rangschritte {
  // Every changed row's place in the ranking that follows: the rows whose
  // old key lies below its new key, less the changed ones among them, plus
  // the changed rows whose new key lies below it.
  void (*plaetze)(const Platzsuche& suche);
  void (*verschieben)(const Umzug& umzug);
  // The keys of liste, all different, at most Zaehlen_hoechstens, written to
  // rangfolge in rising order.
  void (*rang)(const Schluessel* liste, Schluessel* rangfolge, std::size_t anzahl);
};

// Whether this build has each instruction set's steps: only where the
// processor family has it, and the build was not told to leave it out.
inline constexpr bool Avx512_gebaut = GENSUCHE_AVX512 != 0;
inline constexpr bool Avx2_gebaut = GENSUCHE_AVX2 != 0;
inline constexpr bool Neon_gebaut = GENSUCHE_NEON != 0;

// Each is defined only where it is built, and named only there.
extern const Rangschritte Avx512_schritte;
extern const Rangschritte Avx2_schritte;
extern const Rangschritte Neon_schritte;

// Whether this processor and system run them.
bool Avx512_moeglich();
bool Avx2_moeglich();
bool Neon_moeglich();
