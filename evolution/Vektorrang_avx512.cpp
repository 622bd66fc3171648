// The ranking's steps for processors with AVX-512: sixteen magnitudes or
// eight keys to a register, masks for every comparison, and rows pressed
// together and spread out again by the unit's own compress and expand.
// Only intrinsics here and no library template that another file could
// share: whatever this file compiles runs only where the unit is.

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "evolution/Vektorrang.hpp"

bool Avx512_moeglich() { return static_cast<bool>(__builtin_cpu_supports("avx512f")); }

namespace {

constexpr std::size_t Spuren = 16;
constexpr std::size_t Schluesselspuren = 8;
static_assert(Zaehlen_hoechstens == 2 * Spuren, "the changed rows' magnitudes fill two registers at most");
static_assert(Zeilenbits == 32, "a key is its magnitude's bits above its row");

// A register; a class, so that arrays of them keep the register's alignment.
struct Reg {
  __m512i v;
};

const void* Roh(const void* p) { return p; }
void* Roh(void* p) { return p; }

std::size_t Bits(unsigned wert) { return _mm_popcnt_u32(wert); }

std::size_t Kleiner(std::size_t a, std::size_t b) { return a < b ? a : b; }

// Of the lanes from ab on, those below anzahl.
__mmask16 Vorhanden(std::size_t ab, std::size_t anzahl) {
  const std::size_t dort = anzahl > ab ? anzahl - ab : 0;
  return static_cast<__mmask16>(dort >= Spuren ? 0xFFFFU : (1U << dort) - 1U);
}

// The rows' old magnitudes, and past the last row, up to a whole register
// (a block), a value above every magnitude.
void Alte_betraege(const Platzsuche& s) {
  const __m512i betrag = _mm512_set1_epi32(0x7FFFFFFF);
  for (std::size_t x = 0; x < s.anzahl; x += Spuren) {
    const __mmask16 da = Vorhanden(x, s.anzahl);
    const __m512i e = _mm512_maskz_loadu_epi32(da, s.ergebnisse + x);
    _mm512_storeu_si512(Roh(s.alte + x), _mm512_mask_and_epi32(betrag, da, e, betrag));
  }
  for (std::size_t i = 0; i < s.geaendert; ++i) {
    s.alte[s.zeilen[i]] = s.alte_betraege[i];
  }
}

// Each changed row's key against every other's: the lanes count the keys
// below their own.
template <std::size_t Register>
void Raenge(const Platzsuche& s, std::uint64_t* raenge) {
  std::array<Reg, Register> schluessel{};
  std::array<Reg, Register> rang{};
  for (std::size_t q = 0; q < Register; ++q) {
    // The masked forms, whose lanes start from zero, not from nothing.
    const __m512i zeile = _mm512_maskz_cvtepu32_epi64(
        0xFF, _mm256_loadu_si256(static_cast<const __m256i*>(Roh(s.zeilen + q * Schluesselspuren))));
    const __m512i betrag = _mm512_maskz_cvtepu32_epi64(
        0xFF, _mm256_loadu_si256(static_cast<const __m256i*>(Roh(s.betraege + q * Schluesselspuren))));
    schluessel[q].v = _mm512_or_si512(_mm512_maskz_slli_epi64(0xFF, betrag, Zeilenbits), zeile);
    rang[q].v = _mm512_setzero_si512();
  }
  const __m512i eins = _mm512_set1_epi64(1);
  for (std::size_t j = 0; j < s.geaendert; ++j) {
    const __m512i d = _mm512_set1_epi64(
        static_cast<long long>(std::uint64_t{s.betraege[j]} << Zeilenbits | std::uint64_t{s.zeilen[j]}));
    for (std::size_t q = 0; q < Register; ++q) {
      rang[q].v = _mm512_mask_add_epi64(rang[q].v, _mm512_cmpgt_epu64_mask(schluessel[q].v, d), rang[q].v, eins);
    }
  }
  for (std::size_t q = 0; q < Register; ++q) {
    _mm512_storeu_si512(Roh(raenge + q * Schluesselspuren), rang[q].v);
  }
}

// For each changed row, the blocks of sixteen rows whose old magnitudes all
// lie below its new one (unten), and all at or below it (bis).
template <std::size_t Register>
void Bloecke(const Platzsuche& s, std::uint32_t* unten, std::uint32_t* bis) {
  std::array<Reg, Register> betrag{};
  std::array<Reg, Register> u{};
  std::array<Reg, Register> b{};
  for (std::size_t r = 0; r < Register; ++r) {
    betrag[r].v = _mm512_loadu_si512(Roh(s.betraege + r * Spuren));
    u[r].v = _mm512_setzero_si512();
    b[r].v = _mm512_setzero_si512();
  }
  const __m512i eins = _mm512_set1_epi32(1);
  // The old magnitudes rise along the rows: a block whose last one is below
  // lies wholly below.
  const std::size_t bloecke = (s.anzahl + Spuren - 1) / Spuren;
  for (std::size_t k = 0; k + 1 < bloecke; ++k) {
    const __m512i letzter = _mm512_set1_epi32(static_cast<int>(s.alte[k * Spuren + Spuren - 1]));
    for (std::size_t r = 0; r < Register; ++r) {
      u[r].v = _mm512_mask_add_epi32(u[r].v, _mm512_cmpgt_epu32_mask(betrag[r].v, letzter), u[r].v, eins);
      b[r].v = _mm512_mask_add_epi32(b[r].v, _mm512_cmpge_epu32_mask(betrag[r].v, letzter), b[r].v, eins);
    }
  }
  for (std::size_t r = 0; r < Register; ++r) {
    _mm512_storeu_si512(Roh(unten + r * Spuren), u[r].v);
    _mm512_storeu_si512(Roh(bis + r * Spuren), b[r].v);
  }
}

template <std::size_t Register>
void Plaetze_in_registern(const Platzsuche& s) {
  alignas(64) std::array<std::uint64_t, Register * Spuren> raenge{};
  alignas(64) std::array<std::uint32_t, Register * Spuren> unten{};
  alignas(64) std::array<std::uint32_t, Register * Spuren> bis{};
  // The magnitudes first, so that their stores are done when they are read.
  Alte_betraege(s);
  Raenge<Register * Spuren / Schluesselspuren>(s, raenge.data());
  Bloecke<Register>(s, unten.data(), bis.data());
  // The changed rows before each word of the marks.
  std::array<std::uint32_t, Zaehlzeilen_hoechstens / 64 + 1> davor{};
  const std::size_t worte = s.anzahl / 64 + 1;
  for (std::size_t w = 0; w + 1 < worte; ++w) {
    davor[w + 1] = davor[w] + static_cast<std::uint32_t>(_mm_popcnt_u64(s.markiert[w]));
  }
  for (std::size_t i = 0; i < s.geaendert; ++i) {
    const __m512i betrag = _mm512_set1_epi32(static_cast<int>(s.betraege[i]));
    const std::size_t u = std::size_t{unten[i]} * Spuren;
    const std::size_t b = std::size_t{bis[i]} * Spuren;
    // The old rows of this magnitude stand from erste to ende.
    const std::size_t erste = u + Bits(_mm512_cmplt_epu32_mask(_mm512_loadu_si512(Roh(s.alte + u)), betrag));
    const std::size_t ende = b + Bits(_mm512_cmple_epu32_mask(_mm512_loadu_si512(Roh(s.alte + b)), betrag));
    // Among them the old order is the rows' order.
    const std::size_t zeile = s.zeilen[i];
    const std::size_t alt_unter = Kleiner(zeile > erste ? zeile : erste, ende);
    const std::size_t w = alt_unter / 64;
    const std::size_t davon_geaendert =
        davor[w] + _mm_popcnt_u64(s.markiert[w] & ((std::uint64_t{1} << (alt_unter % 64)) - 1U));
    s.plaetze[i] = static_cast<std::uint32_t>(alt_unter - davon_geaendert + raenge[i]);
  }
}

void Plaetze(const Platzsuche& s) {
  if (s.geaendert <= Spuren) {
    Plaetze_in_registern<1>(s);
  } else {
    Plaetze_in_registern<2>(s);
  }
}

// Of the sixteen places from zeile on, those whose byte in besetzt is 0.
__mmask16 Frei(const std::uint8_t* besetzt, std::size_t zeile) {
  const __m128i bytes = _mm_loadu_si128(static_cast<const __m128i*>(Roh(besetzt + zeile)));
  return static_cast<__mmask16>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
}

// Each step takes sixteen rows: the kept ones are pressed together into the
// scratch, then spread over the free places, eight gene words and sixteen
// results to a register. The steps start on a multiple of sixteen at or
// before von; rows before von are kept and their places free, so they land
// where they were.
void Verschieben(const Umzug& u) {
  auto* const g = static_cast<long long*>(Roh(u.variablen));
  auto* const gz = static_cast<long long*>(Roh(u.gene_zwischen));
  float* const e = u.ergebnisse;
  float* const ez = u.ergebnisse_zwischen;
  const std::size_t anfang = u.von / Spuren * Spuren;
  std::size_t k = 0;
  for (std::size_t zeile = anfang; zeile < u.anzahl; zeile += Spuren) {
    const __mmask16 da = Vorhanden(zeile, u.anzahl);
    const auto behalten =
        static_cast<__mmask16>(static_cast<unsigned>(~u.geaendert[zeile / 64] >> (zeile % 64)) & unsigned{da});
    const auto vorne = static_cast<__mmask8>(behalten & 0xFFU);
    const auto hinten = static_cast<__mmask8>(behalten >> 8U);
    const __m512i g0 = _mm512_maskz_loadu_epi64(static_cast<__mmask8>(da & 0xFFU), g + zeile);
    const __m512i g1 = _mm512_maskz_loadu_epi64(static_cast<__mmask8>(da >> 8U), g + zeile + 8);
    const __m512 r = _mm512_maskz_loadu_ps(da, e + zeile);
    _mm512_storeu_ps(ez + k, _mm512_maskz_compress_ps(behalten, r));
    _mm512_storeu_si512(gz + k, _mm512_maskz_compress_epi64(vorne, g0));
    _mm512_storeu_si512(gz + k + Bits(vorne), _mm512_maskz_compress_epi64(hinten, g1));
    k += Bits(behalten);
  }
  k = 0;
  for (std::size_t zeile = anfang; zeile < u.anzahl; zeile += Spuren) {
    const __mmask16 da = Vorhanden(zeile, u.anzahl);
    const auto frei = static_cast<__mmask16>(Frei(u.besetzt, zeile) & da);
    const auto vorne = static_cast<__mmask8>(frei & 0xFFU);
    const auto hinten = static_cast<__mmask8>(frei >> 8U);
    const __m512 r = _mm512_maskz_expand_ps(frei, _mm512_loadu_ps(ez + k));
    const __m512i g0 = _mm512_maskz_expand_epi64(vorne, _mm512_loadu_si512(gz + k));
    const __m512i g1 = _mm512_maskz_expand_epi64(hinten, _mm512_loadu_si512(gz + k + Bits(vorne)));
    k += Bits(frei);
    // Whole blocks are stored whole: the places taken get their changed rows
    // afterwards, whatever lies in them now. Only a last block that ends
    // before sixteen rows needs masks.
    if (da == 0xFFFFU) {
      _mm512_storeu_ps(e + zeile, r);
      _mm512_storeu_si512(g + zeile, g0);
      _mm512_storeu_si512(g + zeile + 8, g1);
    } else {
      _mm512_mask_storeu_ps(e + zeile, da, r);
      _mm512_mask_storeu_epi64(g + zeile, static_cast<__mmask8>(da & 0xFFU), g0);
      _mm512_mask_storeu_epi64(g + zeile + 8, static_cast<__mmask8>(da >> 8U), g1);
    }
  }
}

// Of the eight keys from ab on, the lanes of those among the first anzahl.
__mmask8 Acht_ab(std::size_t ab, std::size_t anzahl) {
  const std::size_t dort = anzahl > ab ? anzahl - ab : 0;
  return static_cast<__mmask8>(dort >= Schluesselspuren ? 0xFFU : (1U << dort) - 1U);
}

// All keys stay in four registers; every key is compared with all of them at
// once, and the lanes past the last key count for nothing.
void Rang(const Schluessel* liste, Schluessel* rangfolge, std::size_t anzahl) {
  static_assert(Zaehlen_hoechstens == 4 * Schluesselspuren, "the keys of four registers");
  const __mmask8 g0 = Acht_ab(0, anzahl);
  const __mmask8 g1 = Acht_ab(Schluesselspuren, anzahl);
  const __mmask8 g2 = Acht_ab(2 * Schluesselspuren, anzahl);
  const __mmask8 g3 = Acht_ab(3 * Schluesselspuren, anzahl);
  const __m512i v0 = _mm512_maskz_loadu_epi64(g0, liste);
  const __m512i v1 = _mm512_maskz_loadu_epi64(g1, liste + Schluesselspuren);
  const __m512i v2 = _mm512_maskz_loadu_epi64(g2, liste + 2 * Schluesselspuren);
  const __m512i v3 = _mm512_maskz_loadu_epi64(g3, liste + 3 * Schluesselspuren);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const __m512i schluessel = _mm512_set1_epi64(static_cast<long long>(liste[i]));
    const unsigned darunter = _mm512_mask_cmplt_epu64_mask(g0, v0, schluessel) |
                              (unsigned{_mm512_mask_cmplt_epu64_mask(g1, v1, schluessel)} << 8U) |
                              (unsigned{_mm512_mask_cmplt_epu64_mask(g2, v2, schluessel)} << 16U) |
                              (unsigned{_mm512_mask_cmplt_epu64_mask(g3, v3, schluessel)} << 24U);
    rangfolge[Bits(darunter)] = liste[i];
  }
}

}  // namespace

const Rangschritte Avx512_schritte{.plaetze = Plaetze, .verschieben = Verschieben, .rang = Rang};
