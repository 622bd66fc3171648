#include "aufzeichnung/Journal.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Dateiinhalt.hpp"
#include "aufzeichnung/Felder.hpp"
#include "plattform/Fehler.hpp"
#include "plattform/Systemaufrufe.hpp"

namespace {

namespace fs = std::filesystem;

const Parameter Einstellung{.individuen = 20, .generationen = 6, .paare = 3, .mutationen = 2, .elite = 1};
const Journalkennung Kennung{.parameter = Einstellung,
                             .saaten = {.erste = 100, .letzte = 199},
                             .durchlauf = {},
                             .werte = 1,
                             .je_generation = true};

// A run's end and convergence that exercise every field: negative genes, a
// negative result, a best generation past the first, changes that go down
// and up, distinct counts that rise and fall.
Journaleintrag Muster(int n) {
  Journaleintrag e;
  e.saat = static_cast<std::uint16_t>(100 + n);
  e.ende = {.gene = {static_cast<Gen>(1 + n), -300, static_cast<Gen>(-n), 29999},
            .ergebnis = -0.25F * static_cast<float>(n + 1),
            .bester_betrag = 1.0F / 3.0F,
            .beste_generation = n % 7};
  e.konvergenz.wechsel = {
      {.generation = 0, .alt = Keiner_betrag, .neu = std::bit_cast<std::uint32_t>(7.5F)},
      {.generation = 2, .alt = std::bit_cast<std::uint32_t>(7.5F), .neu = std::bit_cast<std::uint32_t>(0.0F)},
      {.generation = static_cast<std::uint32_t>(3 + n % 4),
       .alt = std::bit_cast<std::uint32_t>(0.0F),
       .neu = std::bit_cast<std::uint32_t>(1e-3F)}};
  e.konvergenz.verschiedene = {20, 17, 3, 1, 9, static_cast<std::uint32_t>(1 + n % 20), 20};
  return e;
}

bool Gleich(const Journaleintrag& a, const Journaleintrag& b) {
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  const auto wechsel_gleich = [](const Wechsel& x, const Wechsel& y) {
    return x.generation == y.generation && x.alt == y.alt && x.neu == y.neu;
  };
  return a.wert == b.wert && a.saat == b.saat && a.ende.gene == b.ende.gene &&
         bits(a.ende.ergebnis) == bits(b.ende.ergebnis) && bits(a.ende.bester_betrag) == bits(b.ende.bester_betrag) &&
         a.ende.beste_generation == b.ende.beste_generation &&
         std::equal(a.konvergenz.wechsel.begin(), a.konvergenz.wechsel.end(), b.konvergenz.wechsel.begin(),
                    b.konvergenz.wechsel.end(), wechsel_gleich) &&
         a.konvergenz.verschiedene == b.konvergenz.verschiedene;
}

// A directory of its own for every test, gone afterwards.
class Journale : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "gensuche-journal-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    ort = muster;
    name = (ort / "z.csv.journal").string();
  }
  void TearDown() override { fs::remove_all(ort); }

  // A journal of the first so many Muster runs, left as a census cut short
  // leaves it.
  void Schreiben(int laeufe) const {
    Journal journal(name, Kennung, false, [](const Journaleintrag&) { return true; });
    for (int n = 0; n < laeufe; ++n) {
      const Journaleintrag e = Muster(n);
      ASSERT_TRUE(journal.eintragen(e.wert, e.saat, e.ende, &e.konvergenz));
    }
  }

  // The runs read back when the census resumes, or the one-line reason why
  // it cannot.
  struct Gelesen {
    std::vector<Journaleintrag> laeufe;
    std::string fehler;
  };
  [[nodiscard]] Gelesen Lesen(const Journalkennung& kennung = Kennung) const {
    Gelesen gelesen;
    try {
      const Journal journal(name, kennung, true, [&gelesen](const Journaleintrag& e) {
        gelesen.laeufe.push_back(e);
        return true;
      });
      EXPECT_EQ(journal.gelesen(), static_cast<long long>(gelesen.laeufe.size()));
    } catch (const Fehler& fehler) {
      gelesen.fehler = fehler.what();
    }
    return gelesen;
  }

  [[nodiscard]] std::vector<std::string> Dateien() const {
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ort)) {
      namen.push_back(eintrag.path().filename().string());
    }
    return namen;
  }

  fs::path ort;
  std::string name;
};

// The fields of a plain struct, counted and visited in order.
TEST(Felder, ZaehltUndBesuchtJedesFeld) {
  struct Probe {
    std::array<std::int16_t, 2> a;
    double b;
    std::uint8_t c;
  };
  static_assert(Felderzahl<Probe>() == 3);
  static_assert(Felderzahl<Endstand>() == 5);
  Probe probe{.a = {1, 2}, .b = 3.5, .c = 4};
  std::vector<std::size_t> groessen;
  Jedes_feld(probe, [&groessen](auto& feld) { groessen.push_back(sizeof(feld)); });
  EXPECT_EQ(groessen, (std::vector<std::size_t>{4, 8, 1}));
}

