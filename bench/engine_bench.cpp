// Figures for the engine: a whole run, each phase alone, both evaluation
// paths, and the ratio of the engine to the plainest code for the same run.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "aufzeichnung/Journal.hpp"
#include "aufzeichnung/Konvergenz.hpp"
#include "aufzeichnung/Stammbaum.hpp"
#include "console/Bildschirmanzeige.hpp"
#include "console/Konsole.hpp"
#include "console/Speicherbildschirm.hpp"
#include "evolution/Anfangspopulation.hpp"
#include "evolution/Ausgabe.hpp"
#include "evolution/Fitness.hpp"
#include "evolution/Kreuzen.hpp"
#include "evolution/Mutation.hpp"
#include "evolution/Rangordnung.hpp"
#include "evolution/Sortieren.hpp"
#include "evolution/Suche.hpp"
#include "evolution/Zensus.hpp"
#include "evolution/Zufall.hpp"
#include "grundlinie.hpp"
#include "programm/Einzellauf.hpp"

namespace {

// Takes every operation and shows nothing: what is left is the engine.
class Senke final : public Konsole {
 public:
  void loeschen() override {}
  void bewegen(int /*spalte*/, int /*zeile*/) override {}
  void schreiben(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void taste_abwarten() override {}
};

Senke senke;
Bildschirmanzeige senkenanzeige(senke);
constexpr Parameter Klassisch{};
constexpr std::size_t Auswertungen_je_lauf =
    static_cast<std::size_t>(Klassisch.individuen) * static_cast<std::size_t>(Klassisch.generationen + 1);

constexpr Saat Saat_eins{.uhr = nullptr, .gewaehlt = 1};

// Evaluations per second, at je_durchgang evaluations per iteration.
void Auswertungen_zaehlen(benchmark::State& state, std::size_t je_durchgang) {
  state.counters["evaluations/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(je_durchgang), benchmark::Counter::kIsRate);
}

void Ganzer_lauf(benchmark::State& state) {
  for (auto _ : state) {
    Programmlauf(senke, Saat_eins, Klassisch, nullptr);
  }
  state.SetItemsProcessed(state.iterations());
  Auswertungen_zaehlen(state, Auswertungen_je_lauf);
}
BENCHMARK(Ganzer_lauf)->Name("Lauf");

void Grundlinie(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Grundlinie_lauf(Klassisch, 1));
  }
  state.SetItemsProcessed(state.iterations());
  Auswertungen_zaehlen(state, Auswertungen_je_lauf);
}
BENCHMARK(Grundlinie);

void Lauf_im_speicherbildschirm(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Speicherbildschirm bildschirm;
    state.ResumeTiming();
    Programmlauf(bildschirm, Saat_eins, Klassisch, nullptr);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Lauf_im_speicherbildschirm);

// A run followed by its family tree: the time it takes, and the most the
// tree kept at once (the living individuals and their ancestors) and the
// memory its nodes took.
void Stammbaum_folgen(benchmark::State& state) {
  Parameter p;
  p.individuen = static_cast<int>(state.range(0));
  p.generationen = static_cast<int>(state.range(1));
  std::size_t gehalten = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    Stammbaum stammbaum(p);
    Programmlauf(senke, Saat_eins, p, nullptr, {}, &stammbaum);
    gehalten = stammbaum.hoechstens_gehalten();
    bytes = stammbaum.hoechstens_bytes();
  }
  state.counters["kept at most"] = static_cast<double>(gehalten);
  state.counters["MiB at most"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(Stammbaum_folgen)
    ->ArgNames({"rows", "generations"})
    ->Args({32768, 10000})
    ->Args({150, 1000000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A population as a generation leaves it, ranked.
struct Bestand {
  Variablenfeld Variablen = Variablen_anlegen(Klassisch);
  Ergebnisfeld Ergebnisse = Ergebnisse_anlegen(Klassisch);
  Lauf lauf = Lauf_anlegen(Klassisch, senkenanzeige);
  Bestand() {
    Zufall_setzen(lauf.zufall, 1);
    Anfangspopulation_erstellen(Variablen, Grenzwerte, Ergebnisse, lauf);
    Fitness(Variablen, Ergebnisse, lauf);
    Sortieren(Variablen, Ergebnisse, lauf);
  }
};

// One phase, again and again, on a population as a generation leaves it.
template <auto phase>
void Phase_allein(benchmark::State& state) {
  Bestand b;
  for (auto _ : state) {
    phase(b);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Phase_allein<[](Bestand& b) { Anfangspopulation_erstellen(b.Variablen, Grenzwerte, b.Ergebnisse, b.lauf); }>)
    ->Name("Phase_Anfangspopulation");
BENCHMARK(Phase_allein<[](Bestand& b) { Kreuzen(b.Variablen, b.Ergebnisse, b.lauf); }>)->Name("Phase_Kreuzen");
BENCHMARK(Phase_allein<[](Bestand& b) { Mutation(b.Variablen, Grenzwerte, b.Ergebnisse, b.lauf); }>)
    ->Name("Phase_Mutation");
BENCHMARK(Phase_allein<[](Bestand& b) { Ausgabe(b.Variablen, b.Ergebnisse, b.lauf); }>)->Name("Phase_Ausgabe");

// Every row evaluated: every result is marked as still to be computed first.
void Phase_Fitness(benchmark::State& state) {
  Bestand b;
  for (auto _ : state) {
    // Declared new, as a first generation is: Fitness then looks at every row.
    b.lauf.rang.alle_neu(b.Variablen, b.Ergebnisse, [&b](std::size_t zeile) { return b.Variablen[zeile]; });
    Fitness(b.Variablen, b.Ergebnisse, b.lauf);
    benchmark::ClobberMemory();
  }
  Auswertungen_zaehlen(state, b.Variablen.size());
}
BENCHMARK(Phase_Fitness);

// The ranking as the run meets it: a ranked population with 26 new
// children at the end and a few mutated rows. Timed by hand around the sort
// alone, since preparing the population costs more than sorting it.
void Phase_Sortieren(benchmark::State& state) {
  Bestand b;
  for (auto _ : state) {
    Variablenfeld Variablen = b.Variablen;
    Ergebnisfeld Ergebnisse = b.Ergebnisse;
    Kreuzen(Variablen, Ergebnisse, b.lauf);
    Mutation(Variablen, Grenzwerte, Ergebnisse, b.lauf);
    Fitness(Variablen, Ergebnisse, b.lauf);
    const auto anfang = std::chrono::steady_clock::now();
    Sortieren(Variablen, Ergebnisse, b.lauf);
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count());
  }
}
BENCHMARK(Phase_Sortieren)->UseManualTime();

// Populations of every size as the census runs them: the store and the
// working space made once, then one seed after another, shown nowhere.
struct Zensusplatz {
  explicit Zensusplatz(int individuen, int generationen = Klassisch.generationen, Rangweg weg = Schnellster_rangweg())
      : parameter{.individuen = individuen, .generationen = generationen},
        lauf(Lauf_anlegen(parameter, anzeige, {}, weg)),
        Variablen(Variablen_anlegen(parameter)),
        Ergebnisse(Ergebnisse_anlegen(parameter)) {}

  // The next seed's first generation, evaluated but not yet ranked.
  void erste_generation() {
    Zufall_setzen(lauf.zufall, saat++);
    Anfangspopulation_erstellen(Variablen, Grenzwerte, Ergebnisse, lauf);
    Fitness(Variablen, Ergebnisse, lauf);
  }

  Parameter parameter;
  Keine_anzeige anzeige;
  Lauf lauf;
  Variablenfeld Variablen;
  Ergebnisfeld Ergebnisse;
  std::uint16_t saat = 0;
};

constexpr std::array Zeilenzahlen{150, 1500, 15000, 32768};

void Populationen(benchmark::internal::Benchmark* b) {
  for (const int individuen : Zeilenzahlen) {
    b->Arg(individuen);
  }
}

void Populationen_mit_und_ohne_generationen(benchmark::internal::Benchmark* b) {
  for (const int generationen : {0, Klassisch.generationen}) {
    for (const int individuen : Zeilenzahlen) {
      b->Args({individuen, generationen});
    }
  }
}

// A whole run, and one with no generation after the first: their difference
// over 100 is what a generation costs.
void Lauf_population(benchmark::State& state) {
  Zensusplatz platz(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    Zufall_setzen(platz.lauf.zufall, platz.saat++);
    Suche(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf, nullptr);
    benchmark::DoNotOptimize(platz.Ergebnisse.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Lauf_population)
    ->ArgNames({"rows", "generations"})
    ->Apply(Populationen_mit_und_ohne_generationen)
    ->Unit(benchmark::kMicrosecond);

// Where a generation's time goes: run after run as Suche makes them, with
// the draws (Kreuzen and Mutation), the evaluation, the ranking and the whole
// generation each timed by itself, in ns per generation. Each phase's
// interval holds the clock's own cost once, so an empty interval timed the
// same way is taken off each; the whole generation's holds it four times.
// What the phases leave of the whole is the bookkeeping: Ausgabe, the loop
// and the stop check.
void Generation_zerlegt(benchmark::State& state) {
  using Uhr = std::chrono::steady_clock;
  Zensusplatz platz(static_cast<int>(state.range(0)));
  Uhr::duration ziehen{};
  Uhr::duration auswerten{};
  Uhr::duration ordnen{};
  Uhr::duration ganz{};
  Uhr::duration leer{};
  for (auto _ : state) {
    platz.erste_generation();
    Sortieren(platz.Variablen, platz.Ergebnisse, platz.lauf);
    for (int n = 0; n < platz.parameter.generationen; ++n) {
      if (platz.lauf.halt.stop_requested()) {
        break;
      }
      const auto anfang = Uhr::now();
      Kreuzen(platz.Variablen, platz.Ergebnisse, platz.lauf);
      Mutation(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
      const auto gezogen = Uhr::now();
      Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
      const auto ausgewertet = Uhr::now();
      Sortieren(platz.Variablen, platz.Ergebnisse, platz.lauf);
      const auto geordnet = Uhr::now();
      leer += Uhr::now() - geordnet;
      Ausgabe(platz.Variablen, platz.Ergebnisse, platz.lauf);
      ganz += Uhr::now() - anfang;
      ziehen += gezogen - anfang;
      auswerten += ausgewertet - gezogen;
      ordnen += geordnet - ausgewertet;
    }
    benchmark::DoNotOptimize(platz.Ergebnisse.data());
  }
  const double generationen = static_cast<double>(state.iterations()) * platz.parameter.generationen;
  const auto je_generation = [generationen](Uhr::duration d) {
    return std::chrono::duration<double, std::nano>(d).count() / generationen;
  };
  state.counters["draws"] = je_generation(ziehen - leer);
  state.counters["evaluation"] = je_generation(auswerten - leer);
  state.counters["ranking"] = je_generation(ordnen - leer);
  state.counters["generation"] = je_generation(ganz - 4 * leer);
  state.counters["clock"] = je_generation(leer);
}
constexpr std::array Zerlegte_zeilen{150, 1500, 15000};
BENCHMARK(Generation_zerlegt)
    ->ArgName("rows")
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (const int individuen : Zerlegte_zeilen) {
        b->Arg(individuen);
      }
    })
    ->Unit(benchmark::kMicrosecond);

// The first ranking of a run: every row in no order.
void Erste_rangfolge(benchmark::State& state) {
  Zensusplatz platz(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platz.erste_generation();
    const auto anfang = std::chrono::steady_clock::now();
    Sortieren(platz.Variablen, platz.Ergebnisse, platz.lauf);
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count());
  }
}
BENCHMARK(Erste_rangfolge)->ArgName("rows")->Apply(Populationen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One ranking after a generation, over every generation of run after run,
// timed around the ranking alone (the clock's own cost, some 20 ns, in it).
void Rangfolge(benchmark::State& state) {
  Zensusplatz platz(static_cast<int>(state.range(0)));
  int generation = platz.parameter.generationen;
  for (auto _ : state) {
    if (generation == platz.parameter.generationen) {
      platz.erste_generation();
      Sortieren(platz.Variablen, platz.Ergebnisse, platz.lauf);
      generation = 0;
    }
    Kreuzen(platz.Variablen, platz.Ergebnisse, platz.lauf);
    Mutation(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf);
    Fitness(platz.Variablen, platz.Ergebnisse, platz.lauf);
    const auto anfang = std::chrono::steady_clock::now();
    Sortieren(platz.Variablen, platz.Ergebnisse, platz.lauf);
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count());
    ++generation;
  }
}
BENCHMARK(Rangfolge)->ArgName("rows")->Apply(Populationen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What no ranking of a store kept in rank order can save when a
// generation's children land near the top: moving every row below them. One
// memmove of the whole store by 26 rows, for comparison with a generation.
void Boden_verschieben(benchmark::State& state) {
  const auto zeilen = static_cast<std::size_t>(state.range(0));
  Variablenfeld Variablen(zeilen + 26);
  Ergebnisfeld Ergebnisse(zeilen + 26);
  for (auto _ : state) {
    std::memmove(Variablen.data() + 26, Variablen.data(), zeilen * sizeof(Individuum));
    std::memmove(Ergebnisse.data() + 26, Ergebnisse.data(), zeilen * sizeof(float));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Boden_verschieben)->ArgName("rows")->Apply(Populationen)->Unit(benchmark::kMicrosecond);

// Both evaluation paths over the same gene sets, in the same run.
std::vector<Individuum> Genmenge() {
  std::mt19937 zufall(99);
  std::vector<Individuum> gene(4096);
  for (Individuum& x : gene) {
    for (std::size_t k = 0; k < x.size(); ++k) {
      x[k] = static_cast<Gen>(std::uniform_int_distribution<int>(Grenzwerte[k][0], Grenzwerte[k][1] - 1)(zufall));
    }
  }
  return gene;
}

template <float (*Auswertung)(const Individuum&)>
void Auswerten(benchmark::State& state) {
  const std::vector<Individuum> gene = Genmenge();
  for (auto _ : state) {
    for (const Individuum& x : gene) {
      benchmark::DoNotOptimize(Auswertung(x));
    }
  }
  Auswertungen_zaehlen(state, gene.size());
}
BENCHMARK(Auswerten<Ergebnis_erweitert>)->Name("Ergebnis_erweitert");
BENCHMARK(Auswerten<Ergebnis_ganzzahlig>)->Name("Ergebnis_ganzzahlig");

// The census on every core against the plainest code run seed after seed on
// one thread, in the same process so that both meet the same machine: every
// seed of the classic setting, and the first 4096 at 1500 rows.
void Zensus_messen(benchmark::State& state, const Parameter& parameter, Saatbereich saaten) {
  std::vector<Endstand> endstaende(static_cast<std::size_t>(saaten.anzahl()));
  const std::vector<std::uint16_t> liste = Saatliste(saaten);
  for (auto _ : state) {
    Zensus zensus(parameter, liste, static_cast<int>(std::thread::hardware_concurrency()), endstaende);
    while (!zensus.warten(std::chrono::seconds(1))) {
    }
    benchmark::DoNotOptimize(endstaende.data());
  }
  state.counters["threads"] = std::thread::hardware_concurrency();
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * saaten.anzahl(), benchmark::Counter::kIsRate);
}

void Grundlinie_messen(benchmark::State& state, const Parameter& parameter, Saatbereich saaten) {
  for (auto _ : state) {
    for (int saat = saaten.erste; saat <= saaten.letzte; ++saat) {
      benchmark::DoNotOptimize(Grundlinie_lauf(parameter, static_cast<std::uint16_t>(saat)));
    }
  }
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * saaten.anzahl(), benchmark::Counter::kIsRate);
}

constexpr Parameter Tausendfuenfhundert{.individuen = 1500};
constexpr Saatbereich Erste_4096{.erste = 0, .letzte = 4095};

void Wie_der_zensus(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
}
BENCHMARK_CAPTURE(Zensus_messen, alle, Klassisch, Saatbereich{})->Name("Zensus_alle")->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Grundlinie_messen, alle, Klassisch, Saatbereich{})->Name("Grundlinie_alle")->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_messen, zeilen_1500, Tausendfuenfhundert, Erste_4096)
    ->Name("Zensus_1500")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Grundlinie_messen, zeilen_1500, Tausendfuenfhundert, Erste_4096)
    ->Name("Grundlinie_1500")
    ->Apply(Wie_der_zensus);

// The design's variants against the classic census, on the same seeds: the
// ranking's cost stays with what changed, and a mutation rate pays for its
// draws.
constexpr Saatbereich Erste_16384{.erste = 0, .letzte = 16383};
constexpr Parameter Turnier_zwei{.auswahl = Auswahl::Turnier, .turnier = 2};
constexpr Parameter Gleichmaessig{.kreuzung = Kreuzungsart::Gleichmaessig};
// About as many changes as the five passes make: 10 of 600 genes.
constexpr Parameter Mit_rate{.mutationen = 0, .mutationsschwelle = 546};
BENCHMARK_CAPTURE(Zensus_messen, klassisch_16384, Klassisch, Erste_16384)
    ->Name("Entwurf_klassisch")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_messen, turnier_16384, Turnier_zwei, Erste_16384)
    ->Name("Entwurf_turnier_2")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_messen, gleichmaessig_16384, Gleichmaessig, Erste_16384)
    ->Name("Entwurf_gleichmaessig")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_messen, rate_16384, Mit_rate, Erste_16384)->Name("Entwurf_rate")->Apply(Wie_der_zensus);
