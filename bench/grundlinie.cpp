#include "grundlinie.hpp"

#include <cmath>

// NOLINTBEGIN(cppcoreguidelines-avoid-c-arrays,modernize-avoid-c-arrays,readability-function-cognitive-complexity)
// The point of this function is the plainest code, in one piece.

float Grundlinie_lauf(std::uint16_t saat, Grundlinienende* ende) {
  static constexpr std::int16_t grenzen[4][2] = {{1, 500}, {-300, 300}, {-500, 10}, {1, 30000}};
  std::int16_t v[150][4];
  float e[150];
  std::uint32_t zustand = saat;
  const auto roh = [&zustand] {
    zustand = zustand * 22695477U + 1U;
    return static_cast<std::int32_t>((zustand >> 16U) & 0x7FFFU);
  };
  const auto wert = [&roh](int k) {
    return static_cast<std::int16_t>(grenzen[k][0] + (grenzen[k][1] - grenzen[k][0]) * roh() / 32768);
  };
  const auto fitness = [&v, &e] {
    for (int n = 0; n < 150; ++n) {
      const long double x0 = v[n][0];
      const long double q = static_cast<long double>(v[n][1]) / v[n][3] - v[n][2] / x0;
      e[n] = static_cast<float>(q * (x0 * x0));
    }
  };
  const auto sortieren = [&v, &e] {
    for (int i = 1; i < 150; ++i) {
      const float w = e[i];
      std::int16_t z[4] = {v[i][0], v[i][1], v[i][2], v[i][3]};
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
  for (int g = 0; g < 100; ++g) {
    for (int n = 0; n < 25; n += 2) {
      for (int kind = 149 - n; kind >= 148 - n; --kind) {
        const int t = roh() * 4 / 32768;
        for (int k = 0; k < 4; ++k) {
          v[kind][k] = v[k < t ? n : n + 1][k];
        }
      }
    }
    for (int n = 0; n < 5; ++n) {
      const int welche = roh() * 150 / 32768;
      for (int m = 0; m < 2; ++m) {
        const int k = roh() * 4 / 32768;
        v[welche][k] = wert(k);
      }
    }
    fitness();
    sortieren();
  }
  if (ende != nullptr) {
    for (int n = 0; n < 150; ++n) {
      for (int k = 0; k < 4; ++k) {
        ende->variablen[n][k] = v[n][k];
      }
      ende->ergebnisse[n] = e[n];
    }
  }
  return e[0];
}

// NOLINTEND(cppcoreguidelines-avoid-c-arrays,modernize-avoid-c-arrays,readability-function-cognitive-complexity)
