#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "evolution/Vektorrang.hpp"

bool Vektorrang_moeglich() { return static_cast<bool>(__builtin_cpu_supports("avx512f")); }

namespace {

constexpr std::size_t Spuren = 8;
static_assert(Vektorrang_hoechstens == 4 * Spuren, "the keys of four registers");

// Of the eight keys from ab on, the lanes of those among the first anzahl.
__mmask8 Acht_ab(std::size_t ab, std::size_t anzahl) {
  const std::size_t dort = anzahl > ab ? anzahl - ab : 0;
  return static_cast<__mmask8>(dort >= Spuren ? 0xFFU : (1U << dort) - 1U);
}

}  // namespace

// All keys stay in four registers; every key is compared with all of them at
// once, and the lanes past the last key count for nothing.
void Vektorrang(const Schluessel* liste, Schluessel* rangfolge, std::size_t anzahl) {
  const __mmask8 g0 = Acht_ab(0, anzahl);
  const __mmask8 g1 = Acht_ab(Spuren, anzahl);
  const __mmask8 g2 = Acht_ab(2 * Spuren, anzahl);
  const __mmask8 g3 = Acht_ab(3 * Spuren, anzahl);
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

namespace {

constexpr std::size_t Blockzeilen = 16;

// The old key of every row, and past the last row keys above every other, up
// to a whole block. The magnitudes are written into the upper halves of keys
// that hold their rows.
static_assert(Zeilenbits == 32, "the keys are made by filling 32-bit halves");

void Alte_schluessel(const float* ergebnisse, std::size_t anzahl, Schluessel* alte) {
  const __m512i betrag = _mm512_set1_epi32(0x7FFFFFFF);
  // Result k of eight goes to the upper half of lane k, above its row.
  const __m512i oben = _mm512_setr_epi32(0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7);
  const __m512i acht = _mm512_set1_epi64(Spuren);
  const __m512i ende = _mm512_set1_epi64(static_cast<long long>(anzahl));
  const __m512i hoechster = _mm512_set1_epi64(-1);
  __m512i zeile = _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7);
  const std::size_t bis = (anzahl + Blockzeilen - 1) / Blockzeilen * Blockzeilen;
  for (std::size_t k = 0; k < bis; k += Spuren) {
    const __mmask8 da = _mm512_cmplt_epu64_mask(zeile, ende);
    const __m512i e = _mm512_and_si512(_mm512_maskz_loadu_epi32(__mmask16{da}, ergebnisse + k), betrag);
    const __m512i schluessel = _mm512_mask_permutexvar_epi32(zeile, 0xAAAA, oben, e);
    _mm512_storeu_si512(alte + k, _mm512_mask_blend_epi64(da, hoechster, schluessel));
    zeile = _mm512_add_epi64(zeile, acht);
  }
}

// Eight keys or counts; a class, so that an array of them keeps the
// register's alignment.
struct Acht {
  __m512i v;
};

// Every lane whose key lies above the one given counts schritt more.
template <std::size_t Register>
void Zaehlen(std::array<Acht, Register>& zaehler, const std::array<Acht, Register>& schluessel, Schluessel darunter,
             __m512i schritt) {
  const __m512i d = _mm512_set1_epi64(static_cast<long long>(darunter));
  for (std::size_t r = 0; r < Register; ++r) {
    zaehler[r].v =
        _mm512_mask_add_epi64(zaehler[r].v, _mm512_cmplt_epu64_mask(d, schluessel[r].v), zaehler[r].v, schritt);
  }
}

// The changed rows' keys, Register * 8 at most, each in a lane. Compared
// with all lanes at once: every new key, which counts one for the lanes
// above it; every changed row's old key, which counts one less, since that
// row no longer stands where the old keys say; and the last old key of every
// block of sixteen rows, which gives the block each place is in. Then, one
// key after another, the old keys below it in that block.
template <std::size_t Register>
void Plaetze_in_registern(const Schluessel* liste, std::size_t geaendert, const Schluessel* alte, std::size_t anzahl,
                          std::uint32_t* plaetze) {
  std::array<Acht, Register> schluessel{};
  std::array<Acht, Register> zaehler{};
  std::array<Acht, Register> block{};
  for (std::size_t r = 0; r < Register; ++r) {
    schluessel[r].v = _mm512_maskz_loadu_epi64(Acht_ab(r * Spuren, geaendert), liste + r * Spuren);
    zaehler[r].v = _mm512_setzero_si512();
    block[r].v = _mm512_setzero_si512();
  }
  const __m512i eins = _mm512_set1_epi64(1);
  const __m512i minus_eins = _mm512_set1_epi64(-1);
  for (std::size_t j = 0; j < geaendert; ++j) {
    Zaehlen(zaehler, schluessel, liste[j], eins);
    Zaehlen(zaehler, schluessel, alte[Zeile(liste[j])], minus_eins);
  }
  // A block whose last old key is below a key lies wholly below it.
  const std::size_t bloecke = (anzahl + Blockzeilen - 1) / Blockzeilen;
  for (std::size_t b = 0; b + 1 < bloecke; ++b) {
    Zaehlen(block, schluessel, alte[b * Blockzeilen + Blockzeilen - 1], eins);
  }
  std::array<std::uint64_t, 2 * Register * Spuren> zaehlungen{};
  for (std::size_t r = 0; r < Register; ++r) {
    _mm512_storeu_si512(&zaehlungen[r * Spuren], zaehler[r].v);
    _mm512_storeu_si512(&zaehlungen[(Register + r) * Spuren], block[r].v);
  }
  for (std::size_t i = 0; i < geaendert; ++i) {
    const __m512i s = _mm512_set1_epi64(static_cast<long long>(liste[i]));
    const std::size_t anfang = zaehlungen[Register * Spuren + i] * Blockzeilen;
    const unsigned darunter =
        _mm512_cmplt_epu64_mask(_mm512_loadu_si512(alte + anfang), s) |
        (unsigned{_mm512_cmplt_epu64_mask(_mm512_loadu_si512(alte + anfang + Spuren), s)} << Spuren);
    plaetze[i] = static_cast<std::uint32_t>(anfang + static_cast<std::size_t>(std::popcount(darunter)) + zaehlungen[i]);
  }
}

}  // namespace

void Vektorplaetze(const float* ergebnisse, std::size_t anzahl, const Schluessel* liste, std::size_t geaendert,
                   Schluessel* alte, std::uint32_t* plaetze) {
  Alte_schluessel(ergebnisse, anzahl, alte);
  switch ((geaendert + Spuren - 1) / Spuren) {
    case 1:
      Plaetze_in_registern<1>(liste, geaendert, alte, anzahl, plaetze);
      break;
    case 2:
      Plaetze_in_registern<2>(liste, geaendert, alte, anzahl, plaetze);
      break;
    case 3:
      Plaetze_in_registern<3>(liste, geaendert, alte, anzahl, plaetze);
      break;
    default:
      Plaetze_in_registern<4>(liste, geaendert, alte, anzahl, plaetze);
      break;
  }
}