// A run's record in the journal: its size with and without the convergence
// (the classic setting, 100 generations), and what making it costs beside
// the run itself.
void Journaleintrag(benchmark::State& state) {
  const bool je_generation = state.range(0) != 0;
  const std::vector<std::uint16_t> saaten = Saatliste({.erste = 0, .letzte = 255});
  std::vector<Endstand> endstaende(saaten.size());
  Konvergenzsammler sammler(Klassisch);
  std::vector<Laufkonvergenz> konvergenz(saaten.size());
  std::array<Beobachter*, 1> beobachter{&sammler};
  {
    Zensus zensus(Klassisch, saaten, 1, endstaende, beobachter, Thread_starten, {}, [&](std::size_t i, int /*t*/) {
      konvergenz[i] = sammler.lauf();
      return true;
    });
    while (!zensus.warten(std::chrono::seconds(1))) {
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (std::size_t i = 0; i < saaten.size(); ++i) {
      const std::string satz = Eintrag_schreiben(0, saaten[i], endstaende[i], je_generation ? &konvergenz[i] : nullptr);
      bytes += satz.size();
      benchmark::DoNotOptimize(satz.data());
    }
  }
  // Its length and checksum frame it.
  state.counters["bytes/run"] = static_cast<double>(bytes) / static_cast<double>(saaten.size()) + 8.0;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(saaten.size()));
}
BENCHMARK(Journaleintrag)->ArgName("per_generation")->Arg(0)->Arg(1);

