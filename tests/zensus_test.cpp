#include "evolution/Zensus.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "aufzeichnung/Journal.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "console/Speicherbildschirm.hpp"
#include "programm/Einzellauf.hpp"

namespace {

// Row 0 after the last ranking of a single run on a screen.
class Letzter final : public Beobachter {
 public:
  void generation(int /*n*/, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override {
    stand = {.gene = Variablen[0], .ergebnis = Ergebnisse[0]};
  }
  Endstand stand;
};

Endstand Einzellauf(std::uint16_t saat, const Parameter& parameter = {}) {
  Speicherbildschirm bildschirm;
  Letzter letzter;
  Programmlauf(bildschirm, Saat{.uhr = nullptr, .gewaehlt = saat}, parameter, &letzter);
  return letzter.stand;
}

bool Gleiches_ende(const Endstand& a, const Endstand& b) {
  return a.gene == b.gene && std::bit_cast<std::uint32_t>(a.ergebnis) == std::bit_cast<std::uint32_t>(b.ergebnis);
}

std::vector<Endstand> Durchfuehren(const Parameter& parameter, Saatbereich saaten, int threads) {
  std::vector<Endstand> endstaende(static_cast<std::size_t>(saaten.anzahl()));
  const std::vector<std::uint16_t> liste = Saatliste(saaten);
  Zensus zensus(parameter, liste, threads, endstaende);
  while (!zensus.warten(std::chrono::seconds(10))) {
  }
  return endstaende;
}

// The census runs each seed as the single run does, however the seeds are
// shared out over threads.
TEST(Zensus, WieDerEinzellaufAufJederAnzahlThreads) {
  const Saatbereich saaten{.erste = 100, .letzte = 195};
  const std::vector<Endstand> einer = Durchfuehren(Parameter{}, saaten, 1);
  const std::vector<Endstand> drei = Durchfuehren(Parameter{}, saaten, 3);
  for (std::size_t i = 0; i < einer.size(); ++i) {
    ASSERT_TRUE(Gleiches_ende(einer[i], drei[i])) << "seed " << 100 + i;
    ASSERT_EQ(einer[i].beste_generation, drei[i].beste_generation);
  }
  for (const std::uint16_t saat : std::array<std::uint16_t, 3>{100, 101, 195}) {
    EXPECT_TRUE(Gleiches_ende(einer[saat - 100U], Einzellauf(saat))) << "seed " << saat;
  }
  // The last panels of seeds 1 and 4711, as the independent model has them.
  const auto saat_allein = [](const Parameter& parameter, int saat) {
    return Durchfuehren(parameter, {.erste = saat, .letzte = saat}, 1).front();
  };
  EXPECT_EQ(saat_allein(Parameter{}, 1).gene, (Individuum{6, -293, -1, 1771}));
  EXPECT_EQ(saat_allein(Parameter{}, 4711).gene, (Individuum{3, 17, 0, 25181}));
  const Parameter anders{.individuen = 37, .generationen = 20, .paare = 9, .mutationen = 40, .elite = 1};
  EXPECT_TRUE(Gleiches_ende(saat_allein(anders, 65535), Einzellauf(65535, anders)));
  // Every design gives the same bits on any number of threads, and ends
  // where its stop rule says.
  const Parameter entwurf{.individuen = 40,
                          .generationen = 60,
                          .paare = 8,
                          .mutationen = 0,
                          .elite = 3,
                          .auswahl = Auswahl::Roulette,
                          .kreuzung = Kreuzungsart::Gleichmaessig,
                          .mutationsschwelle = 500,
                          .halt = Haltregel::Stillstand,
                          .stillstand = 4};
  const std::vector<Endstand> allein = Durchfuehren(entwurf, saaten, 1);
  const std::vector<Endstand> zu_dritt = Durchfuehren(entwurf, saaten, 3);
  for (std::size_t i = 0; i < allein.size(); ++i) {
    ASSERT_TRUE(Gleiches_ende(allein[i], zu_dritt[i])) << "seed " << 100 + i;
    ASSERT_EQ(allein[i].generationen, zu_dritt[i].generationen);
    EXPECT_TRUE(allein[i].generationen == 60 || allein[i].generationen - allein[i].beste_generation == 4);
  }
}

// Stopped, the census ends at once: every thread within the run it is in.
TEST(Zensus, HaeltAufWennGesagt) {
  const Parameter lang{.generationen = Hoechste_generationen};
  std::vector<Endstand> endstaende(Saaten);
  const std::vector<std::uint16_t> alle = Saatliste(Saatbereich{});
  const auto anfang = std::chrono::steady_clock::now();
  {
    Zensus zensus(lang, alle, 2, endstaende);
    EXPECT_FALSE(zensus.warten(std::chrono::milliseconds(50)));
    zensus.anhalten();
    EXPECT_FALSE(zensus.warten(std::chrono::seconds(60)));
    EXPECT_EQ(zensus.fertig(), 0);
  }
  // A million generations take far longer than the minute waited at most.
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(60));
}

// Every thread asks before each run whether to stop, and stops the census
// when told to: the runs done are those begun before, less the one the other
// thread may still have been in, which stops as anhalten stops it.
TEST(Zensus, HaeltAufWennDieFrageVorDemLaufEsSagt) {
  std::atomic<int> gefragt{0};
  std::vector<Endstand> endstaende(1000);
  const std::vector<std::uint16_t> saaten = Saatliste({.erste = 0, .letzte = 999});
  Zensus zensus(Parameter{.generationen = 1}, saaten, 2, endstaende, {}, Thread_starten,
                [&gefragt] { return gefragt.fetch_add(1) >= 10; });
  EXPECT_FALSE(zensus.warten(std::chrono::seconds(60)));
  EXPECT_GE(zensus.fertig(), 9);
  EXPECT_LE(zensus.fertig(), 10);
  // Once told, each thread asks at most once more.
  EXPECT_LE(gefragt.load(), 12);
}

// Each run, once ended, is told on the thread that ran it, once, with its
// end in place; told false, the census stops after the runs under way.
TEST(Zensus, MeldetJedenLaufAufSeinemThread) {
  const std::vector<std::uint16_t> saaten = Saatliste({.erste = 300, .letzte = 699});
  std::vector<Endstand> endstaende(saaten.size());
  std::vector<std::atomic<int>> gemeldet(saaten.size());
  std::atomic<int> fremder_thread{0};
  {
    Zensus zensus(Parameter{.generationen = 3}, saaten, 3, endstaende, {}, Thread_starten, {},
                  [&](std::size_t i, int thread) {
                    gemeldet[i].fetch_add(1);
                    fremder_thread += thread < 0 || thread >= 3 || endstaende[i].gene[0] == 0 ? 1 : 0;
                    return true;
                  });
    ASSERT_TRUE(zensus.warten(std::chrono::seconds(60)));
  }
  EXPECT_TRUE(std::all_of(gemeldet.begin(), gemeldet.end(), [](const std::atomic<int>& n) { return n.load() == 1; }));
  EXPECT_EQ(fremder_thread.load(), 0);

  std::atomic<int> laeufe{0};
  Zensus gestoppt(Parameter{.generationen = 3}, saaten, 2, endstaende, {}, Thread_starten, {},
                  [&laeufe](std::size_t /*i*/, int /*thread*/) { return laeufe.fetch_add(1) < 9; });
  EXPECT_FALSE(gestoppt.warten(std::chrono::seconds(60)));
  EXPECT_FALSE(gestoppt.laeuft());
  // The tenth said stop; the other thread ends at most the run it was in.
  EXPECT_GE(laeufe.load(), 10);
  EXPECT_LE(laeufe.load(), 11);
}

// Every thread writes the record of each run it ends to the one journal:
// each record whole, each run once, whatever the threads do at once.
TEST(Zensus, JournalVonVielenThreads) {
  const std::filesystem::path ort =
      std::filesystem::temp_directory_path() / ("gensuche-zensus-" + std::to_string(::getpid()));
  std::filesystem::create_directory(ort);
  const std::string name = (ort / "z.csv.journal").string();
  const Saatbereich bereich{.erste = 1000, .letzte = 1599};
  const Parameter parameter{.generationen = 2};
  const Journalkennung kennung{
      .parameter = parameter, .saaten = bereich, .durchlauf = {}, .werte = 1, .je_generation = false};
  const std::vector<std::uint16_t> saaten = Saatliste(bereich);
  std::vector<Endstand> endstaende(saaten.size());
  {
    Journal journal(name, kennung, false, [](const Journaleintrag&) { return true; });
    Zensus zensus(parameter, saaten, 4, endstaende, {}, Thread_starten, {}, [&](std::size_t i, int /*thread*/) {
      return journal.eintragen(0, saaten[i], endstaende[i], nullptr);
    });
    ASSERT_TRUE(zensus.warten(std::chrono::seconds(60)));
  }
  std::vector<int> gelesen(saaten.size(), 0);
  bool gleich = true;
  {
    const Journal journal(name, kennung, true, [&](const Journaleintrag& e) {
      const auto i = static_cast<std::size_t>(e.saat - bereich.erste);
      ++gelesen[i];
      gleich = gleich && Gleiches_ende(e.ende, endstaende[i]);
      return true;
    });
  }
  std::filesystem::remove_all(ort);
  EXPECT_TRUE(std::all_of(gelesen.begin(), gelesen.end(), [](int n) { return n == 1; }));
  EXPECT_TRUE(gleich);
}

TEST(Zensus, ThreadDerNichtStartetHaeltDieAnderenAn) {
  static int gestartet = 0;
  gestartet = 0;
  const Threadstart zweiter_scheitert = [](std::function<void()> arbeit) {
    if (++gestartet == 2) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::jthread(std::move(arbeit));
  };
  const Parameter lang{.generationen = Hoechste_generationen};
  std::vector<Endstand> endstaende(Saaten);
  const std::vector<std::uint16_t> alle = Saatliste(Saatbereich{});
  const auto anfang = std::chrono::steady_clock::now();
  EXPECT_THROW(Zensus(lang, alle, 4, endstaende, {}, zweiter_scheitert), std::system_error);
  EXPECT_EQ(gestartet, 2);
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(60));
}

