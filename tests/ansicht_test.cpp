#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "console/Bild.hpp"
#include "console/Populationsansicht.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// An origin: its kind, and a child's parents (rows of the ranking before)
// and cut.
Herkunft Herkunft_mit(Herkunft::Art art, std::optional<int> erster = {}, std::optional<int> zweiter = {},
                      std::string schnitt = {}) {
  return {.art = art, .erster = erster, .zweiter = zweiter, .schnitt = std::move(schnitt)};
}

// Generation 3 of 10: rows of each origin, a child that was mutated as well,
// one whose origin nobody told, and a history whose best and median fall.
Ansichtsstand Beispiel() {
  Ansichtsstand stand = Ansichtsstand_anlegen(Parameter{.individuen = 150, .generationen = 10});
  stand.generation = 3;
  stand.bester_betrag = 0.5;
  stand.median_betrag = 12.25;
  stand.verschiedene = 37;
  stand.beste = {100.0, 10.0, 1.0, 0.5};
  stand.mediane = {50000.0, 1000.0, 100.0, 12.25};
  const std::array<Ansichtszeile, 6> zeilen{{
      {{6, -293, -1, 1771}, -0.5F, Herkunft_mit(Herkunft::Art::Behalten)},
      {{12, 5, 0, 25}, 1.25F, Herkunft_mit(Herkunft::Art::Kind, 0, 1, "3")},
      {{499, -300, -500, 29999}, 2.0F, Herkunft_mit(Herkunft::Art::Mutiert, 7)},
      {{1, 1, 0, 128}, 0.0078125F, Herkunft_mit(Herkunft::Art::Mutiert, 2, 3, "0")},
      {{7, 7, 7, 7}, -74450800.0F, Herkunft_mit(Herkunft::Art::Erste)},
      {{8, 8, 8, 8}, 3.0F, {}},
  }};
  std::copy(zeilen.begin(), zeilen.end(), stand.zeilen.begin());
  return stand;
}

const Ansichtslage Ausgabe_gezeigt{.phase = Phase::Ausgabe, .laufend = 3, .halt = Ansichtslage::Halt::Keiner};

// Rows 1 to 5: the generation and what runs, the three figures with their
// labels and values aligned, the legend.
TEST(Ansicht, KopfMitGenerationUndZahlen) {
  const Bild bild = Ansicht_zeichnen(Beispiel(), Ausgabe_gezeigt, {80, 25});
  ASSERT_EQ(bild.zeilen.size(), 23U);
  EXPECT_EQ(bild.zeilen[0], " Generation 3 / 10  now: display");
  EXPECT_EQ(bild.zeilen[1], " best |result|" + std::string(10, ' ') + "0.500000");
  EXPECT_EQ(bild.zeilen[2], " median |result|" + std::string(7, ' ') + "12.250000");
  EXPECT_EQ(bild.zeilen[3], " distinct individuals  37 of 150");
  EXPECT_EQ(bild.zeilen[4], " |result|, log scale:  * best  o median");
}

// The chart over decades -1 to 5 (0.5 to 50,000) on four rows: each value on
// the row nearest its logarithm, the best over the median where both meet.
TEST(Ansicht, DiagrammAufDekaden) {
  const Bild bild = Ansicht_zeichnen(Beispiel(), Ausgabe_gezeigt, {80, 25});
  EXPECT_EQ(bild.zeilen[5], " 1e+05 |o");
  EXPECT_EQ(bild.zeilen[6], "       |*oo");
  EXPECT_EQ(bild.zeilen[7], "       | **o");
  EXPECT_EQ(bild.zeilen[8], " 1e-01 |   *");
  EXPECT_EQ(bild.zeilen[9], "        0  3");
}

// A result of exactly 0 has a row of its own at the bottom, marked 0.
TEST(Ansicht, NullAufEigenerZeile) {
  Ansichtsstand stand = Beispiel();
  stand.generation = 1;
  stand.beste = {10.0, 0.0};
  stand.mediane = {100.0, 1.0};
  const Bild bild = Ansicht_zeichnen(stand, Ausgabe_gezeigt, {80, 25});
  EXPECT_EQ(bild.zeilen[5], " 1e+02 |o");
  EXPECT_EQ(bild.zeilen[6], "       |*");
  EXPECT_EQ(bild.zeilen[7], " 1e+00 | o");
  EXPECT_EQ(bild.zeilen[8], "     0 | *");
}