// The ranking's paths side by side: the plain one, which every processor
// without a vector path takes, and each vector path this processor runs.
// Each is registered in main for the paths there are.
std::vector<Rangweg> Moegliche_wege() {
  std::vector<Rangweg> wege;
  for (const Rangweg weg : Alle_rangwege) {
    if (Rangweg_moeglich(weg)) {
      wege.push_back(weg);
    }
  }
  return wege;
}

constexpr std::array Wegthreads{1, 2};

std::string Wegzensus_name(Rangweg weg, int threads) {
  return std::string("Weg_zensus/") + Rangwegname(weg) + "/threads:" + std::to_string(threads);
}

std::string Weglauf_name(Rangweg weg, int individuen, int generationen) {
  return std::string("Weg_lauf/") + Rangwegname(weg) + "/rows:" + std::to_string(individuen) +
         "/generations:" + std::to_string(generationen);
}

// Where this build or processor lacks the path, its figures are left out.
bool Weg_da(benchmark::State& state, Rangweg weg) {
  if (Rangweg_moeglich(weg)) {
    return true;
  }
  state.SkipWithError("this build or processor does not run the path");
  return false;
}

// The census of every seed of the classic setting, every run on one path.
void Zensus_auf_dem_weg(benchmark::State& state, Rangweg weg, int threads) {
  if (!Weg_da(state, weg)) {
    return;
  }
  std::vector<Endstand> endstaende(static_cast<std::size_t>(Saatbereich{}.anzahl()));
  const std::vector<std::uint16_t> liste = Saatliste(Saatbereich{});
  for (auto _ : state) {
    Zensus zensus(Klassisch, liste, threads, endstaende, {}, Thread_starten, {}, {}, weg);
    while (!zensus.warten(std::chrono::seconds(1))) {
    }
    benchmark::DoNotOptimize(endstaende.data());
  }
}
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, einfach_1, Rangweg::Einfach, 1)
    ->Name("Weg_zensus/Einfach/threads:1")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, einfach_2, Rangweg::Einfach, 2)
    ->Name("Weg_zensus/Einfach/threads:2")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, avx2_1, Rangweg::Avx2, 1)
    ->Name("Weg_zensus/Avx2/threads:1")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, avx2_2, Rangweg::Avx2, 2)
    ->Name("Weg_zensus/Avx2/threads:2")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, avx512_1, Rangweg::Avx512, 1)
    ->Name("Weg_zensus/Avx512/threads:1")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, avx512_2, Rangweg::Avx512, 2)
    ->Name("Weg_zensus/Avx512/threads:2")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, neon_1, Rangweg::Neon, 1)
    ->Name("Weg_zensus/Neon/threads:1")
    ->Apply(Wie_der_zensus);