TEST(Zensusbericht, ZusammenfassungUndCsv) {
  std::vector<Endstand> e(12);
  e[0] = {{1, 0, 0, 5}, 0.0F, 0.0F, 3};                 // trivial root
  e[1] = {{2, 3, 6, 1}, 0.0F, 0.0F, 40};                // another root
  e[2] = {{1, 1, 0, 29999}, 1.0F / 29999.0F, 0.0F, 7};  // reached 0 and lost it
  e[3] = {{3, 1, 0, 20000}, 1e-4F, 1e-4F, 5};           // the single just below 10^-4
  e[4] = {{4, 1, 0, 1}, -0.5F, 0.5F, 9};
  e[5] = {{5, 1, 0, 1}, 0.5F, 0.5F, 2};
  e[6] = {{6, 1, 0, 1}, 9.999999F, 9.999999F, 0};
  e[7] = {{7, 1, 0, 1}, 10.0F, 10.0F, 0};
  e[8] = {{499, -300, 9, 1}, -74704792.0F, 74704792.0F, 0};
  e[10] = {{9, 1, 0, 1}, 1.0F / 8192.0F, 1.0F / 8192.0F, 1};
  e[11] = {{10, 1, 0, 1}, 0.5F, 0.5F, 2};
  const Parameter parameter{.individuen = 40, .generationen = 50, .paare = 10, .mutationen = 0, .elite = 1};
  const Saatbereich saaten{.erste = 20, .letzte = 31};
  EXPECT_EQ(Zensus_zusammenfassung(e, saaten, parameter),
            "12 runs, seeds 20 to 31\n"
            "population 40, generations 50, pairs 10, mutations 0, keep-best on\n"
            "\n"
            "runs that end with a result of exactly 0: 3 (25.00 %)\n"
            "  on the trivial root x1 = x2 = 0:         2\n"
            "  on other roots:                          1\n"
            "runs that reached 0 and lost it again:     1\n"
            "\n"
            "final |result| by decade:\n"
            "  exactly 0            3   25.00 %\n"
            "  [1e-05, 1e-04)       2   16.67 %\n"
            "  [1e-04, 1e-03)       1    8.33 %\n"
            "  [1e-01, 1e+00)       3   25.00 %\n"
            "  [1e+00, 1e+01)       1    8.33 %\n"
            "  [1e+01, 1e+02)       1    8.33 %\n"
            "  [1e+07, 1e+08)       1    8.33 %\n"
            "\n"
            "the 10 best runs apart from the trivial root, earliest first:\n"
            "   seed     x0     x1     x2     x3          result  reached\n"
            "     21      2      3      6      1               0       40\n"
            "     22      1      1      0  29999   3.3334443e-05        7\n"
            "     23      3      1      0  20000           1e-04        5\n"
            "     30      9      1      0      1   0.00012207031        1\n"
            "     25      5      1      0      1             0.5        2\n"
            "     31     10      1      0      1             0.5        2\n"
            "     24      4      1      0      1            -0.5        9\n"
            "     26      6      1      0      1        9.999999        0\n"
            "     27      7      1      0      1              10        0\n"
            "     28    499   -300      9      1       -74704792        0\n");
  // With a stop rule, how many runs it ended early, and how long all ran.
  Parameter gestoppt = parameter;
  gestoppt.halt = Haltregel::Null;
  for (std::size_t i = 0; i < e.size(); ++i) {
    e[i].generationen = e[i].ergebnis == 0.0F && i > 0 ? 40 : 50;
  }
  const std::string mit_halt = Zensus_zusammenfassung(e, saaten, gestoppt);
  EXPECT_NE(mit_halt.find("population 40, generations 50, pairs 10, mutations 0, keep-best on, stop zero\n"),
            std::string::npos);
  EXPECT_NE(mit_halt.find("runs that reached 0 and lost it again:     1\n"
                          "runs the stop rule ended early:            2 (16.67 %)\n"
                          "mean generations run:                      48.33\n\n"),
            std::string::npos)
      << mit_halt;
  EXPECT_EQ(Zensus_csv(std::span(e).first(3), saaten, gestoppt),
            "seed,x0,x1,x2,x3,result,best_abs,best_generation,generations_run,population,generations,pairs,mutations,"
            "elite,selection,crossover,mutation_rate,stop\n"
            "20,1,0,0,5,0,0,3,50,40,50,10,0,1,top,one-point,0,zero\n"
            "21,2,3,6,1,0,0,40,40,40,50,10,0,1,top,one-point,0,zero\n"
            "22,1,1,0,29999,3.3334443e-05,0,7,50,40,50,10,0,1,top,one-point,0,zero\n");
}

}  // namespace