// More generations than columns: each column shows the last generation that
// falls to it, so the last column shows the generation just ranked.
TEST(Ansicht, VieleGenerationenAufWenigSpalten) {
  Ansichtsstand stand = Beispiel();
  stand.generationen = 1000;
  stand.generation = 1000;
  stand.beste.assign(1001, 1.0);
  stand.mediane.assign(1001, 1.0);
  stand.beste.back() = 0.0;
  // Generation 1 falls to a column that shows a later one: its value spans
  // no decade of the axis.
  stand.mediane[1] = 1e6;
  for (const int spalten : {48, 80, 200}) {
    const Bild bild = Ansicht_zeichnen(stand, Ausgabe_gezeigt, {spalten, 25});
    const std::string& null = bild.zeilen[8];
    const std::size_t platz = static_cast<std::size_t>(spalten) - 1 - 8;
    EXPECT_EQ(null, "     0 |" + std::string(platz - 1, ' ') + "*") << spalten << " columns";
    EXPECT_EQ(bild.zeilen[9].substr(8, 1), "0");
    EXPECT_EQ(bild.zeilen[9].size(), 8 + platz) << "the last generation's number ends below the last column";
    EXPECT_TRUE(bild.zeilen[9].ends_with(" 1000"));
    EXPECT_TRUE(bild.zeilen[5].starts_with(" 1e+01 |")) << bild.zeilen[5];
  }
}

// The table: rank, genes and result right-aligned in columns as wide as
// their widest entry, then each row's origin.
TEST(Ansicht, TabelleMitHerkunft) {
  const Bild bild = Ansicht_zeichnen(Beispiel(), Ausgabe_gezeigt, {80, 25});
  const std::vector<std::string> erwartet{
      " rank   x0    x1    x2     x3            result  origin",
      "    1    6  -293    -1   1771         -0.500000  kept",
      "    2   12     5     0     25          1.250000  child of 1+2 cut at 3",
      "    3  499  -300  -500  29999          2.000000  mutated from 8",
      "    4    1     1     0    128          0.007812  child of 3+4 cut at 0, mutated",
      "    5    7     7     7      7  -74450800.000000  first generation",
      "    6    8     8     8      8          3.000000",
  };
  for (std::size_t n = 0; n < erwartet.size(); ++n) {
    EXPECT_EQ(bild.zeilen[10 + n], erwartet[n]);
  }
  // The rest of the 11 rows the window holds: the population has 150, the
  // fixture fills 6.
  EXPECT_EQ(bild.zeilen[17], "    7    0     0     0      0          0.000000");
}

TEST(Ansicht, HerkunftAlsText) {
  struct Fall {
    Herkunft herkunft;
    const char* text = nullptr;
  };
  using Art = Herkunft::Art;
  const std::array faelle{
      Fall{{}, ""},
      Fall{Herkunft_mit(Art::Erste), "first generation"},
      Fall{Herkunft_mit(Art::Behalten), "kept"},
      Fall{Herkunft_mit(Art::Mutiert), "mutated"},
      Fall{Herkunft_mit(Art::Mutiert, 41), "mutated from 42"},
      Fall{Herkunft_mit(Art::Kind, 24, 25, "1"), "child of 25+26 cut at 1"},
      Fall{Herkunft_mit(Art::Kind, 3, 3, "3:1"), "child of 4+4 cut at 3:1"},
      Fall{Herkunft_mit(Art::Kind, 0, 5, "abba"), "child of 1+6, genes abba"},
      Fall{Herkunft_mit(Art::Mutiert, 0, 1, "2"), "child of 1+2 cut at 2, mutated"},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(Herkunftstext(fall.herkunft), fall.text);
  }
}