BENCHMARK_CAPTURE(Zensus_auf_dem_weg, neon_2, Rangweg::Neon, 2)
    ->Name("Weg_zensus/Neon/threads:2")
    ->Apply(Wie_der_zensus);

// Runs on one path with and without generations after the first: their
// difference over 100 is what a generation costs there.
void Lauf_auf_dem_weg(benchmark::State& state, Rangweg weg) {
  if (!Weg_da(state, weg)) {
    return;
  }
  Zensusplatz platz(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), weg);
  for (auto _ : state) {
    Zufall_setzen(platz.lauf.zufall, platz.saat++);
    Suche(platz.Variablen, Grenzwerte, platz.Ergebnisse, platz.lauf, nullptr);
    benchmark::DoNotOptimize(platz.Ergebnisse.data());
  }
}

void Wegzeilen(benchmark::internal::Benchmark* b) {
  b->ArgNames({"rows", "generations"})->Unit(benchmark::kMicrosecond);
  for (const int individuen : Zerlegte_zeilen) {
    for (const int generationen : {0, Klassisch.generationen}) {
      b->Args({individuen, generationen});
    }
  }
}
BENCHMARK_CAPTURE(Lauf_auf_dem_weg, einfach, Rangweg::Einfach)->Name("Weg_lauf/Einfach")->Apply(Wegzeilen);
BENCHMARK_CAPTURE(Lauf_auf_dem_weg, avx2, Rangweg::Avx2)->Name("Weg_lauf/Avx2")->Apply(Wegzeilen);
BENCHMARK_CAPTURE(Lauf_auf_dem_weg, avx512, Rangweg::Avx512)->Name("Weg_lauf/Avx512")->Apply(Wegzeilen);
BENCHMARK_CAPTURE(Lauf_auf_dem_weg, neon, Rangweg::Neon)->Name("Weg_lauf/Neon")->Apply(Wegzeilen);

