#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "evolution/Vektorrang.hpp"

bool Vektorrang_moeglich() { return __builtin_cpu_supports("avx512f") != 0; }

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
