#include "evolution/Zensus.hpp"

#include <atomic>
#include <thread>
#include <vector>

#include "console/Konsole.hpp"
#include "evolution/Lauf.hpp"
#include "evolution/Programmlauf.hpp"

Endstand Endstand_der_saat(std::uint16_t saat) {
  Variablenfeld Variablen{};
  Ergebnisfeld Ergebnisse{};
  Stumm stumm;
  Lauf lauf{.zufall = {}, .konsole = stumm};
  Zufall_setzen(lauf.zufall, saat);
  Suche(Variablen, Grenzwerte, Ergebnisse, lauf, nullptr);
  return {.gene = Variablen[0], .ergebnis = Ergebnisse[0]};
}

namespace {

// Seeds are handed out in blocks: small enough to keep every thread busy to
// the end, large enough that the counters are rarely touched.
constexpr int Block = 64;

struct Verteilung {
  std::atomic<int> naechste{0};
  std::atomic<int> fertig{0};
  std::atomic<bool> aufhoeren{false};
};

void Arbeiten(std::span<Endstand> endstaende, Verteilung& verteilung) {
  const int anzahl = static_cast<int>(endstaende.size());
  while (!verteilung.aufhoeren.load(std::memory_order_relaxed)) {
    const int anfang = verteilung.naechste.fetch_add(Block, std::memory_order_relaxed);
    if (anfang >= anzahl) {
      return;
    }
    const int ende = std::min(anfang + Block, anzahl);
    for (int saat = anfang; saat < ende; ++saat) {
      endstaende[static_cast<std::size_t>(saat)] = Endstand_der_saat(static_cast<std::uint16_t>(saat));
    }
    verteilung.fertig.fetch_add(ende - anfang, std::memory_order_release);
  }
}

}  // namespace

bool Zensus(std::span<Endstand> endstaende, int threads, const Zwischenstand& zwischenstand) {
  Verteilung verteilung;
  const int anzahl = static_cast<int>(endstaende.size());
  bool vollstaendig = true;
  {
    std::vector<std::jthread> arbeiter;
    arbeiter.reserve(static_cast<std::size_t>(threads));
    for (int n = 0; n < threads; ++n) {
      arbeiter.emplace_back([&endstaende, &verteilung] { Arbeiten(endstaende, verteilung); });
    }
    int fertig = 0;
    while ((fertig = verteilung.fertig.load(std::memory_order_acquire)) < anzahl) {
      if (!zwischenstand(fertig)) {
        verteilung.aufhoeren = true;
        vollstaendig = false;
        break;
      }
    }
  }
  return vollstaendig;
}