// Keeps each benchmark's time per iteration for the ratios at the end.
class Mitschreiber final : public benchmark::ConsoleReporter {
 public:
  Mitschreiber() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Repeated ones by their median.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.repetitions <= 1) {
        zeiten[run.benchmark_name()] = run.GetAdjustedRealTime();
        zaehler[run.benchmark_name()] = run.counters;
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        zeiten[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> zeiten;
  std::map<std::string, benchmark::UserCounters> zaehler;
};

void Verhaeltnis(const Mitschreiber& m, const char* text, const char* oben, const char* unten) {
  const auto a = m.zeiten.find(oben);
  const auto b = m.zeiten.find(unten);
  if (a != m.zeiten.end() && b != m.zeiten.end()) {
    std::printf("%-64s %.3f\n", text, a->second / b->second);
  }
}

// A generation at each size of Generation_zerlegt, split by its phases;
// bookkeeping is what the phases leave of it. Next to it the cost of a
// generation that no clock interrupts: (run - first generation) / 100 from
// Lauf_population.
void Aufteilung_drucken(const Mitschreiber& m) {
  bool kopf = false;
  for (const int individuen : Zerlegte_zeilen) {
    const std::string zeilen = std::to_string(individuen);
    const auto ganz = m.zeiten.find("Lauf_population/rows:" + zeilen + "/generations:100");
    const auto erste = m.zeiten.find("Lauf_population/rows:" + zeilen + "/generations:0");
    const auto phasen = m.zaehler.find("Generation_zerlegt/rows:" + zeilen);
    if (ganz == m.zeiten.end() || erste == m.zeiten.end() || phasen == m.zaehler.end()) {
      continue;
    }
    const double ungestoert = (ganz->second - erste->second) / 100.0 * 1e3;
    const double generation = phasen->second.at("generation");
    const double ziehen = phasen->second.at("draws");
    const double auswerten = phasen->second.at("evaluation");
    const double ordnen = phasen->second.at("ranking");
    if (!kopf) {
      std::printf(
          "\none generation, in ns and share of it (untimed: the same without the clocks):\n"
          "%6s %9s %14s %16s %16s %16s %16s\n",
          "rows", "untimed", "ns/generation", "draws", "evaluation", "ranking", "bookkeeping");
      kopf = true;
    }
    std::printf("%6d %9.0f %14.0f", individuen, ungestoert, generation);
    for (const double teil : {ziehen, auswerten, ordnen, generation - ziehen - auswerten - ordnen}) {
      std::printf(" %8.0f %5.1f %%", teil, 100.0 * teil / generation);
    }
    std::printf("\n");
  }
}

// The paths side by side: each one's census against the baseline on one
// thread, its generation at each size, and the plain path against the
// fastest vector path.
void Wege_drucken(const Mitschreiber& m) {
  const auto grundlinie = m.zeiten.find("Grundlinie_alle");
  const auto zeit = [&m](const std::string& name) {
    const auto gefunden = m.zeiten.find(name);
    return gefunden == m.zeiten.end() ? -1.0 : gefunden->second;
  };
  const std::vector<Rangweg> wege = Moegliche_wege();
  bool kopf = false;
  for (const Rangweg weg : wege) {
    if (!kopf) {
      std::printf(
          "\nthe ranking's paths side by side: census of all seeds in ms (and / baseline on 1 thread), "
          "ns per generation\n%-8s %19s %19s %8d %8d %8d\n",
          "path", "1 thread", "2 threads", Zerlegte_zeilen[0], Zerlegte_zeilen[1], Zerlegte_zeilen[2]);
      kopf = true;
    }
    std::printf("%-8s", Rangwegname(weg));
    for (const int threads : Wegthreads) {
      const double zensus = zeit(Wegzensus_name(weg, threads));
      const double verhaeltnis = grundlinie == m.zeiten.end() || zensus < 0 ? 0.0 : zensus / grundlinie->second;
      std::printf(" %9.0f (%.3f x)", zensus, verhaeltnis);
    }
    for (const int individuen : Zerlegte_zeilen) {
      const double ganz = zeit(Weglauf_name(weg, individuen, Klassisch.generationen));
      const double erste = zeit(Weglauf_name(weg, individuen, 0));
      std::printf(" %8.0f", ganz < 0 || erste < 0 ? 0.0 : (ganz - erste) / Klassisch.generationen * 1e3);
    }
    std::printf("\n");
  }
  if (wege.size() > 1) {
    for (const int threads : Wegthreads) {
      std::printf("plain path / %s path, census on %d thread(s): %.3f\n", Rangwegname(wege.back()), threads,
                  zeit(Wegzensus_name(Rangweg::Einfach, threads)) / zeit(Wegzensus_name(wege.back(), threads)));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Mitschreiber mitschreiber;
  benchmark::RunSpecifiedBenchmarks(&mitschreiber);
  std::printf("\n");
  Verhaeltnis(mitschreiber, "engine / baseline (target <= 1.10):", "Lauf", "Grundlinie");
  Verhaeltnis(mitschreiber, "portable / hardware evaluation time:", "Ergebnis_ganzzahlig", "Ergebnis_erweitert");
  Verhaeltnis(mitschreiber, "census / baseline (target <= 0.15):", "Zensus_alle", "Grundlinie_alle");
  Verhaeltnis(mitschreiber, "census / baseline at 1500 rows, seeds 0-4095 (target <= 0.10):", "Zensus_1500",
              "Grundlinie_1500");
  Verhaeltnis(mitschreiber, "census --selection=tournament:2 / classic (target <= 1.5):", "Entwurf_turnier_2",
              "Entwurf_klassisch");
  Verhaeltnis(mitschreiber, "census --crossover=uniform / classic (target <= 1.5):", "Entwurf_gleichmaessig",
              "Entwurf_klassisch");
  Verhaeltnis(mitschreiber, "census --mutation-rate=1/60 / classic (its draws: 600 more a generation):", "Entwurf_rate",
              "Entwurf_klassisch");
  for (const int individuen : Zeilenzahlen) {
    const std::string zeilen = std::to_string(individuen);
    const auto ganz = mitschreiber.zeiten.find("Lauf_population/rows:" + zeilen + "/generations:100");
    const auto erste = mitschreiber.zeiten.find("Lauf_population/rows:" + zeilen + "/generations:0");
    const auto boden = mitschreiber.zeiten.find("Boden_verschieben/rows:" + zeilen);
    if (ganz != mitschreiber.zeiten.end() && erste != mitschreiber.zeiten.end() && boden != mitschreiber.zeiten.end()) {
      std::printf("one generation of %5d rows, (run - first generation) / 100: %7.0f ns, moving every row: %6.0f ns\n",
                  individuen, (ganz->second - erste->second) / 100.0 * 1e3, boden->second * 1e3);
    }
  }
  Aufteilung_drucken(mitschreiber);
  Wege_drucken(mitschreiber);
  benchmark::Shutdown();
  return 0;
}
