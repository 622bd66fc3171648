// The ranking's steps for processors with AVX2, which every x86-64 processor
// of the last decade has: eight magnitudes or four keys to a register. Rows
// are pressed together and spread out by permutations looked up in tables,
// an entry for every pattern of kept or free lanes. Only intrinsics here and
// no library template that another file could share: whatever this file
// compiles runs only where the unit is.

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "evolution/Vektorrang.hpp"

bool Avx2_moeglich() {
  return static_cast<bool>(__builtin_cpu_supports("avx2")) && static_cast<bool>(__builtin_cpu_supports("popcnt"));
}

namespace {

constexpr std::size_t Spuren = 8;
constexpr std::size_t Schluesselspuren = 4;
static_assert(Zaehlen_hoechstens == 4 * Spuren, "the changed rows' magnitudes fill four registers at most");
static_assert(Zeilenbits == 32, "a key is its magnitude's bits above its row");

// A register; a class, so that arrays of them keep the register's alignment.
struct Reg {
  __m256i v;
};

const __m256i* Als_reg(const void* p) { return static_cast<const __m256i*>(p); }
__m256i* Als_reg(void* p) { return static_cast<__m256i*>(p); }
const __m128i* Als_halbreg(const void* p) { return static_cast<const __m128i*>(p); }
long long* Als_worte(void* p) { return static_cast<long long*>(p); }

std::size_t Bits(unsigned wert) { return _mm_popcnt_u32(wert); }

std::size_t Kleiner(std::size_t a, std::size_t b) { return a < b ? a : b; }

// The instructions compare as signed; every magnitude and row is below 2^31
// and every key below 2^63, so they compare as they are.
unsigned Maske(__m256i vergleich) { return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(vergleich))); }

