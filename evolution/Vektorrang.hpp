#pragma once

// The ranking's steps on processors whose vector unit compares eight 64-bit
// keys at once and whose system keeps its registers: ranking a generation's
// few changed rows, finding their places, and moving the kept rows to the
// places left free. Chosen when the run's working space is made; the plain
// path gives the same rows everywhere else.

#include <cstddef>
#include <cstdint>

// Whether this build has the vector ranking at all: only where the
// processor family can have such a unit.
inline constexpr bool Vektorrang_gebaut = GENSUCHE_VEKTORRANG != 0;

// At most this many keys go through the vector ranking.
inline constexpr std::size_t Vektorrang_bis = 32;

// Populations of at most this many rows have their changed rows placed on
// the vector unit. It makes the key of every row and compares every changed
// key with the last of every sixteen, which beyond about 600 rows costs more
// than searching for each place.
inline constexpr std::size_t Vektorplaetze_bis = 512;

// Whether this processor and system run the vector ranking; only where it is
// built.
bool Vektorrang_moeglich();

// Writes the keys of liste, all different, to rangfolge in rising order:
// each key goes to the place given by the count of keys below it. At most
// Vektorrang_bis keys; only where Vektorrang_moeglich() holds.
void Vektorrang(const std::uint64_t* liste, std::uint64_t* rangfolge, std::size_t anzahl);

// Rows of slack that the vector moves need past the end of their scratch.
inline constexpr std::size_t Vektorrand = 16;

// Every kept row from von to anzahl moved to the free places among them, in
// their order, genes and result together: a row is kept where its bit in
// geaendert is clear, a place free where its bit in besetzt is clear. The
// rows are read into gene_zwischen and ergebnisse_zwischen first, which hold
// anzahl + Vektorrand rows. Only where Vektorrang_moeglich() holds.
void Vektorverschieben(void* gene, float* ergebnisse, std::size_t von, std::size_t anzahl,
                       const std::uint64_t* geaendert, const std::uint64_t* besetzt, void* gene_zwischen,
                       float* ergebnisse_zwischen);

// The place of each of the geaendert keys of liste (at most Vektorrang_bis)
// in the ranking that follows: the keys of liste below it, and the kept rows
// whose old key is below it. Keys are the ranking's, the magnitude of the
// stored single in the upper 32 bits and the row in the lower; liste holds
// the changed rows' new keys, in any order, and ergebnisse the old results
// of all anzahl rows (at most Vektorplaetze_bis), whose keys rise along the
// rows. alte is scratch for anzahl + Vektorrand keys. Only where
// Vektorrang_moeglich() holds.
void Vektorplaetze(const float* ergebnisse, std::size_t anzahl, const std::uint64_t* liste, std::size_t geaendert,
                   std::uint64_t* alte, std::uint32_t* plaetze);
