/*
 * Runs the whole evolutionary search in one function: random rows of four genes are scored and
 * ranked, then each generation overwrites the tail rows with crossover children of leading pairs,
 * mutates random rows, and scores and ranks again. Every random choice comes from the one seeded
 * generator roh, so the order of draws fixes the outcome.
 */
#include "grundlinie.hpp"

#include <cmath>
#include <cstddef>

// NOLINTBEGIN(readability-function-cognitive-complexity)
// The point of this function is the plainest code, in one piece.

float Grundlinie_lauf(const Parameter& parameter, std::uint16_t saat, Grundlinienende* ende) {
  // Lower bounds are reachable and upper bounds are not: wert scales a draw of 0..32767 below the
  // span, so gene 0 lies in 1..499.
  static constexpr std::array<std::array<std::int16_t, 2>, 4> grenzen{{{1, 500}, {-300, 300}, {-500, 10}, {1, 30000}}};
  // The settings as locals, so that the loops read as plainly as they did
  // with the classic setting's numbers written in.
  const int zeilen = parameter.individuen;
  const int generationen = parameter.generationen;
  const int eltern = 2 * parameter.paare;
  const int mutationen = parameter.mutationen;
  const int elite = parameter.elite;
  std::vector<std::array<std::int16_t, 4>> v(static_cast<std::size_t>(zeilen));
  std::vector<float> e(static_cast<std::size_t>(zeilen));
  std::uint32_t zustand = saat;
  // A 32-bit linear congruential step wrapping modulo 2^32; bits 16 to 30 give a draw of 0 to
  // 32767.
  const auto roh = [&zustand] {
    zustand = zustand * 22695477U + 1U;
    return static_cast<std::int32_t>((zustand >> 16U) & 0x7FFFU);
  };
  const auto wert = [&roh](int k) {
    return static_cast<std::int16_t>(grenzen[k][0] + (grenzen[k][1] - grenzen[k][0]) * roh() / 32768);
  };
  const auto fitness = [&v, &e, zeilen] {
    for (int n = 0; n < zeilen; ++n) {
      const long double x0 = v[n][0];
      // The result is (x1/x3 − x2/x0)·x0², computed in long double and only then rounded to float;
      // x0 and x3 are at least 1, so neither divisor is zero.
      const long double q = static_cast<long double>(v[n][1]) / v[n][3] - v[n][2] / x0;
      e[n] = static_cast<float>(q * (x0 * x0));
    }
  };
  // Insertion sort by absolute result, smallest first; the strict comparison keeps equal results
  // in their previous order, so row 0 holds the result nearest zero.
  const auto sortieren = [&v, &e, zeilen] {
    for (int i = 1; i < zeilen; ++i) {
      const float w = e[i];
      const std::array<std::int16_t, 4> z = v[i];
      int j = i;
      for (; j > 0 && std::fabs(static_cast<double>(e[j - 1])) > std::fabs(static_cast<double>(w)); --j) {
        e[j] = e[j - 1];
        for (int k = 0; k < 4; ++k) {
          v[j][k] = v[j - 1][k];
        }
      }
      e[j] = w;
      for (int k = 0; k < 4; ++k) {
        v[j][k] = z[k];
      }
    }
  };

  for (auto& zeile : v) {
    for (int k = 0; k < 4; ++k) {
      zeile[k] = wert(k);
    }
  }
  fitness();
  sortieren();
  for (int g = 0; g < generationen; ++g) {
    for (int n = 0; n < eltern; n += 2) {
      // Parents n and n+1 fill two rows counted back from the end; each child draws t in 0..3 and
      // takes genes below t from n, the rest from n+1, e.g. t=1 gives gene 0 from n and genes 1 to
      // 3 from n+1.
      for (int kind = zeilen - 1 - n; kind >= zeilen - 2 - n; --kind) {
        const int t = roh() * 4 / 32768;
        for (int k = 0; k < 4; ++k) {
          v[kind][k] = v[k < t ? n : n + 1][k];
        }
      }
    }
    for (int n = 0; n < mutationen; ++n) {
      // Any row 0..zeilen-1 can be picked, including one crossover has just written.
      const int welche = roh() * zeilen / 32768;
      // A spared leading row still takes its pass's draws.
      const bool verschont = welche < elite;
      for (int m = 0; m < 2; ++m) {
        const int k = roh() * 4 / 32768;
        const std::int16_t neu = wert(k);
        if (!verschont) {
          v[welche][k] = neu;
        }
      }
    }
    fitness();
    sortieren();
  }
  if (ende != nullptr) {
    ende->variablen = v;
    ende->ergebnisse = e;
  }
  return e[0];
}

// NOLINTEND(readability-function-cognitive-complexity)