// A run's record holds everything of it, to the bit, with and without the
// convergence; contents that are no run of this census are refused.
TEST(Journaleintraege, ZurueckWieGeschrieben) {
  for (int n : {0, 5, 99}) {
    const Journaleintrag e = Muster(n);
    Journaleintrag gelesen;
    ASSERT_TRUE(Eintrag_lesen(Eintrag_schreiben(e.wert, e.saat, e.ende, &e.konvergenz), Kennung, gelesen));
    EXPECT_TRUE(Gleich(e, gelesen)) << n;
  }
  Journalkennung ohne = Kennung;
  ohne.je_generation = false;
  const Journaleintrag e = Muster(3);
  Journaleintrag gelesen;
  const std::string kurz = Eintrag_schreiben(e.wert, e.saat, e.ende, nullptr);
  ASSERT_TRUE(Eintrag_lesen(kurz, ohne, gelesen));
  EXPECT_EQ(gelesen.ende.gene, e.ende.gene);
  // Without the convergence where the census keeps it, with it where it
  // does not, a seed outside the census, a sweep's value it does not have,
  // a change in no generation of the run.
  Journaleintrag fremd = Muster(1);
  fremd.konvergenz.wechsel.back().generation = 7;
  for (const auto& [inhalt, kennung] :
       {std::pair{kurz, Kennung}, std::pair{Eintrag_schreiben(0, 3, e.ende, &e.konvergenz), ohne},
        std::pair{Eintrag_schreiben(0, 200, e.ende, nullptr), ohne},
        std::pair{Eintrag_schreiben(1, 150, e.ende, nullptr), ohne},
        std::pair{Eintrag_schreiben(0, 150, e.ende, &fremd.konvergenz), Kennung}}) {
    EXPECT_FALSE(Eintrag_lesen(inhalt, kennung, gelesen));
  }
}

TEST_F(Journale, FortgesetztMitJedemLauf) {
  Schreiben(5);
  // A journal that holds runs stays when its census ends without its files.
  ASSERT_TRUE(fs::exists(name));
  const Gelesen gelesen = Lesen();
  ASSERT_EQ(gelesen.fehler, "");
  ASSERT_EQ(gelesen.laeufe.size(), 5U);
  for (int n = 0; n < 5; ++n) {
    EXPECT_TRUE(Gleich(gelesen.laeufe[static_cast<std::size_t>(n)], Muster(n))) << n;
  }
  // Continued: the new runs follow the old.
  {
    Journal journal(name, Kennung, true, [](const Journaleintrag&) { return true; });
    const Journaleintrag e = Muster(5);
    ASSERT_TRUE(journal.eintragen(e.wert, e.saat, e.ende, &e.konvergenz));
  }
  EXPECT_EQ(Lesen().laeufe.size(), 6U);
  // The census's files complete: the journal goes.
  {
    Journal journal(name, Kennung, true, [](const Journaleintrag&) { return true; });
    journal.entfernen();
  }
  EXPECT_TRUE(Dateien().empty());
}

// A journal that holds no run is no census cut short: it goes, also when a
// signal ends the program.
TEST_F(Journale, OhneLaufBleibtNichts) {
  Schreiben(0);
  EXPECT_TRUE(Dateien().empty());
  {
    const Journal journal(name, Kennung, false, [](const Journaleintrag&) { return true; });
    EXPECT_EQ(Dateien(), std::vector<std::string>{"z.csv.journal"});
    Journal_aufraeumen();
    EXPECT_TRUE(Dateien().empty());
  }
  {
    Journal journal(name, Kennung, false, [](const Journaleintrag&) { return true; });
    const Journaleintrag e = Muster(0);
    ASSERT_TRUE(journal.eintragen(e.wert, e.saat, e.ende, &e.konvergenz));
    Journal_aufraeumen();
    EXPECT_EQ(Dateien(), std::vector<std::string>{"z.csv.journal"});
  }
}

