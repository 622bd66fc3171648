// The ranking's steps for aarch64 processors, whose vector unit (NEON) every
// one of them has: four magnitudes or two keys to a register. The unit has
// no mask registers and no compress or expand: rows are pressed together and
// spread out by byte lookups in tables, an entry for every pattern of kept or
// free lanes, and comparisons are counted by adding their all-ones lanes.
// The unit needs no flag to compile for, so nothing compiled here can reach
// a processor without it.

#include <arm_neon.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "evolution/Vektorrang.hpp"

bool Neon_moeglich() { return true; }

namespace {

constexpr std::size_t Spuren = 4;
constexpr std::size_t Schluesselspuren = 2;
constexpr std::size_t Registerbytes = 16;
constexpr std::size_t Zeilenbytes = sizeof(Individuum);
static_assert(Zaehlen_hoechstens == 8 * Spuren, "the changed rows' magnitudes fill eight registers at most");
static_assert(Zeilenbits == 32, "a key is its magnitude's bits above its row");
static_assert(Zeilenbytes * 2 == Registerbytes, "two rows' genes fill a register");
static_assert(std::endian::native == std::endian::little, "a key's row lies in the lower half of its lanes");

const std::uint8_t* Als_bytes(const void* p) { return static_cast<const std::uint8_t*>(p); }
std::uint8_t* Als_bytes(void* p) { return static_cast<std::uint8_t*>(p); }

// The set bits of a word, counted a byte at a time by the unit, which the
// processor's integer side cannot do alone.
std::size_t Bits(std::uint64_t wert) { return vaddv_u8(vcnt_u8(vcreate_u8(wert))); }

std::size_t Kleiner(std::size_t a, std::size_t b) { return a < b ? a : b; }

// How many lanes of a sum of comparisons were true: a true lane is all ones,
// that is minus one, so the lanes add up to the count negated, modulo 2^32.
std::size_t Wahre(uint32x4_t summe) { return static_cast<std::uint32_t>(0U - vaddvq_u32(summe)); }

// The rows of a block; the places are counted a block at a time.
constexpr std::size_t Blockzeilen = 16;

// The rows' old magnitudes, and past the last row, up to a whole block, a
// value above every magnitude.
void Alte_betraege(const Platzsuche& s) {
  constexpr std::uint32_t Ohne_vorzeichen = 0x7FFFFFFFU;
  const uint32x4_t betrag = vdupq_n_u32(Ohne_vorzeichen);
  const std::size_t bis = (s.anzahl + Blockzeilen - 1) / Blockzeilen * Blockzeilen;
  std::size_t x = 0;
  for (; x + Spuren <= s.anzahl; x += Spuren) {
    vst1q_u32(s.alte + x, vandq_u32(vreinterpretq_u32_f32(vld1q_f32(s.ergebnisse + x)), betrag));
  }
  // The last few rows one by one: nothing may be read past them.
  for (; x < s.anzahl; ++x) {
    s.alte[x] = std::bit_cast<std::uint32_t>(s.ergebnisse[x]) & Ohne_vorzeichen;
  }
  for (; x < bis; ++x) {
    s.alte[x] = Ohne_vorzeichen;
  }
  for (std::size_t i = 0; i < s.geaendert; ++i) {
    s.alte[s.zeilen[i]] = s.alte_betraege[i];
  }
}

// Each changed row's key against every other's: the lanes count the keys
// below their own. The keys are made by interleaving rows and magnitudes,
// the row in the lower half.
template <std::size_t Register>
void Raenge(const Platzsuche& s, std::uint64_t* raenge) {
  std::array<uint64x2_t, 2 * Register> schluessel{};
  std::array<uint64x2_t, 2 * Register> rang{};
  for (std::size_t r = 0; r < Register; ++r) {
    const uint32x4_t zeile = vld1q_u32(s.zeilen + r * Spuren);
    const uint32x4_t betrag = vld1q_u32(s.betraege + r * Spuren);
    schluessel[2 * r] = vreinterpretq_u64_u32(vzip1q_u32(zeile, betrag));
    schluessel[2 * r + 1] = vreinterpretq_u64_u32(vzip2q_u32(zeile, betrag));
    rang[2 * r] = vdupq_n_u64(0);
    rang[2 * r + 1] = vdupq_n_u64(0);
  }
  for (std::size_t j = 0; j < s.geaendert; ++j) {
    const uint64x2_t d = vdupq_n_u64(std::uint64_t{s.betraege[j]} << Zeilenbits | std::uint64_t{s.zeilen[j]});
    for (std::size_t q = 0; q < 2 * Register; ++q) {
      rang[q] = vsubq_u64(rang[q], vcgtq_u64(schluessel[q], d));
    }
  }
  for (std::size_t q = 0; q < 2 * Register; ++q) {
    vst1q_u64(raenge + q * Schluesselspuren, rang[q]);
  }
}

// For each changed row, the blocks of sixteen rows whose old magnitudes all
// lie below its new one (unten), and all at or below it (bis).
template <std::size_t Register>
void Bloecke(const Platzsuche& s, std::uint32_t* unten, std::uint32_t* bis) {
  std::array<uint32x4_t, Register> betrag{};
  std::array<uint32x4_t, Register> u{};
  std::array<uint32x4_t, Register> b{};
  for (std::size_t r = 0; r < Register; ++r) {
    betrag[r] = vld1q_u32(s.betraege + r * Spuren);
    u[r] = vdupq_n_u32(0);
    b[r] = vdupq_n_u32(0);
  }
  // The old magnitudes rise along the rows: a block whose last one is below
  // lies wholly below.
  const std::size_t bloecke = (s.anzahl + Blockzeilen - 1) / Blockzeilen;
  for (std::size_t k = 0; k + 1 < bloecke; ++k) {
    const uint32x4_t letzter = vdupq_n_u32(s.alte[k * Blockzeilen + Blockzeilen - 1]);
    for (std::size_t r = 0; r < Register; ++r) {
      u[r] = vsubq_u32(u[r], vcgtq_u32(betrag[r], letzter));
      b[r] = vsubq_u32(b[r], vcgeq_u32(betrag[r], letzter));
    }
  }
  for (std::size_t r = 0; r < Register; ++r) {
    vst1q_u32(unten + r * Spuren, u[r]);
    vst1q_u32(bis + r * Spuren, b[r]);
  }
}

// The old magnitudes of the block from zeile on below grenze.
std::size_t Im_block_unter(const std::uint32_t* alte, std::size_t zeile, uint32x4_t grenze) {
  const std::uint32_t* const block = alte + zeile;
  const uint32x4_t vorne = vaddq_u32(vcltq_u32(vld1q_u32(block), grenze), vcltq_u32(vld1q_u32(block + 4), grenze));
  const uint32x4_t hinten =
      vaddq_u32(vcltq_u32(vld1q_u32(block + 8), grenze), vcltq_u32(vld1q_u32(block + 12), grenze));
  return Wahre(vaddq_u32(vorne, hinten));
}

template <std::size_t Register>
void Plaetze_in_registern(const Platzsuche& s) {
  std::array<std::uint64_t, Register * Spuren> raenge{};
  std::array<std::uint32_t, Register * Spuren> unten{};
  std::array<std::uint32_t, Register * Spuren> bis{};
  // The magnitudes first, so that their stores are done when they are read.
  Alte_betraege(s);
  Raenge<Register>(s, raenge.data());
  Bloecke<Register>(s, unten.data(), bis.data());
  // The changed rows before each word of the marks.
  std::array<std::uint32_t, Zaehlzeilen_hoechstens / 64 + 1> davor{};
  const std::size_t worte = s.anzahl / 64 + 1;
  for (std::size_t w = 0; w + 1 < worte; ++w) {
    davor[w + 1] = davor[w] + static_cast<std::uint32_t>(Bits(s.markiert[w]));
  }
  for (std::size_t i = 0; i < s.geaendert; ++i) {
    const std::uint32_t betrag = s.betraege[i];
    const std::size_t u = std::size_t{unten[i]} * Blockzeilen;
    const std::size_t b = std::size_t{bis[i]} * Blockzeilen;
    // The old rows of this magnitude stand from erste to ende; a magnitude
    // has 31 bits, so the one above it is still a magnitude.
    const std::size_t erste = u + Im_block_unter(s.alte, u, vdupq_n_u32(betrag));
    const std::size_t ende = b + Im_block_unter(s.alte, b, vdupq_n_u32(betrag + 1));
    // Among them the old order is the rows' order.
    const std::size_t zeile = s.zeilen[i];
    const std::size_t alt_unter = Kleiner(zeile > erste ? zeile : erste, ende);
    const std::size_t w = alt_unter / 64;
    const std::size_t davon_geaendert = davor[w] + Bits(s.markiert[w] & ((std::uint64_t{1} << (alt_unter % 64)) - 1U));
    s.plaetze[i] = static_cast<std::uint32_t>(alt_unter - davon_geaendert + raenge[i]);
  }
}

// Eight changed rows at a time, so that few copies are compiled.
void Plaetze(const Platzsuche& s) {
  switch ((s.geaendert + 2 * Spuren - 1) / (2 * Spuren)) {
    case 0:
    case 1:
      Plaetze_in_registern<2>(s);
      break;
    case 2:
      Plaetze_in_registern<4>(s);
      break;
    case 3:
      Plaetze_in_registern<6>(s);
      break;
    default:
      Plaetze_in_registern<8>(s);
      break;
  }
}

// For each pattern of a register's lanes, Spurbytes bytes each, the bytes of
// a lookup that takes the set lanes to the front in their order (vorne), or
// the front lanes to the set ones (verteilt). The bytes of the lanes left
// over look up nothing and come out zero.
template <std::size_t Spurbytes>
using Tafel = std::array<std::array<std::uint8_t, Registerbytes>, std::size_t{1} << (Registerbytes / Spurbytes)>;

template <std::size_t Spurbytes>
constexpr Tafel<Spurbytes> Tafel_machen(bool vorne) {
  constexpr std::size_t Spurzahl = Registerbytes / Spurbytes;
  Tafel<Spurbytes> t{};
  for (std::size_t m = 0; m < t.size(); ++m) {
    t[m].fill(0xFFU);
    std::size_t k = 0;
    for (std::size_t l = 0; l < Spurzahl; ++l) {
      if ((m >> l & 1U) != 0) {
        const std::size_t von = vorne ? l : k;
        const std::size_t nach = vorne ? k : l;
        for (std::size_t byte = 0; byte < Spurbytes; ++byte) {
          t[m][nach * Spurbytes + byte] = static_cast<std::uint8_t>(von * Spurbytes + byte);
        }
        ++k;
      }
    }
  }
  return t;
}

// Four results to a register, and two rows' genes.
constexpr Tafel<sizeof(float)> Vier_vorne = Tafel_machen<sizeof(float)>(true);
constexpr Tafel<sizeof(float)> Vier_verteilt = Tafel_machen<sizeof(float)>(false);
constexpr Tafel<Zeilenbytes> Zwei_vorne = Tafel_machen<Zeilenbytes>(true);
constexpr Tafel<Zeilenbytes> Zwei_verteilt = Tafel_machen<Zeilenbytes>(false);

uint8x16_t Nachschlagen(uint8x16_t bytes, const std::array<std::uint8_t, Registerbytes>& eintrag) {
  return vqtbl1q_u8(bytes, vld1q_u8(eintrag.data()));
}

// The four bits of maske from zeile on, a multiple of four.
unsigned Vier_bits(const std::uint64_t* maske, std::size_t zeile) {
  return static_cast<unsigned>(maske[zeile / 64] >> (zeile % 64)) & 0xFU;
}

// Of the four places from zeile on, those whose byte in besetzt is 0.
unsigned Vier_frei(const std::uint8_t* besetzt, std::size_t zeile) {
  const std::uint8_t* const b = besetzt + zeile;
  return (b[0] == 0 ? 1U : 0U) | (b[1] == 0 ? 2U : 0U) | (b[2] == 0 ? 4U : 0U) | (b[3] == 0 ? 8U : 0U);
}

// The lanes of the four rows from zeile on that exist.
unsigned Vorhanden(std::size_t rest) { return rest >= Spuren ? 0xFU : (1U << rest) - 1U; }

// Four rows' genes, two to a register, and results, from zeile on. Where
// fewer rows are left, only the last step, they pass through a copy, since
// the unit has no masked moves and nothing past the last row may be read or
// written; the copy's lanes past them are zero.
struct Vierzeilen {
  uint8x16_t g0;
  uint8x16_t g1;
  uint8x16_t r;
};

Vierzeilen Laden(const std::uint8_t* g, const float* e, std::size_t rest) {
  if (rest >= Spuren) {
    return {.g0 = vld1q_u8(g), .g1 = vld1q_u8(g + Registerbytes), .r = vld1q_u8(Als_bytes(e))};
  }
  std::array<std::uint8_t, 2 * Registerbytes> gene{};
  std::array<std::uint8_t, Registerbytes> ergebnisse{};
  std::memcpy(gene.data(), g, rest * Zeilenbytes);
  std::memcpy(ergebnisse.data(), e, rest * sizeof(float));
  return {.g0 = vld1q_u8(gene.data()), .g1 = vld1q_u8(gene.data() + Registerbytes), .r = vld1q_u8(ergebnisse.data())};
}

void Speichern(std::uint8_t* g, float* e, std::size_t rest, const Vierzeilen& zeilen) {
  if (rest >= Spuren) {
    vst1q_u8(g, zeilen.g0);
    vst1q_u8(g + Registerbytes, zeilen.g1);
    vst1q_u8(Als_bytes(e), zeilen.r);
    return;
  }
  std::array<std::uint8_t, 2 * Registerbytes> gene{};
  std::array<std::uint8_t, Registerbytes> ergebnisse{};
  vst1q_u8(gene.data(), zeilen.g0);
  vst1q_u8(gene.data() + Registerbytes, zeilen.g1);
  vst1q_u8(ergebnisse.data(), zeilen.r);
  std::memcpy(g, gene.data(), rest * Zeilenbytes);
  std::memcpy(e, ergebnisse.data(), rest * sizeof(float));
}

// Each step takes four rows: the kept ones are pressed together into the
// scratch, then spread over the free places. The steps start on a multiple
// of four at or before von; rows before von are kept and their places free,
// so they land where they were.
void Verschieben(const Umzug& u) {
  std::uint8_t* const g = Als_bytes(u.variablen);
  std::uint8_t* const gz = Als_bytes(u.gene_zwischen);
  float* const e = u.ergebnisse;
  float* const ez = u.ergebnisse_zwischen;
  const std::size_t anfang = u.von / Spuren * Spuren;
  std::size_t k = 0;
  for (std::size_t zeile = anfang; zeile < u.anzahl; zeile += Spuren) {
    const std::size_t rest = u.anzahl - zeile;
    const unsigned behalten = ~Vier_bits(u.geaendert, zeile) & Vorhanden(rest);
    const Vierzeilen alt = Laden(g + zeile * Zeilenbytes, e + zeile, rest);
    vst1q_u8(Als_bytes(ez + k), Nachschlagen(alt.r, Vier_vorne[behalten]));
    vst1q_u8(gz + k * Zeilenbytes, Nachschlagen(alt.g0, Zwei_vorne[behalten & 3U]));
    vst1q_u8(gz + (k + Bits(behalten & 3U)) * Zeilenbytes, Nachschlagen(alt.g1, Zwei_vorne[behalten >> 2U]));
    k += Bits(behalten);
  }
  k = 0;
  for (std::size_t zeile = anfang; zeile < u.anzahl; zeile += Spuren) {
    const std::size_t rest = u.anzahl - zeile;
    const unsigned frei = Vier_frei(u.besetzt, zeile) & Vorhanden(rest);
    const std::size_t vorne = Bits(frei & 3U);
    const Vierzeilen neu{.g0 = Nachschlagen(vld1q_u8(gz + k * Zeilenbytes), Zwei_verteilt[frei & 3U]),
                         .g1 = Nachschlagen(vld1q_u8(gz + (k + vorne) * Zeilenbytes), Zwei_verteilt[frei >> 2U]),
                         .r = Nachschlagen(vld1q_u8(Als_bytes(ez + k)), Vier_verteilt[frei])};
    k += Bits(frei);
    Speichern(g + zeile * Zeilenbytes, e + zeile, rest, neu);
  }
}

// Every key against every other, as for the places; then each key goes to
// the place its count gives. Only the registers that hold keys are loaded
// and compared.
void Rang(const Schluessel* liste, Schluessel* rangfolge, std::size_t anzahl) {
  constexpr std::size_t Register = Zaehlen_hoechstens / Schluesselspuren;
  std::array<uint64x2_t, Register> schluessel{};
  std::array<uint64x2_t, Register> rang{};
  const std::size_t register_belegt = (anzahl + Schluesselspuren - 1) / Schluesselspuren;
  for (std::size_t q = 0; q < register_belegt; ++q) {
    schluessel[q] = vld1q_u64(liste + q * Schluesselspuren);
    rang[q] = vdupq_n_u64(0);
  }
  for (std::size_t j = 0; j < anzahl; ++j) {
    const uint64x2_t d = vdupq_n_u64(liste[j]);
    for (std::size_t q = 0; q < register_belegt; ++q) {
      rang[q] = vsubq_u64(rang[q], vcgtq_u64(schluessel[q], d));
    }
  }
  std::array<std::uint64_t, Zaehlen_hoechstens> raenge{};
  for (std::size_t q = 0; q < register_belegt; ++q) {
    vst1q_u64(raenge.data() + q * Schluesselspuren, rang[q]);
  }
  for (std::size_t i = 0; i < anzahl; ++i) {
    rangfolge[raenge[i]] = liste[i];
  }
}

}  // namespace

const Rangschritte Neon_schritte{.plaetze = Plaetze, .verschieben = Verschieben, .rang = Rang};
