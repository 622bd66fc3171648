// The evaluation in integer arithmetic: every operation is carried exactly in
// 128 bits and rounded by hand to a 64-bit significand, nearest, ties to even,
// as the x87 extended format rounds; the last step rounds once to single. It
// needs no floating-point format but the single it returns.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "evolution/Fitness.hpp"

namespace {

// What the bounds promise the arithmetic below, checked when the program is
// compiled rather than at run time.
constexpr int Betrag(int x) { return x < 0 ? -x : x; }
constexpr int Groesster_betrag(const Grenzpaar& g) { return std::max(Betrag(g[0]), Betrag(g[1] - 1)); }
constexpr int X0_min = Grenzwerte[0][0];
constexpr int X3_min = Grenzwerte[3][0];
constexpr int X0_max = Grenzwerte[0][1] - 1;
constexpr int X3_max = Grenzwerte[3][1] - 1;
constexpr int X1_betrag = Groesster_betrag(Grenzwerte[1]);
constexpr int X2_betrag = Groesster_betrag(Grenzwerte[2]);

// The dividend of a quotient is shifted this far left before the division.
constexpr int Verschiebung = 80;
// The larger difference's significand is shifted this far left before the
// smaller one is added or subtracted.
constexpr int Raum = 62;

static_assert(X0_min >= 1 && X3_min >= 1, "the divisors x0 and x3 are never zero or negative");
// A divisor below 2^15 leaves at least 66 quotient bits: the 64 kept, one to
// round on, and one more before the remainder; the shifted dividend fits 128
// bits, and rounding it to 64 bits shifts right by less than 64.
static_assert(Verschiebung - static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(X0_max, X3_max)))) + 1 >=
              66);
static_assert(std::bit_width(static_cast<unsigned>(std::max(X1_betrag, X2_betrag))) + Verschiebung < 64 + 64);
// The two quotients' magnitudes differ by a factor of at most this, so their
// exponents lie at most its bit width apart: with the larger significand
// Raum bits up, the smaller fits in whole and the sum is exact.
constexpr long long Groesstes_verhaeltnis =
    std::max(static_cast<long long>(X1_betrag) * X0_max, static_cast<long long>(X2_betrag) * X3_max);
static_assert(std::bit_width(static_cast<unsigned long long>(Groesstes_verhaeltnis)) + 1 <= Raum);
// x0 * x0 is a 32-bit factor, and the product of a 64-bit significand with it
// has fewer than 128 bits.
static_assert(static_cast<long long>(X0_max) * X0_max < (1LL << 32));
// Every non-zero result lies between 1 / (x0 * x3) and (|x1| + |x2|) * x0^2 in
// magnitude, far inside the normal singles (2^-126 to 2^128).
static_assert((static_cast<long long>(X1_betrag) + X2_betrag) * X0_max * X0_max < (1LL << 62) &&
              static_cast<long long>(X0_max) * X3_max < (1LL << 62));

struct U128 {
  std::uint64_t hoch = 0;
  std::uint64_t tief = 0;
};

constexpr bool operator<(U128 a, U128 b) { return a.hoch != b.hoch ? a.hoch < b.hoch : a.tief < b.tief; }

constexpr int Bitbreite(U128 a) {
  return static_cast<int>(a.hoch != 0 ? 64 + std::bit_width(a.hoch) : std::bit_width(a.tief));
}

// 0 <= s < 128.
constexpr U128 Links(U128 a, int s) {
  if (s == 0) {
    return a;
  }
  if (s >= 64) {
    return {a.tief << (s - 64), 0};
  }
  return {(a.hoch << s) | (a.tief >> (64 - s)), a.tief << s};
}

// 0 <= s < 64: every value rounded here has fewer than 128 bits, so no
// rounding shifts right by 64 or more.
constexpr U128 Rechts(U128 a, int s) {
  if (s == 0) {
    return a;
  }
  return {a.hoch >> s, (a.tief >> s) | (a.hoch << (64 - s))};
}

// True when a right shift by s (below 64) would drop a set bit.
constexpr bool Verliert_bits(U128 a, int s) { return (a.tief & ((std::uint64_t{1} << s) - 1U)) != 0; }

constexpr U128 Plus(U128 a, U128 b) {
  const std::uint64_t tief = a.tief + b.tief;
  return {a.hoch + b.hoch + (tief < a.tief ? 1U : 0U), tief};
}

// Needs b <= a.
constexpr U128 Minus(U128 a, U128 b) { return {a.hoch - b.hoch - (a.tief < b.tief ? 1U : 0U), a.tief - b.tief}; }

constexpr U128 Mal(std::uint64_t a, std::uint32_t b) {
  const std::uint64_t unten = (a & 0xFFFFFFFFU) * b;
  const std::uint64_t oben = (a >> 32U) * b;
  return Plus({oben >> 32U, oben << 32U}, {0, unten});
}

struct Quotient_mit_rest {
  U128 quotient;
  std::uint64_t rest = 0;
};

