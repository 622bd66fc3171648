/*
 * Checks the recording side of the search: CSV number text, per-generation statistics and history
 * rows, the progress line, and reading census files back. The Verlauf tests build a population by
 * hand, collect its statistics with Stand_erheben and pass them to Verlauf_zeile, so one expected
 * text pins both steps. The census tests write three runs with Zensus_csv and alter one field of
 * one line through Zensusdatei_mit. Zensusdatei_lesen must then either give the runs back or throw
 * a Lesefehler that names that line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Verlauf.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "aufzeichnung/Zensusdatei.hpp"
#include "evolution/Fitness.hpp"
#include "programm/Fortschritt.hpp"

namespace {

TEST(Csv, ZahlenKurzUndOhneGebietsschema) {
  struct Fall {
    float wert;
    const char* text;
  };
  // Each case pins the text and also that strtof reads it back to an equal float, so no needed
  // digit may be dropped; 1/29999 is the only case here written with an exponent.
  for (const Fall& fall :
       {Fall{0.0F, "0"}, Fall{-40.32F, "-40.32"}, Fall{0.0078125F, "0.0078125"}, Fall{1.0F / 29999.0F, "3.3334443e-05"},
        Fall{-74704792.0F, "-74704792"}, Fall{10.4F, "10.4"}}) {
    std::string zeile;
    Csv_zahl(zeile, fall.wert);
    EXPECT_EQ(zeile, fall.text);
    EXPECT_EQ(std::strtof(zeile.c_str(), nullptr), fall.wert) << zeile;
  }
}

TEST(Verlauf, ZahlenEinerRangfolge) {
  Variablenfeld Variablen(150);
  Ergebnisfeld Ergebnisse(150);
  for (std::size_t n = 0; n < Variablen.size(); ++n) {
    // Three individuals, each fifty times; magnitudes rising, signs mixed.
    const auto individuum = static_cast<Gen>(n / 50);
    Variablen[n] = {static_cast<Gen>(1 + individuum), 2, -3, 4};
    // Individual 0 gets result 0, individual 1 gets ±0.5 and individual 2 gets ±1, the sign
    // alternating with the row's parity.
    Ergebnisse[n] = static_cast<float>(individuum) * (n % 2 == 0 ? 0.5F : -0.5F);
  }
  std::vector<std::uint64_t> platz;
  // Fifty magnitudes each of 0, 0.5 and 1 make the median 0.5 and the worst 1; the three gene sets
  // count as three distinct, although the rows of one gene set carry results of both signs.
  const Generationsstand stand = Stand_erheben(7, Variablen, Ergebnisse, platz);
  EXPECT_EQ(stand.generation, 7);
  EXPECT_EQ(stand.bester, (Individuum{1, 2, -3, 4}));
  EXPECT_EQ(stand.ergebnis, 0.0F);
  EXPECT_EQ(stand.median_betrag, 0.5);
  EXPECT_EQ(stand.schlechtester_betrag, 1.0F);
  EXPECT_EQ(stand.verschiedene, 3);

  std::string text = Verlauf_kopf();
  // Parameter{} prints its defaults, 150 rows, 100 generations, 13 pairs and 5 mutations, as the
  // first expected row shows.
  Verlauf_zeile(text, stand, 65535, Parameter{});
  // The copy keeps generation 7's statistics, so the second row differs only in generation, result
  // and setting columns.
  Generationsstand zweiter = stand;
  zweiter.generation = 8;
  zweiter.ergebnis = -0.044042915F;
  // The expected row shows how settings print: Turnier with turnier 3 as tournament:3, threshold
  // 1638 as rate 0.05, and Stillstand with stillstand 7 as stagnation:7.
  Verlauf_zeile(text, zweiter, 65535,
                Parameter{.individuen = 4,
                          .generationen = 0,
                          .paare = 1,
                          .mutationen = 0,
                          .elite = 1,
                          .auswahl = Auswahl::Turnier,
                          .turnier = 3,
                          .kreuzung = Kreuzungsart::Zweipunkt,
                          .mutationsschwelle = 1638,
                          .halt = Haltregel::Stillstand,
                          .stillstand = 7});
  EXPECT_EQ(text,
            "generation,x0,x1,x2,x3,result,median_abs,worst_abs,distinct,seed,population,generations,pairs,mutations,"
            "elite,selection,crossover,mutation_rate,stop\n"
            "7,1,2,-3,4,0,0.5,1,3,65535,150,100,13,5,0,top,one-point,0,none\n"
            "8,1,2,-3,4,-0.044042915,0.5,1,3,65535,4,0,1,0,1,tournament:3,two-point,0.05,stagnation:7\n");
}

// Equal magnitudes need not mean equal individuals: a result and its
// negation, or two gene sets that give the same single.
TEST(Verlauf, VerschiedeneInGleichenBetraegen) {
  const Variablenfeld Variablen{{1, 0, 0, 1}, {1, 0, 0, 1}, {2, 3, 6, 1}, {1, 1, 0, 1}, {1, -1, 0, 1},
                                {1, 1, 0, 1}, {1, 1, 0, 1}, {5, 5, 5, 5}, {4, 4, 4, 4}};
  const Ergebnisfeld Ergebnisse{0.0F, 0.0F, 0.0F, 1.0F, -1.0F, 1.0F, 1.0F, 7.0F, 8.0F};
  std::vector<std::uint64_t> platz;
  // Counted: the two {1,0,0,1} rows are one; {2,3,6,1} shares their zero but is another; {1,1,0,1}
  // with 1 and {1,-1,0,1} with -1 are two more; the later {1,1,0,1} rows add none; the last two
  // rows add two, giving 6.
  EXPECT_EQ(Verschiedene(Variablen, Ergebnisse, platz), 6);
}

TEST(Fortschritt, ZeileGleichBreit) {
  const std::string anfang = Fortschrittszeile(0, 65536, 0.0);
  // At zero runs there is no rate yet, so the time left reads --.
  EXPECT_EQ(anfang, "[........................]     0/65536 runs   0%    -- left");
  // A quarter of 65536 fills 6 of the 24 cells; 16384 runs took 1.5 s, so the other 49152 need 4.5
  // s, shown as 0:05.
  EXPECT_EQ(Fortschrittszeile(16384, 65536, 1.5), "[######..................] 16384/65536 runs  25%  0:05 left");
  EXPECT_EQ(Fortschrittszeile(65536, 65536, 9.0), "[########################] 65536/65536 runs 100%  0:00 left");
  // One run in 1 s leaves 65535 s, which is 1092 minutes and 15 seconds; the time field grows to
  // fit it.
  EXPECT_EQ(Fortschrittszeile(1, 65536, 1.0), "[........................]     1/65536 runs   0% 1092:15 left");
  EXPECT_EQ(Fortschrittszeile(32768, 65536, 200.0).size(), anfang.size());
}

}  // namespace

namespace {

// A census file of three runs as the census writes it, and the same with one
// field of one row replaced.
std::string Zensusdatei_mit(int zeile = 0, int spalte = 0, const std::string& feld = "") {
  // Seeds 20 to 22 go to these rows in order; the second row's result comes from Ergebnis so that
  // it fits its genes, and the other two gene sets give zero.
  std::vector<Endstand> e{{{1, 0, 0, 5}, 0.0F, 0.0F, 3, 10},
                          {{4, 1, 0, 1}, Ergebnis({4, 1, 0, 1}), 0.0F, 9, 10},
                          {{2, 3, 6, 1}, 0.0F, 0.0F, 7, 10}};
  std::string text = Zensus_csv(e, {.erste = 20, .letzte = 22}, Parameter{.generationen = 10});
  if (zeile == 0) {
    return text;
  }
  std::vector<std::string> zeilen;
  // Every line, the last included, ends in a newline, so this splits the text into lines and stops
  // once anfang reaches the end.
  for (std::size_t anfang = 0; anfang < text.size();) {
    const std::size_t ende = text.find('\n', anfang);
    zeilen.push_back(text.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  std::string& ziel = zeilen.at(static_cast<std::size_t>(zeile - 1));
  std::size_t anfang = 0;
  // Skipping spalte commas makes spalte count fields from 0, with the seed as field 0.
  for (int k = 0; k < spalte; ++k) {
    anfang = ziel.find(',', anfang) + 1;
  }
  // No comma follows the last field, so find gives npos and replace takes the rest of the line.
  ziel.replace(anfang, ziel.find(',', anfang) - anfang, feld);
  std::string neu;
  for (const std::string& z : zeilen) {
    neu += z + "\n";
  }
  return neu;
}

TEST(Zensusdatei, LiestWasDerZensusSchreibt) {
  const Zensusdatei datei = Zensusdatei_lesen(Zensusdatei_mit());
  // The setting columns read back to the Parameter the file was written with.
  EXPECT_EQ(datei.parameter, Parameter{.generationen = 10});
  ASSERT_EQ(datei.zeilen.size(), 3U);
  EXPECT_EQ(datei.zeilen[1].saat, 21);
  EXPECT_EQ(datei.zeilen[1].ende.gene, (Individuum{4, 1, 0, 1}));
  EXPECT_EQ(datei.zeilen[1].ende.beste_generation, 9);
}

// Every field has one spelling, and every row must fit the run it says it
// is; whatever else is refused with its line.
TEST(Zensusdatei, VerweigertAllesAndere) {
  struct Fall {
    int zeile;
    int spalte;
    const char* feld;
    const char* meldung;
  };
  for (const Fall& fall : {
           // Row 2 is seed 20's run and row 3 is seed 21's; seed 21 written into row 4 repeats a
           // seed, and row 1 is the header.
           Fall{2, 0, "020", "the seed is no whole number from 0 to 65535"},
           Fall{2, 0, "-0", "the seed is no whole number from 0 to 65535"},
           Fall{2, 1, "01", "x0 is no gene within its bounds"},
           Fall{2, 1, "500", "x0 is no gene within its bounds"},
           Fall{2, 3, "-0", "x2 is no gene within its bounds"},
           Fall{2, 9, "0150", "no setting of gensuche in the columns"},
           Fall{3, 13, "76", "no setting of gensuche in the columns"},
           Fall{3, 14, "Top", "no setting of gensuche in the columns"},
           Fall{3, 14, "tournament:02", "no setting of gensuche in the columns"},
           Fall{3, 16, "0.050", "no setting of gensuche in the columns"},
           Fall{3, 12, "6", "another setting than the rows before"},
           Fall{3, 17, "zero", "another setting than the rows before"},
           // Without a stop rule every run runs every generation.
           Fall{3, 8, "9", "generations_run does not fit the run and its stop rule"},
           Fall{3, 5, "8.0", "the result is not the one the genes give"},
           Fall{3, 6, "-0", "best_abs and best_generation do not fit the run"},
           Fall{3, 6, "-1", "best_abs and best_generation do not fit the run"},
           // A best |result| above the last one (16) the run had.
           Fall{3, 6, "17", "best_abs and best_generation do not fit the run"},
           Fall{3, 7, "11", "best_abs and best_generation do not fit the run"},
           Fall{4, 0, "21", "seed 21 a second time"},
           Fall{1, 0, "Seed", "not the header of a census CSV file of this version"},
       }) {
    SCOPED_TRACE(std::string(fall.feld) + " in row " + std::to_string(fall.zeile));
    try {
      // Only the case's field differs from what the census wrote, so any refusal must come from
      // that field.
      Zensusdatei_lesen(Zensusdatei_mit(fall.zeile, fall.spalte, fall.feld));
      ADD_FAILURE() << "read";
    } catch (const Lesefehler& fehler) {
      // The error names the file line of the altered field, counting the header as 1.
      EXPECT_EQ(fehler.zeile(), fall.zeile);
      EXPECT_TRUE(std::string(fehler.what()).starts_with(fall.meldung)) << fehler.what();
    }
  }
}

}  // namespace