// The last row says what the run waits for, the first row what runs.
TEST(Ansicht, HinweisUndLage) {
  struct Fall {
    Ansichtslage lage;
    const char* erste = nullptr;
    const char* letzte = nullptr;
  };
  using Halt = Ansichtslage::Halt;
  const std::array faelle{
      Fall{{Phase::Kreuzen, 4, Halt::Keiner}, " Generation 4 / 10  now: crossover", ""},
      Fall{{Phase::Mutation, 4, Halt::Keiner}, " Generation 4 / 10  now: mutation", ""},
      Fall{{Phase::Fitness, 4, Halt::Keiner}, " Generation 4 / 10  now: evaluation", ""},
      Fall{{Phase::Sortieren, 4, Halt::Keiner}, " Generation 4 / 10  now: ranking", ""},
      Fall{{Phase::Anfangspopulation_erstellen, 0, Halt::Keiner},
           " Generation 0 / 10  now: making the first generation",
           ""},
      Fall{{Phase::Ausgabe, 3, Halt::Pause}, " Generation 3 / 10  now: a pause", ""},
      Fall{{Phase::Ausgabe, 3, Halt::Schritt},
           " Generation 3 / 10  now: waiting for a key",
           " Space/Enter: one generation  c: run on  q: end"},
      Fall{{Phase::Ausgabe, 10, Halt::Ende}, " Generation 10 / 10  now: the run is over", " Any key ends the program."},
      Fall{{Phase::Ausgabe, 3, Halt::Vorbei}, " Generation 3 / 10  now: the run is over", ""},
  };
  for (const Fall& fall : faelle) {
    const Bild bild = Ansicht_zeichnen(Beispiel(), fall.lage, {80, 25});
    EXPECT_EQ(bild.zeilen.front(), fall.erste);
    EXPECT_EQ(bild.zeilen.back(), fall.letzte) << fall.erste;
  }
}

// Before the first ranking: no figures, no marks, no rows.
TEST(Ansicht, VorDerErstenRangfolge) {
  const Ansichtsstand stand = Ansichtsstand_anlegen(Parameter{});
  const Bild bild = Ansicht_zeichnen(stand, {}, {80, 25});
  EXPECT_EQ(bild.zeilen[0], " Generation 0 / 100  now: making the first generation");
  EXPECT_EQ(bild.zeilen[1], " best |result|");
  EXPECT_EQ(bild.zeilen[5], "       |");
  EXPECT_EQ(bild.zeilen[9], "");
  EXPECT_EQ(bild.zeilen[10], " rank  x0  x1  x2  x3  result  origin");
  EXPECT_EQ(bild.zeilen[11], "");
  EXPECT_EQ(bild.cursor_zeile, 11);
}

// In every window that holds the view: a row for each but the last two of
// the window, none reaching the last column, as many rows of the population
// as fit, and the cursor right after the last text.
TEST(Ansicht, JedesFensterWirdGefuellt) {
  const Ansichtsstand stand = Beispiel();
  for (int spalten = Ansicht_mindestgroesse.spalten; spalten <= 130; spalten += 7) {
    for (int zeilen = Ansicht_mindestgroesse.zeilen; zeilen <= 60; zeilen += 5) {
      const std::string fenster = std::to_string(spalten) + "x" + std::to_string(zeilen);
      for (const auto halt : {Ansichtslage::Halt::Keiner, Ansichtslage::Halt::Schritt}) {
        const Bild bild = Ansicht_zeichnen(stand, {Phase::Ausgabe, 3, halt}, {spalten, zeilen});
        ASSERT_EQ(bild.zeilen.size(), static_cast<std::size_t>(zeilen - 2)) << fenster;
        for (const std::string& zeile : bild.zeilen) {
          EXPECT_LT(Spaltenbreite(zeile), static_cast<std::size_t>(spalten)) << fenster << ": " << zeile;
          EXPECT_FALSE(zeile.ends_with(' ')) << fenster << ": '" << zeile << "'";
        }
        // The row above the hint is the last of the population's.
        EXPECT_EQ(std::stoi(bild.zeilen[bild.zeilen.size() - 2]), zeilen - 14) << fenster;
        const auto letzte = std::find_if(bild.zeilen.rbegin(), bild.zeilen.rend(),
                                         [](const std::string& zeile) { return !zeile.empty(); });
        EXPECT_EQ(bild.cursor_zeile, bild.zeilen.rend() - letzte) << fenster;
        EXPECT_EQ(bild.cursor_spalte, static_cast<int>(letzte->size()) + 1) << fenster;
      }
    }
  }
}

