// Processors without the vector unit: the ranking never takes its path here,
// and these only let every build link, unoptimised ones too.

#include <cstddef>
#include <cstdint>

#include "evolution/Vektorrang.hpp"

bool Vektorrang_moeglich() { return false; }

void Vektorrang(const Schluessel* /*liste*/, Schluessel* /*rangfolge*/, std::size_t /*anzahl*/) {}

void Vektorverschieben(void* /*gene*/, float* /*ergebnisse*/, std::size_t /*von*/, std::size_t /*anzahl*/,
                       const std::uint64_t* /*geaendert*/, const std::uint64_t* /*besetzt*/, void* /*gene_zwischen*/,
                       float* /*ergebnisse_zwischen*/) {}

void Vektorplaetze(const float* /*ergebnisse*/, std::size_t /*anzahl*/, const Schluessel* /*liste*/,
                   std::size_t /*geaendert*/, Schluessel* /*alte*/, std::uint32_t* /*plaetze*/) {}
