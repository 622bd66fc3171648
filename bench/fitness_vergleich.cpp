// The long check: both evaluation paths over many gene sets (10^9 unless an
// argument says otherwise), half of them with x3 below 64, where halfway
// cases cluster. Prints how many were compared and how many differ.

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "evolution/Fitness.hpp"

namespace {

// splitmix64: fast, and every thread gets its own stream.
std::uint64_t Naechste(std::uint64_t& zustand) {
  std::uint64_t z = (zustand += 0x9E3779B97F4A7C15U);
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31U);
}

Gen Im_bereich(std::uint64_t zufall, int von, int bis) {
  return static_cast<Gen>(von + static_cast<int>(zufall % static_cast<std::uint64_t>(bis - von + 1)));
}

}  // namespace

int main(int argc, char** argv) {
  if constexpr (!Erweitert_ist_exakt) {
    std::fputs("long double has no 64-bit significand here: nothing to compare against\n", stderr);
    return 2;
  }
  const std::uint64_t anzahl = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000000U;
  const unsigned faeden = std::max(1U, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> verschieden{0};
  std::vector<std::thread> arbeiter;
  for (unsigned f = 0; f < faeden; ++f) {
    arbeiter.emplace_back([f, faeden, anzahl, &verschieden] {
      std::uint64_t zustand = 0x5700U + f;
      std::uint64_t eigene = 0;
      for (std::uint64_t n = f; n < anzahl; n += faeden) {
        const std::uint64_t a = Naechste(zustand);
        const std::uint64_t b = Naechste(zustand);
        const Individuum x{Im_bereich(a, 1, 499), Im_bereich(a >> 20U, -300, 299), Im_bereich(a >> 40U, -500, 9),
                           n % 2 == 0 ? Im_bereich(b, 1, 63) : Im_bereich(b, 1, 29999)};
        if (std::bit_cast<std::uint32_t>(Ergebnis_ganzzahlig(x)) !=
            std::bit_cast<std::uint32_t>(Ergebnis_erweitert(x))) {
          if (eigene++ < 10) {
            std::printf("differs: (%d, %d, %d, %d)\n", x[0], x[1], x[2], x[3]);
          }
        }
      }
      verschieden += eigene;
    });
  }
  for (std::thread& t : arbeiter) {
    t.join();
  }
  std::printf("compared: %llu\ndiffering: %llu\n", static_cast<unsigned long long>(anzahl),
              static_cast<unsigned long long>(verschieden.load()));
  return verschieden == 0 ? 0 : 1;
}