// The 32-bit lanes below rest, as a mask of whole lanes.
__m256i Die_ersten(std::size_t rest) {
  const int anzahl = rest >= Spuren ? static_cast<int>(Spuren) : static_cast<int>(rest);
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(anzahl), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The rows of a block; the places are counted a block at a time.
constexpr std::size_t Blockzeilen = 16;

// The rows' old magnitudes, and past the last row, up to a whole block, a
// value above every magnitude.
void Alte_betraege(const Platzsuche& s) {
  const __m256i betrag = _mm256_set1_epi32(0x7FFFFFFF);
  const std::size_t bis = (s.anzahl + Blockzeilen - 1) / Blockzeilen * Blockzeilen;
  std::size_t x = 0;
  for (; x + Spuren <= s.anzahl; x += Spuren) {
    _mm256_storeu_si256(Als_reg(s.alte + x),
                        _mm256_and_si256(_mm256_castps_si256(_mm256_loadu_ps(s.ergebnisse + x)), betrag));
  }
  for (; x < bis; x += Spuren) {
    const __m256i da = Die_ersten(s.anzahl > x ? s.anzahl - x : 0);
    const __m256i e = _mm256_castps_si256(_mm256_maskload_ps(s.ergebnisse + x, da));
    _mm256_storeu_si256(Als_reg(s.alte + x), _mm256_blendv_epi8(betrag, _mm256_and_si256(e, betrag), da));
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
    const __m256i zeile = _mm256_cvtepu32_epi64(_mm_loadu_si128(Als_halbreg(s.zeilen + q * Schluesselspuren)));
    const __m256i betrag = _mm256_cvtepu32_epi64(_mm_loadu_si128(Als_halbreg(s.betraege + q * Schluesselspuren)));
    schluessel[q].v = _mm256_or_si256(_mm256_slli_epi64(betrag, Zeilenbits), zeile);
    rang[q].v = _mm256_setzero_si256();
  }
  for (std::size_t j = 0; j < s.geaendert; ++j) {
    const __m256i d = _mm256_set1_epi64x(
        static_cast<long long>(std::uint64_t{s.betraege[j]} << Zeilenbits | std::uint64_t{s.zeilen[j]}));
    for (std::size_t q = 0; q < Register; ++q) {
      rang[q].v = _mm256_sub_epi64(rang[q].v, _mm256_cmpgt_epi64(schluessel[q].v, d));
    }
  }
  for (std::size_t q = 0; q < Register; ++q) {
    _mm256_storeu_si256(Als_reg(raenge + q * Schluesselspuren), rang[q].v);
  }
}

// For each changed row, the blocks of sixteen rows whose old magnitudes all
// lie below its new one (unten), and all at or below it (bis).
template <std::size_t Register>
void Bloecke(const Platzsuche& s, std::uint32_t* unten, std::uint32_t* bis) {
  std::array<Reg, Register> betrag{};
  std::array<Reg, Register> darueber{};
  std::array<Reg, Register> u{};
  std::array<Reg, Register> b{};
  for (std::size_t r = 0; r < Register; ++r) {
    betrag[r].v = _mm256_loadu_si256(Als_reg(s.betraege + r * Spuren));
    darueber[r].v = _mm256_add_epi32(betrag[r].v, _mm256_set1_epi32(1));
    u[r].v = _mm256_setzero_si256();
    b[r].v = _mm256_setzero_si256();
  }
  // The old magnitudes rise along the rows: a block whose last one is below
  // lies wholly below.
  const std::size_t bloecke = (s.anzahl + Blockzeilen - 1) / Blockzeilen;
  for (std::size_t k = 0; k + 1 < bloecke; ++k) {
    const __m256i letzter = _mm256_set1_epi32(static_cast<int>(s.alte[k * Blockzeilen + Blockzeilen - 1]));
    for (std::size_t r = 0; r < Register; ++r) {
      u[r].v = _mm256_sub_epi32(u[r].v, _mm256_cmpgt_epi32(betrag[r].v, letzter));
      b[r].v = _mm256_sub_epi32(b[r].v, _mm256_cmpgt_epi32(darueber[r].v, letzter));
    }
  }
  for (std::size_t r = 0; r < Register; ++r) {
    _mm256_storeu_si256(Als_reg(unten + r * Spuren), u[r].v);
    _mm256_storeu_si256(Als_reg(bis + r * Spuren), b[r].v);
  }
}

// The old magnitudes of the block from zeile on below grenze.
std::size_t Im_block_unter(const std::uint32_t* alte, std::size_t zeile, __m256i grenze) {
  return Bits(Maske(_mm256_cmpgt_epi32(grenze, _mm256_loadu_si256(Als_reg(alte + zeile)))) |
              Maske(_mm256_cmpgt_epi32(grenze, _mm256_loadu_si256(Als_reg(alte + zeile + Spuren)))) << Spuren);
}

template <std::size_t Register>
void Plaetze_in_registern(const Platzsuche& s) {
  alignas(32) std::array<std::uint64_t, Register * Spuren> raenge{};
  alignas(32) std::array<std::uint32_t, Register * Spuren> unten{};
  alignas(32) std::array<std::uint32_t, Register * Spuren> bis{};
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
    const std::uint32_t betrag = s.betraege[i];
    const std::size_t u = std::size_t{unten[i]} * Blockzeilen;
    const std::size_t b = std::size_t{bis[i]} * Blockzeilen;
    // The old rows of this magnitude stand from erste to ende.
    const std::size_t erste = u + Im_block_unter(s.alte, u, _mm256_set1_epi32(static_cast<int>(betrag)));
    const std::size_t ende = b + Im_block_unter(s.alte, b, _mm256_set1_epi32(static_cast<int>(betrag + 1)));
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
  switch ((s.geaendert + Spuren - 1) / Spuren) {
    case 0:
    case 1:
      Plaetze_in_registern<1>(s);
      break;
    case 2:
      Plaetze_in_registern<2>(s);
      break;
    case 3:
      Plaetze_in_registern<3>(s);
      break;
    default:
      Plaetze_in_registern<4>(s);
      break;
  }
}

// For each pattern of four 64-bit lanes, the 32-bit lanes of a permutation
// that takes the set lanes to the front in their order (vorne), or the
// front lanes to the set ones (verteilt).
using Vierertafel = std::array<std::array<std::uint32_t, 8>, 16>;
constexpr Vierertafel Vierertafel_machen(bool vorne) {
  Vierertafel t{};
  for (unsigned m = 0; m < 16; ++m) {
    unsigned k = 0;
    for (unsigned l = 0; l < 4; ++l) {
      if ((m >> l & 1U) != 0) {
        const std::size_t von = vorne ? l : k;
        const std::size_t nach = vorne ? k : l;
        t[m][2 * nach] = static_cast<std::uint32_t>(2 * von);
        t[m][2 * nach + 1] = static_cast<std::uint32_t>(2 * von + 1);
        ++k;
      }
    }
  }
  return t;
}
constexpr Vierertafel Vier_vorne = Vierertafel_machen(true);
constexpr Vierertafel Vier_verteilt = Vierertafel_machen(false);

// The same for eight 32-bit lanes, a byte to a lane.
using Achtertafel = std::array<std::uint64_t, 256>;
constexpr Achtertafel Achtertafel_machen(bool vorne) {
  Achtertafel t{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned k = 0;
    for (unsigned l = 0; l < 8; ++l) {
      if ((m >> l & 1U) != 0) {
        const std::size_t von = vorne ? l : k;
        const std::size_t nach = vorne ? k : l;
        t[m] |= std::uint64_t{von} << (8 * nach);
        ++k;
      }
    }
  }
  return t;
}
constexpr Achtertafel Acht_vorne = Achtertafel_machen(true);
constexpr Achtertafel Acht_verteilt = Achtertafel_machen(false);

__m256i Acht(std::uint64_t bytes) { return _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(bytes))); }
__m256i Vier(const std::array<std::uint32_t, 8>& spuren) { return _mm256_loadu_si256(Als_reg(spuren.data())); }

