#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "evolution/Vektorrang.hpp"

bool Vektorrang_moeglich() { return static_cast<bool>(__builtin_cpu_supports("avx512f")); }

// All keys stay in four registers; every key is compared with all of them at
// once, and the lanes past the last key count for nothing.
void Vektorrang(const std::uint64_t* liste, std::uint64_t* rangfolge, std::size_t anzahl) {
  constexpr std::size_t Spuren = 8;
  const auto gilt = [anzahl](std::size_t ab) {
    const std::size_t dort = anzahl > ab ? anzahl - ab : 0;
    return static_cast<__mmask8>(dort >= Spuren ? 0xFFU : (1U << dort) - 1U);
  };
  const __mmask8 g0 = gilt(0);
  const __mmask8 g1 = gilt(Spuren);
  const __mmask8 g2 = gilt(2 * Spuren);
  const __mmask8 g3 = gilt(3 * Spuren);
  const __m512i v0 = _mm512_maskz_loadu_epi64(g0, liste);
  const __m512i v1 = _mm512_maskz_loadu_epi64(g1, liste + Spuren);
  const __m512i v2 = _mm512_maskz_loadu_epi64(g2, liste + 2 * Spuren);
  const __m512i v3 = _mm512_maskz_loadu_epi64(g3, liste + 3 * Spuren);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const __m512i schluessel = _mm512_set1_epi64(static_cast<long long>(liste[i]));
    const unsigned darunter = _mm512_mask_cmplt_epu64_mask(g0, v0, schluessel) |
                              (unsigned{_mm512_mask_cmplt_epu64_mask(g1, v1, schluessel)} << 8U) |
                              (unsigned{_mm512_mask_cmplt_epu64_mask(g2, v2, schluessel)} << 16U) |
                              (unsigned{_mm512_mask_cmplt_epu64_mask(g3, v3, schluessel)} << 24U);
    rangfolge[std::popcount(darunter)] = liste[i];
  }
}

namespace {

constexpr std::size_t Schritt = 16;

// The rows from zeile on, a multiple of 16, that exist.
__mmask16 Vorhanden(std::size_t zeile, std::size_t anzahl) {
  return static_cast<__mmask16>(anzahl - zeile >= Schritt ? 0xFFFFU : (1U << (anzahl - zeile)) - 1U);
}

// Of those, the ones whose bit in maske is clear.
__mmask16 Frei(const std::uint64_t* maske, std::size_t zeile, std::size_t anzahl) {
  const auto bits = static_cast<unsigned>((~maske[zeile / 64] >> (zeile % 64)) & 0xFFFFU);
  return static_cast<__mmask16>(bits & Vorhanden(zeile, anzahl));
}

}  // namespace

// Each step takes 16 rows: the kept ones are pressed together into the
// scratch, then spread over the free places, eight gene words and sixteen
// results to a register. The steps start on a multiple of 16 at or before
// von; rows before von are kept and their places free, so they land where
// they were.
void Vektorverschieben(void* gene, float* ergebnisse, std::size_t von, std::size_t anzahl,
                       const std::uint64_t* geaendert, const std::uint64_t* besetzt, void* gene_zwischen,
                       float* ergebnisse_zwischen) {
  auto* const g = static_cast<long long*>(gene);
  auto* const gz = static_cast<long long*>(gene_zwischen);
  const std::size_t anfang = von / Schritt * Schritt;
  std::size_t k = 0;
  for (std::size_t zeile = anfang; zeile < anzahl; zeile += Schritt) {
    const __mmask16 da = Vorhanden(zeile, anzahl);
    const __mmask16 b = Frei(geaendert, zeile, anzahl);
    const auto b0 = static_cast<__mmask8>(b & 0xFFU);
    const auto b1 = static_cast<__mmask8>(b >> 8U);
    const __m512i g0 = _mm512_maskz_loadu_epi64(static_cast<__mmask8>(da & 0xFFU), g + zeile);
    const __m512i g1 = _mm512_maskz_loadu_epi64(static_cast<__mmask8>(da >> 8U), g + zeile + 8);
    const __m512i e = _mm512_maskz_loadu_epi32(da, ergebnisse + zeile);
    _mm512_storeu_si512(ergebnisse_zwischen + k, _mm512_maskz_compress_epi32(b, e));
    _mm512_storeu_si512(gz + k, _mm512_maskz_compress_epi64(b0, g0));
    k += static_cast<std::size_t>(std::popcount(unsigned{b0}));
    _mm512_storeu_si512(gz + k, _mm512_maskz_compress_epi64(b1, g1));
    k += static_cast<std::size_t>(std::popcount(unsigned{b1}));
  }
  k = 0;
  for (std::size_t zeile = anfang; zeile < anzahl; zeile += Schritt) {
    const __mmask16 f = Frei(besetzt, zeile, anzahl);
    const auto f0 = static_cast<__mmask8>(f & 0xFFU);
    const auto f1 = static_cast<__mmask8>(f >> 8U);
    _mm512_mask_storeu_epi32(ergebnisse + zeile, f,
                             _mm512_maskz_expand_epi32(f, _mm512_loadu_si512(ergebnisse_zwischen + k)));
    _mm512_mask_storeu_epi64(g + zeile, f0, _mm512_maskz_expand_epi64(f0, _mm512_loadu_si512(gz + k)));
    k += static_cast<std::size_t>(std::popcount(unsigned{f0}));
    _mm512_mask_storeu_epi64(g + zeile + 8, f1, _mm512_maskz_expand_epi64(f1, _mm512_loadu_si512(gz + k)));
    k += static_cast<std::size_t>(std::popcount(unsigned{f1}));
  }
}