// What the program refuses, in one line, leaving the journal as it is: a
// census run afresh over one cut short, a journal of another census (of
// another Endstand too), one damaged anywhere but at its end.
TEST_F(Journale, VerweigertUndLaesstStehen) {
  // Where the second record of five lies.
  Schreiben(1);
  const std::size_t zweiter = fs::file_size(name);
  fs::remove(name);
  Schreiben(2);
  const std::size_t dritter = fs::file_size(name);
  fs::remove(name);
  Schreiben(5);
  const std::string vorher = Inhalt(name);
  struct Fall {
    const char* was;
    std::string inhalt;
    Journalkennung kennung;
    std::string fehler;
  };
  Journalkennung mehr_saaten = Kennung;
  mehr_saaten.saaten.letzte = 299;
  Journalkennung andere_einstellung = Kennung;
  andere_einstellung.parameter.mutationen = 3;
  Journalkennung durchlauf = Kennung;
  durchlauf.durchlauf = "mutations:0:4:2";
  durchlauf.werte = 3;
  const std::string nicht = "cannot resume from " + name + ": ";
  std::string magie = vorher;
  magie[0] = 'G';
  std::vector<Fall> faelle{
      {"seeds", vorher, mehr_saaten,
       nicht + "it is the journal of another census (seeds 100-199 there, seeds 100-299 here)"},
      {"setting", vorher, andere_einstellung,
       nicht + "it is the journal of another census (setting population=20,generations=6,pairs=3,mutations=2,elite=1,"
               "selection=top,crossover=one-point,mutation_rate=0,stop=none there, setting population=20,generations=6,"
               "pairs=3,mutations=3,elite=1,selection=top,crossover=one-point,mutation_rate=0,stop=none here)"},
      {"sweep", vorher, durchlauf,
       nicht + "it is the journal of another census (sweep none there, sweep mutations:0:4:2 here)"},
      {"first line", magie, Kennung, nicht + "it is no journal of this version of gensuche"},
  };
  // The damage may sit in any byte of a record but the last, the first
  // record (what the journal belongs to) included.
  for (std::size_t stelle = 20; stelle < dritter; stelle += stelle < 40 || stelle >= zweiter ? 1 : 13) {
    std::string kaputt = vorher;
    kaputt[stelle] = static_cast<char>(kaputt[stelle] ^ 0x10);
    faelle.push_back({"a byte", kaputt, Kennung, ""});
  }
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    Anlegen(name, fall.inhalt);
    const Gelesen gelesen = Lesen(fall.kennung);
    EXPECT_TRUE(gelesen.laeufe.empty() || fall.fehler.empty());
    if (fall.fehler.empty()) {
      EXPECT_TRUE(gelesen.fehler.starts_with(nicht + "it is damaged at byte ")) << gelesen.fehler;
    } else {
      EXPECT_EQ(gelesen.fehler, fall.fehler);
    }
    EXPECT_EQ(Inhalt(name), fall.inhalt);
  }
  // The same seed twice.
  Anlegen(name, vorher);
  try {
    const Journal journal(name, Kennung, true, [](const Journaleintrag& e) { return e.saat != 102; });
    ADD_FAILURE() << "read";
  } catch (const Fehler& fehler) {
    EXPECT_TRUE(std::string(fehler.what()).starts_with(nicht + "it is damaged at byte ")) << fehler.what();
  }
  // A census that would start afresh over it.
  try {
    const Journal journal(name, Kennung, false, [](const Journaleintrag&) { return true; });
    ADD_FAILURE() << "replaced";
  } catch (const Fehler& fehler) {
    EXPECT_EQ(std::string(fehler.what()),
              name + " holds the runs of a census cut short: --resume continues it; remove it to start afresh");
  }
  EXPECT_EQ(Inhalt(name), vorher);
}

// Whatever a crash leaves of the last record (part of it, or zeros where
// the file grew and the data never came) is ignored, and cut off before the
// next record.
TEST_F(Journale, AngerisseneLetzteZeileZaehltNicht) {
  Schreiben(2);
  const std::string zwei = Inhalt(name);
  fs::remove(name);
  Schreiben(3);
  const std::string drei = Inhalt(name);
  const std::size_t satz = drei.size() - zwei.size();
  std::vector<std::string> enden;
  for (std::size_t laenge = 1; laenge < satz; ++laenge) {
    enden.push_back(drei.substr(0, zwei.size() + laenge));
  }
  enden.push_back(zwei + std::string(100, '\0'));
  for (const std::string& ende : enden) {
    SCOPED_TRACE(ende.size());
    Anlegen(name, ende);
    const Gelesen gelesen = Lesen();
    EXPECT_EQ(gelesen.fehler, "");
    EXPECT_EQ(gelesen.laeufe.size(), 2U);
    EXPECT_EQ(Inhalt(name), zwei);
  }
}

// A record that cannot be written whole stops the journal: what was cut off
// stays its last, and the reason is told once asked.
TEST_F(Journale, SchreibfehlerWirdGemeldet) {
  Schreiben(2);
  {
    Journal journal(name, Kennung, true, [](const Journaleintrag&) { return true; });
    const Systemaufrufe_merken gemerkt;
    System().write = [](int fd, const void* daten, std::size_t laenge) -> ssize_t {
      static int aufrufe = 0;
      if (aufrufe++ == 0) {
        return ::write(fd, daten, std::min<std::size_t>(laenge, 5));
      }
      errno = ENOSPC;
      return -1;
    };
    const Journaleintrag e = Muster(2);
    EXPECT_FALSE(journal.eintragen(e.wert, e.saat, e.ende, &e.konvergenz));
    EXPECT_FALSE(journal.eintragen(e.wert, e.saat, e.ende, &e.konvergenz));
    try {
      journal.pruefen();
      ADD_FAILURE() << "no failure";
    } catch (const Fehler& fehler) {
      EXPECT_EQ(std::string(fehler.what()), "cannot write " + name + ": No space left on device");
    }
  }
  EXPECT_EQ(Lesen().laeufe.size(), 2U);
}

}  // namespace
