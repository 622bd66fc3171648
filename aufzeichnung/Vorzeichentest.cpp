#include "aufzeichnung/Vorzeichentest.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The sum is taken down by 2^500 whenever it passes 2^500, so neither it nor
// the term can leave the doubles' range however many runs there are.
constexpr int Stufe = 500;
constexpr double Stufengrenze = 0x1p500;

// A positive number as x * 2^e with x in [0.5, 1): products of such numbers
// never leave the doubles' range.
struct Gleitzahl {
  double x;
  long long e;
};

Gleitzahl Mal(Gleitzahl a, Gleitzahl b) {
  int zusatz = 0;
  const double x = std::frexp(a.x * b.x, &zusatz);
  return {.x = x, .e = a.e + b.e + zusatz};
}

// 10^n for n >= 0, by squaring.
Gleitzahl Zehn_hoch(long long n) {
  Gleitzahl ergebnis{.x = 0.5, .e = 1};
  Gleitzahl potenz{.x = 0.625, .e = 4};
  for (; n > 0; n /= 2) {
    if (n % 2 == 1) {
      ergebnis = Mal(ergebnis, potenz);
    }
    potenz = Mal(potenz, potenz);
  }
  return ergebnis;
}

}  // namespace

Wahrscheinlichkeit Vorzeichentest(long long eins, long long anderes) {
  const long long n = eins + anderes;
  const long long k = std::min(eins, anderes);
  // The lower tail up to k then holds at least half of the distribution.
  if (2 * k + 1 >= n) {
    return {};
  }
  // C(n, i), in units of 2^skala; the terms grow with i up to k, below the
  // middle.
  double term = 1.0;
  double summe = 1.0;
  long long skala = -n;
  for (long long i = 0; i < k; ++i) {
    term = term * static_cast<double>(n - i) / static_cast<double>(i + 1);
    summe += term;
    if (summe > Stufengrenze) {
      term = std::ldexp(term, -Stufe);
      summe = std::ldexp(summe, -Stufe);
      skala += Stufe;
    }
  }
  // Both tails.
  return {.wert = summe, .zweierexponent = skala + 1};
}

std::string Drei_stellen(Wahrscheinlichkeit p) {
  int binaer = 0;
  const double mantisse = std::frexp(p.wert, &binaer);
  const long long e = p.zweierexponent + binaer;
  if (mantisse == 0.5 && e == 1) {
    return "1";
  }
  // 2^(e - 1) <= p < 2^e, so the decimal exponent is this or one more.
  constexpr double Log10_2 = 0.301029995663981195;
  auto dezimal = static_cast<long long>(std::floor(static_cast<double>(e - 1) * Log10_2));
  const Gleitzahl skaliert = Zehn_hoch(-dezimal);
  double ziffern = std::ldexp(skaliert.x * mantisse, static_cast<int>(skaliert.e + e));
  while (ziffern >= 10.0) {
    ziffern /= 10.0;
    ++dezimal;
  }
  while (ziffern < 1.0) {
    ziffern *= 10.0;
    --dezimal;
  }
  auto drei = static_cast<long long>(std::nearbyint(ziffern * 100.0));
  if (drei == 1000) {
    drei = 100;
    ++dezimal;
  }
  const std::string z = std::to_string(drei);
  if (dezimal >= 0) {
    return z.substr(0, 1) + "." + z.substr(1);
  }
  if (dezimal >= -3) {
    return "0." + std::string(static_cast<std::size_t>(-dezimal - 1), '0') + z;
  }
  const std::string hoch = std::to_string(-dezimal);
  return z.substr(0, 1) + "." + z.substr(1) + "e-" + (hoch.size() < 2 ? "0" : "") + hoch;
}