// The eight bits of maske from zeile on, a multiple of eight.
unsigned Acht_bits(const std::uint64_t* maske, std::size_t zeile) {
  return static_cast<unsigned>(maske[zeile / 64] >> (zeile % 64)) & 0xFFU;
}

// Of the eight places from zeile on, those whose byte in besetzt is 0.
unsigned Acht_frei(const std::uint8_t* besetzt, std::size_t zeile) {
  const __m128i bytes = _mm_loadl_epi64(static_cast<const __m128i*>(static_cast<const void*>(besetzt + zeile)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()))) & 0xFFU;
}

// Eight rows' genes, four to a register, and results, from zeile on; where
// fewer rows are left, the lanes past the last are neither read nor written.
// The processor's masked moves are slow, so only the last step takes them.
struct Achtzeilen {
  __m256i g0;
  __m256i g1;
  __m256 r;
};

__m256i Vordere_haelfte(__m256i da) { return _mm256_cvtepi32_epi64(_mm256_castsi256_si128(da)); }
__m256i Hintere_haelfte(__m256i da) { return _mm256_cvtepi32_epi64(_mm256_extracti128_si256(da, 1)); }

Achtzeilen Laden(const long long* g, const float* e, std::size_t rest) {
  if (rest >= Spuren) {
    return {.g0 = _mm256_loadu_si256(Als_reg(g)), .g1 = _mm256_loadu_si256(Als_reg(g + 4)), .r = _mm256_loadu_ps(e)};
  }
  const __m256i da = Die_ersten(rest);
  return {.g0 = _mm256_maskload_epi64(g, Vordere_haelfte(da)),
          .g1 = _mm256_maskload_epi64(g + 4, Hintere_haelfte(da)),
          .r = _mm256_maskload_ps(e, da)};
}

void Speichern(long long* g, float* e, std::size_t rest, const Achtzeilen& zeilen) {
  if (rest >= Spuren) {
    _mm256_storeu_si256(Als_reg(g), zeilen.g0);
    _mm256_storeu_si256(Als_reg(g + 4), zeilen.g1);
    _mm256_storeu_ps(e, zeilen.r);
    return;
  }
  const __m256i da = Die_ersten(rest);
  _mm256_maskstore_epi64(g, Vordere_haelfte(da), zeilen.g0);
  _mm256_maskstore_epi64(g + 4, Hintere_haelfte(da), zeilen.g1);
  _mm256_maskstore_ps(e, da, zeilen.r);
}