// Schoolbook division in 32-bit digits; the divisor is below 2^32, so no
// partial dividend exceeds 64 bits.
constexpr Quotient_mit_rest Geteilt(U128 a, std::uint32_t b) {
  const std::uint64_t q3 = a.hoch / b;
  std::uint64_t rest = a.hoch % b;
  std::uint64_t teil = (rest << 32U) | (a.tief >> 32U);
  const std::uint64_t q1 = teil / b;
  rest = teil % b;
  teil = (rest << 32U) | (a.tief & 0xFFFFFFFFU);
  const std::uint64_t q0 = teil / b;
  rest = teil % b;
  return {{q3, (q1 << 32U) | q0}, rest};
}

// A value of the extended format: (-1)^negativ * m * 2^e, with bit 63 of m
// set, or m = 0 for a zero of either sign.
struct Erweitert {
  bool negativ = false;
  std::uint64_t m = 0;
  int e = 0;
};

// Rounds betrag * 2^e to 64 significant bits, nearest, ties to even. klebrig
// says that set bits lie below betrag's last bit.
constexpr Erweitert Runden(bool negativ, U128 betrag, int e, bool klebrig) {
  const int breite = Bitbreite(betrag);
  if (breite == 0) {
    return {negativ, 0, 0};
  }
  // Only a quotient has bits below its last, and it always has more than 64.
  if (breite <= 64) {
    return {negativ, betrag.tief << (64 - breite), e - (64 - breite)};
  }
  const int weg = breite - 64;
  std::uint64_t m = Rechts(betrag, weg).tief;
  const bool halb = (Rechts(betrag, weg - 1).tief & 1U) != 0;
  const bool darunter = klebrig || Verliert_bits(betrag, weg - 1);
  e += weg;
  if (halb && (darunter || (m & 1U) != 0)) {
    ++m;
    if (m == 0) {
      m = std::uint64_t{1} << 63U;
      ++e;
    }
  }
  return {negativ, m, e};
}

// a / b, for b > 0.
constexpr Erweitert Quotient(std::int32_t a, std::int32_t b) {
  const bool negativ = a < 0;
  const auto zaehler = static_cast<std::uint64_t>(negativ ? -std::int64_t{a} : std::int64_t{a});
  const Quotient_mit_rest q = Geteilt(Links({0, zaehler}, Verschiebung), static_cast<std::uint32_t>(b));
  return Runden(negativ, q.quotient, -Verschiebung, q.rest != 0);
}

constexpr Erweitert Differenz(Erweitert a, Erweitert b) {
  b.negativ = !b.negativ;
  if (a.m == 0 && b.m == 0) {
    // x - x gives +0 when rounding to nearest; only -0 - +0 stays negative.
    return {a.negativ && b.negativ, 0, 0};
  }
  if (a.m == 0) {
    return b;
  }
  if (b.m == 0) {
    return a;
  }
  const Erweitert& gross = a.e >= b.e ? a : b;
  const Erweitert& klein = a.e >= b.e ? b : a;
  // The exponents lie at most Raum apart (see above), so the sum or
  // difference is exact until it is rounded.
  const int abstand = gross.e - klein.e;
  const U128 oben = Links({0, gross.m}, Raum);
  const U128 unten = Links({0, klein.m}, Raum - abstand);
  const int e = gross.e - Raum;
  if (gross.negativ == klein.negativ) {
    return Runden(gross.negativ, Plus(oben, unten), e, false);
  }
  if (unten < oben) {
    return Runden(gross.negativ, Minus(oben, unten), e, false);
  }
  if (oben < unten) {
    return Runden(klein.negativ, Minus(unten, oben), e, false);
  }
  return {false, 0, 0};
}

constexpr Erweitert Produkt(Erweitert a, std::uint32_t b) {
  if (a.m == 0) {
    return {a.negativ, 0, 0};
  }
  return Runden(a.negativ, Mal(a.m, b), a.e, false);
}

// Rounds once to single, nearest, ties to even. Every non-zero result is a
// normal single (see above).
constexpr float Single(Erweitert a) {
  const std::uint32_t vorzeichen = a.negativ ? 0x80000000U : 0U;
  if (a.m == 0) {
    return std::bit_cast<float>(vorzeichen);
  }
  constexpr int weg = 64 - 24;
  std::uint64_t m = a.m >> weg;
  const std::uint64_t rest = a.m & ((std::uint64_t{1} << weg) - 1U);
  const std::uint64_t halb = std::uint64_t{1} << (weg - 1);
  int e = a.e + weg;
  if (rest > halb || (rest == halb && (m & 1U) != 0)) {
    ++m;
    if (m == (std::uint64_t{1} << 24U)) {
      m >>= 1U;
      ++e;
    }
  }
  const int exponent = e + 23 + 127;
  return std::bit_cast<float>(vorzeichen | (static_cast<std::uint32_t>(exponent) << 23U) |
                              (static_cast<std::uint32_t>(m) & 0x7FFFFFU));
}

}  // namespace

float Ergebnis_ganzzahlig(const Individuum& x) {
  const Erweitert q1 = Quotient(x[1], x[3]);
  const Erweitert q2 = Quotient(x[2], x[0]);
  const Erweitert d = Differenz(q1, q2);
  const auto s = static_cast<std::uint32_t>(x[0] * x[0]);
  return Single(Produkt(d, s));
}
