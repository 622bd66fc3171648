#include "aufzeichnung/Zensusbericht.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>
#include <vector>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Text.hpp"

namespace {

// Every non-zero result lies between 1/29999 and 10^8 in magnitude, so the
// decades from 10^-5 up cover them all.
constexpr int Kleinste_dekade = -5;
constexpr int Dekaden = 13;

// The decade d with 10^d <= |ergebnis| < 10^(d + 1), decided exactly: the
// single times 10^5 and the powers of ten compared are all exact doubles.
int Dekade(float ergebnis) {
  const double skaliert = std::fabs(static_cast<double>(ergebnis)) * 1e5;
  int d = 0;
  double grenze = 10.0;
  while (d < Dekaden - 1 && skaliert >= grenze) {
    ++d;
    grenze *= 10.0;
  }
  return d;
}

bool Triviale_wurzel(const Endstand& e) { return e.gene[1] == 0 && e.gene[2] == 0; }

std::string Fest(double wert, int stellen) {
  std::array<char, 32> puffer{};
  const auto ergebnis =
      std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed, stellen);
  return {puffer.data(), ergebnis.ptr};
}

// Right-aligned in a field of the given width.
std::string Anteil(long long anzahl, long long gesamt) {
  return Fest(100.0 * static_cast<double>(anzahl) / static_cast<double>(gesamt), 2) + " %";
}

std::string Zehnerpotenz(int exponent) {
  return std::string("1e") + (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
         std::to_string(std::abs(exponent));
}

}  // namespace

std::string Zensus_zusammenfassung(std::span<const Endstand> endstaende) {
  const auto gesamt = static_cast<long long>(endstaende.size());
  long long null = 0;
  long long trivial = 0;
  std::array<long long, Dekaden> dekaden{};
  for (const Endstand& e : endstaende) {
    if (e.ergebnis == 0.0F) {
      ++null;
      trivial += Triviale_wurzel(e) ? 1 : 0;
    } else {
      ++dekaden[static_cast<std::size_t>(Dekade(e.ergebnis))];
    }
  }

  std::string text = "all " + std::to_string(gesamt) + " runs, seeds 0 to " + std::to_string(gesamt - 1) + "\n\n";
  text += "runs that end with a result of exactly 0: " + std::to_string(null) + " (" + Anteil(null, gesamt) + ")\n";
  text += "  on the trivial root x1 = x2 = 0:         " + std::to_string(trivial) + "\n";
  text += "  on other roots:                          " + std::to_string(null - trivial) + "\n\n";

  const auto zeile = [&text, gesamt](const std::string& was, long long anzahl) {
    text += "  " + was + std::string(16 - was.size(), ' ') + Rechtsbuendig(std::to_string(anzahl), 6) + "  " +
            Rechtsbuendig(Anteil(anzahl, gesamt), 8) + "\n";
  };
  text += "final |result| by decade:\n";
  zeile("exactly 0", null);
  for (int d = 0; d < Dekaden; ++d) {
    if (const long long anzahl = dekaden[static_cast<std::size_t>(d)]; anzahl > 0) {
      zeile("[" + Zehnerpotenz(Kleinste_dekade + d) + ", " + Zehnerpotenz(Kleinste_dekade + d + 1) + ")", anzahl);
    }
  }

  // The best runs: smallest magnitude first, the trivial root left out,
  // equal magnitudes by seed.
  std::vector<int> saaten(endstaende.size());
  std::iota(saaten.begin(), saaten.end(), 0);
  std::erase_if(saaten, [&](int s) { return Triviale_wurzel(endstaende[static_cast<std::size_t>(s)]); });
  const auto beste = static_cast<std::ptrdiff_t>(std::min<std::size_t>(Beste_laeufe, saaten.size()));
  std::partial_sort(saaten.begin(), saaten.begin() + beste, saaten.end(), [&](int a, int b) {
    const float betrag_a = std::fabs(endstaende[static_cast<std::size_t>(a)].ergebnis);
    const float betrag_b = std::fabs(endstaende[static_cast<std::size_t>(b)].ergebnis);
    return betrag_a < betrag_b || (betrag_a == betrag_b && a < b);
  });
  text += "\nthe " + std::to_string(beste) + " best runs apart from the trivial root:\n";
  text += "   seed     x0     x1     x2     x3  result\n";
  for (std::ptrdiff_t n = 0; n < beste; ++n) {
    const int saat = saaten[static_cast<std::size_t>(n)];
    const Endstand& e = endstaende[static_cast<std::size_t>(saat)];
    text += Rechtsbuendig(std::to_string(saat), 7);
    for (const Gen gen : e.gene) {
      text += Rechtsbuendig(std::to_string(gen), 7);
    }
    std::string ergebnis;
    Csv_zahl(ergebnis, e.ergebnis);
    text += "  " + ergebnis + "\n";
  }
  return text;
}

std::string Zensus_csv(std::span<const Endstand> endstaende) {
  std::string text(Zensus_kopf);
  text.reserve(endstaende.size() * 40);
  for (std::size_t saat = 0; saat < endstaende.size(); ++saat) {
    Csv_zahl(text, static_cast<long long>(saat));
    text += ',';
    Csv_gene(text, endstaende[saat].gene);
    text += ',';
    Csv_zahl(text, endstaende[saat].ergebnis);
    text += "\r\n";
  }
  return text;
}