TEST(Ansicht, ZuKleinesFensterSagtDieGroesse) {
  const Layoutgrenze grenze = Ansicht_grenze();
  EXPECT_EQ(grenze.mindestens, Ansicht_mindestgroesse);
  EXPECT_EQ(grenze.hinweis, "window too small: at least 48x16");
}

// Room for the rows a window shows, made once: no more than a window holds,
// and the history of every generation.
TEST(Ansicht, PlatzEinmalAngelegt) {
  for (const int individuen : {4, 150, Hoechste_ansichtszeilen, 32768}) {
    const Ansichtsstand stand = Ansichtsstand_anlegen(Parameter{.individuen = individuen, .generationen = 500});
    EXPECT_EQ(stand.zeilen.size(), static_cast<std::size_t>(std::min(individuen, Hoechste_ansichtszeilen)));
    EXPECT_GE(stand.beste.capacity(), 501U);
    EXPECT_GE(stand.mediane.capacity(), 501U);
    EXPECT_TRUE(stand.beste.empty());
  }
}

// Columns as a terminal counts them, in the locale's character set: German
// umlauts take one each in UTF-8; a byte that is no character takes one.
TEST(Spaltenbreite, ZeichenStattBytes) {
  const std::string vorher = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_EQ(Spaltenbreite("Gr\xc3\xb6\xc3\x9f"
                          "e"),
            5U);
  EXPECT_EQ(Spaltenbreite("a\xff"
                          "b"),
            3U);
  EXPECT_EQ(Spaltenbreite(""), 0U);
  EXPECT_EQ(Auf_spalten("l\xc3\xa4uft gerade", 2), "l\xc3\xa4");
  EXPECT_EQ(Auf_spalten("l\xc3\xa4uft", 1), "l");
  EXPECT_EQ(Auf_spalten("kurz", 10), "kurz");
  static_cast<void>(std::setlocale(LC_CTYPE, vorher.c_str()));
}

TEST(Uebersetzung, PlatzhalterEinsetzen) {
  struct Fall {
    const char* vorlage = nullptr;
    std::vector<std::string_view> werte;
    const char* text = nullptr;
  };
  const std::array faelle{
      Fall{"Generation %s / %s", {"7", "100"}, "Generation 7 / 100"},
      Fall{"%2$s von %1$s", {"150", "37"}, "37 von 150"},
      Fall{"100 %% %s", {"sicher"}, "100 % sicher"},
      Fall{"%s und %s", {"eins"}, "eins und %s"},
      Fall{"%d bleibt", {"x"}, "%d bleibt"},
      Fall{"am Ende %", {}, "am Ende %"},
  };
  for (const Fall& fall : faelle) {
    std::string text;
    switch (fall.werte.size()) {
      case 0:
        text = Einsetzen(fall.vorlage, {});
        break;
      case 1:
        text = Einsetzen(fall.vorlage, {fall.werte[0]});
        break;
      default:
        text = Einsetzen(fall.vorlage, {fall.werte[0], fall.werte[1]});
        break;
    }
    EXPECT_EQ(text, fall.text) << fall.vorlage;
  }
}

// The catalogue of a program run from the build tree is the build tree's;
// anywhere else it lies where the installation puts it beside bin.
TEST(Uebersetzung, KatalogGefunden) {
  EXPECT_EQ(Katalogverzeichnis(std::string(GENSUCHE_BAUVERZEICHNIS) + "/gensuche"),
            std::string(GENSUCHE_BAUVERZEICHNIS) + "/locale");
  EXPECT_EQ(Katalogverzeichnis("/usr/bin/gensuche"), "/usr/share/locale");
  EXPECT_EQ(Katalogverzeichnis("/opt/gs/bin/gensuche"), "/opt/gs/share/locale");
  EXPECT_EQ(Katalogverzeichnis("/gensuche"), "/share/locale");
}

// Without a catalogue for the locale, a text is itself.
TEST(Uebersetzung, OhneKatalogDasOriginal) { EXPECT_STREQ(Uebersetzt("kept"), "kept"); }

}  // namespace
