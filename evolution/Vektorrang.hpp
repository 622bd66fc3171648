#pragma once

// The ranking's steps on processors whose vector unit compares eight 64-bit
// keys at once and whose system keeps its registers: ranking a generation's
// few changed rows, finding their places, and moving the kept rows to the
// places left free. Only the ranking calls them, and only where
// Vektorrang_moeglich() holds; elsewhere they are empty, so that every build
// links on every processor.

#include <cstddef>
#include <cstdint>

#include "evolution/Schluessel.hpp"

// Whether this build has the vector ranking at all: only where the
// processor family can have such a unit.
inline constexpr bool Vektorrang_gebaut = GENSUCHE_VEKTORRANG != 0;

// Whether this processor and system run the vector ranking; never where it is
// not built.
bool Vektorrang_moeglich();

// The keys that the vector ranking and the vector places hold at once: four
// registers of eight.
inline constexpr std::size_t Vektorrang_hoechstens = 32;

// Writes the keys of liste, all different, to rangfolge in rising order:
// each key goes to the place given by the count of keys below it. At most
// Vektorrang_hoechstens keys.
void Vektorrang(const Schluessel* liste, Schluessel* rangfolge, std::size_t anzahl);

// Rows of slack that the vector moves and places need past the end of their
// scratch.
inline constexpr std::size_t Vektorrand = 16;

// Every kept row from von to anzahl moved to the free places among them, in
// their order, genes and result together: a row is kept where its bit in
// geaendert is clear, a place free where its bit in besetzt is clear. The
// rows are read into gene_zwischen and ergebnisse_zwischen first, which hold
// anzahl + Vektorrand rows.
void Vektorverschieben(void* gene, float* ergebnisse, std::size_t von, std::size_t anzahl,
                       const std::uint64_t* geaendert, const std::uint64_t* besetzt, void* gene_zwischen,
                       float* ergebnisse_zwischen);

// The place of each of the geaendert keys of liste (at most
// Vektorrang_hoechstens) in the ranking that follows: the keys of liste below
// it, and the kept rows whose old key is below it. liste holds the changed
// rows' new keys, in any order, and ergebnisse the old results of all anzahl
// rows, whose keys rise along the rows. alte is scratch for
// anzahl + Vektorrand keys.
void Vektorplaetze(const float* ergebnisse, std::size_t anzahl, const Schluessel* liste, std::size_t geaendert,
                   Schluessel* alte, std::uint32_t* plaetze);