// The lanes of the eight rows from zeile on that exist.
unsigned Vorhanden(std::size_t rest) { return rest >= Spuren ? 0xFFU : (1U << rest) - 1U; }

// Each step takes eight rows: the kept ones are pressed together into the
// scratch, then spread over the free places. The steps start on a multiple
// of eight at or before von; rows before von are kept and their places free,
// so they land where they were.
void Verschieben(const Umzug& u) {
  long long* const g = Als_worte(u.variablen);
  long long* const gz = Als_worte(u.gene_zwischen);
  float* const e = u.ergebnisse;
  float* const ez = u.ergebnisse_zwischen;
  const std::size_t anfang = u.von / Spuren * Spuren;
  std::size_t k = 0;
  for (std::size_t zeile = anfang; zeile < u.anzahl; zeile += Spuren) {
    const std::size_t rest = u.anzahl - zeile;
    const unsigned behalten = ~Acht_bits(u.geaendert, zeile) & Vorhanden(rest);
    const Achtzeilen alt = Laden(g + zeile, e + zeile, rest);
    _mm256_storeu_ps(ez + k, _mm256_permutevar8x32_ps(alt.r, Acht(Acht_vorne[behalten])));
    _mm256_storeu_si256(Als_reg(gz + k), _mm256_permutevar8x32_epi32(alt.g0, Vier(Vier_vorne[behalten & 0xFU])));
    _mm256_storeu_si256(Als_reg(gz + k + Bits(behalten & 0xFU)),
                        _mm256_permutevar8x32_epi32(alt.g1, Vier(Vier_vorne[behalten >> 4U])));
    k += Bits(behalten);
  }
  k = 0;
  for (std::size_t zeile = anfang; zeile < u.anzahl; zeile += Spuren) {
    const std::size_t rest = u.anzahl - zeile;
    const unsigned frei = Acht_frei(u.besetzt, zeile) & Vorhanden(rest);
    const Achtzeilen neu{
        .g0 = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(Als_reg(gz + k)), Vier(Vier_verteilt[frei & 0xFU])),
        .g1 = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(Als_reg(gz + k + Bits(frei & 0xFU))),
                                          Vier(Vier_verteilt[frei >> 4U])),
        .r = _mm256_permutevar8x32_ps(_mm256_loadu_ps(ez + k), Acht(Acht_verteilt[frei]))};
    k += Bits(frei);
    Speichern(g + zeile, e + zeile, rest, neu);
  }
}

// Every key against every other, as for the places; then each key goes to
// the place its count gives.
void Rang(const Schluessel* liste, Schluessel* rangfolge, std::size_t anzahl) {
  constexpr std::size_t Register = Zaehlen_hoechstens / Schluesselspuren;
  std::array<Reg, Register> schluessel{};
  std::array<Reg, Register> rang{};
  for (std::size_t q = 0; q < Register; ++q) {
    schluessel[q].v = _mm256_loadu_si256(Als_reg(liste + q * Schluesselspuren));
    rang[q].v = _mm256_setzero_si256();
  }
  const std::size_t register_belegt = (anzahl + Schluesselspuren - 1) / Schluesselspuren;
  for (std::size_t j = 0; j < anzahl; ++j) {
    const __m256i d = _mm256_set1_epi64x(static_cast<long long>(liste[j]));
    for (std::size_t q = 0; q < register_belegt; ++q) {
      rang[q].v = _mm256_sub_epi64(rang[q].v, _mm256_cmpgt_epi64(schluessel[q].v, d));
    }
  }
  alignas(32) std::array<std::uint64_t, Zaehlen_hoechstens> raenge{};
  for (std::size_t q = 0; q < register_belegt; ++q) {
    _mm256_storeu_si256(Als_reg(raenge.data() + q * Schluesselspuren), rang[q].v);
  }
  for (std::size_t i = 0; i < anzahl; ++i) {
    rangfolge[raenge[i]] = liste[i];
  }
}

}  // namespace

const Rangschritte Avx2_schritte{.plaetze = Plaetze, .verschieben = Verschieben, .rang = Rang};
