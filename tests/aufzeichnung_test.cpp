#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Verlauf.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "programm/Fortschritt.hpp"

namespace {

namespace fs = std::filesystem;

std::string Inhalt(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::stringstream text;
  text << datei.rdbuf();
  return text.str();
}

// A directory of its own for every test, gone afterwards.
class Verzeichnis : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "gensuche-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    ort = muster;
  }
  void TearDown() override { fs::remove_all(ort); }

  // Everything in the directory, names only.
  [[nodiscard]] std::vector<std::string> Dateien() const {
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ort)) {
      namen.push_back(eintrag.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  fs::path ort;
};

using Zieldateien = Verzeichnis;

TEST_F(Zieldateien, ErscheintErstVollstaendig) {
  const std::string name = (ort / "lauf.csv").string();
  std::string fehler;
  std::optional<Zieldatei> datei = Zieldatei::anlegen(name, fehler);
  ASSERT_TRUE(datei) << fehler;
  ASSERT_TRUE(datei->schreiben("a,b\r\n", fehler)) << fehler;
  // Until it is complete only a hidden temporary file stands beside the name.
  ASSERT_EQ(Dateien().size(), 1U);
  EXPECT_TRUE(Dateien()[0].starts_with(".lauf.csv."));
  ASSERT_TRUE(datei->schreiben("1,2\r\n", fehler)) << fehler;
  ASSERT_TRUE(datei->abschliessen(fehler)) << fehler;
  EXPECT_EQ(Dateien(), std::vector<std::string>{"lauf.csv"});
  EXPECT_EQ(Inhalt(name), "a,b\r\n1,2\r\n");
  // Made as any new file is: what the umask leaves of rw-rw-rw-.
  const mode_t maske = ::umask(0);
  ::umask(maske);
  EXPECT_EQ(fs::status(name).permissions(), static_cast<fs::perms>(0666U & ~maske));
}

TEST_F(Zieldateien, ErsetztAlteDateiUndFolgtLinks) {
  const fs::path echt = ort / "echt.csv";
  std::ofstream(echt) << "alt";
  fs::permissions(echt, static_cast<fs::perms>(0640));
  fs::create_symlink("echt.csv", ort / "link.csv");
  std::string fehler;
  std::optional<Zieldatei> datei = Zieldatei::anlegen((ort / "link.csv").string(), fehler);
  ASSERT_TRUE(datei) << fehler;
  // Until then the old file stands as it was.
  EXPECT_EQ(Inhalt(echt), "alt");
  ASSERT_TRUE(datei->schreiben("neu", fehler) && datei->abschliessen(fehler)) << fehler;
  EXPECT_TRUE(fs::is_symlink(ort / "link.csv"));
  EXPECT_EQ(Inhalt(echt), "neu");
  EXPECT_EQ(fs::status(echt).permissions(), static_cast<fs::perms>(0640));
}

TEST_F(Zieldateien, OhneAbschlussBleibtNichtsZurueck) {
  std::string fehler;
  {
    std::optional<Zieldatei> datei = Zieldatei::anlegen((ort / "halb.csv").string(), fehler);
    ASSERT_TRUE(datei && datei->schreiben("1,2", fehler));
  }
  EXPECT_TRUE(Dateien().empty());
  // Nor after a signal: the handler's cleanup removes the temporary file.
  std::optional<Zieldatei> datei = Zieldatei::anlegen((ort / "halb.csv").string(), fehler);
  ASSERT_TRUE(datei);
  Zieldatei_aufraeumen();
  EXPECT_TRUE(Dateien().empty());
}

TEST_F(Zieldateien, FehlerMitGrund) {
  std::string fehler;
  EXPECT_FALSE(Zieldatei::anlegen((ort / "fehlt" / "x.csv").string(), fehler));
  EXPECT_EQ(fehler, "No such file or directory");
  EXPECT_FALSE(Zieldatei::anlegen(ort.string(), fehler));
  EXPECT_EQ(fehler, "is a directory");

  // A device takes the text directly; a full one refuses it.
  std::optional<Zieldatei> voll = Zieldatei::anlegen("/dev/full", fehler);
  ASSERT_TRUE(voll) << fehler;
  EXPECT_FALSE(voll->schreiben("1,2\r\n", fehler));
  EXPECT_EQ(fehler, "No space left on device");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  std::optional<Zieldatei> nichts = Zieldatei::anlegen("/dev/null", fehler);
  ASSERT_TRUE(nichts && nichts->schreiben("x", fehler) && nichts->abschliessen(fehler)) << fehler;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(Csv, ZahlenKurzUndOhneGebietsschema) {
  struct Fall {
    float wert;
    const char* text;
  };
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
    Ergebnisse[n] = static_cast<float>(individuum) * (n % 2 == 0 ? 0.5F : -0.5F);
  }
  std::vector<std::uint64_t> platz;
  const Generationsstand stand = Stand_erheben(7, Variablen, Ergebnisse, platz);
  EXPECT_EQ(stand.generation, 7);
  EXPECT_EQ(stand.bester, (Individuum{1, 2, -3, 4}));
  EXPECT_EQ(stand.ergebnis, 0.0F);
  EXPECT_EQ(stand.median_betrag, 0.5);
  EXPECT_EQ(stand.schlechtester_betrag, 1.0F);
  EXPECT_EQ(stand.verschiedene, 3);

  std::string text = Verlauf_kopf();
  Verlauf_zeile(text, stand, 65535, Parameter{});
  Generationsstand zweiter = stand;
  zweiter.generation = 8;
  zweiter.ergebnis = -0.044042915F;
  Verlauf_zeile(text, zweiter, 65535,
                Parameter{.individuen = 4, .generationen = 0, .paare = 1, .mutationen = 0, .besten_behalten = true});
  EXPECT_EQ(text,
            "generation,x0,x1,x2,x3,result,median_abs,worst_abs,distinct,seed,population,generations,pairs,mutations,"
            "keep_best\n"
            "7,1,2,-3,4,0,0.5,1,3,65535,150,100,13,5,0\n"
            "8,1,2,-3,4,-0.044042915,0.5,1,3,65535,4,0,1,0,1\n");
}

// Equal magnitudes need not mean equal individuals: a result and its
// negation, or two gene sets that give the same single.
TEST(Verlauf, VerschiedeneInGleichenBetraegen) {
  const Variablenfeld Variablen{{1, 0, 0, 1}, {1, 0, 0, 1}, {2, 3, 6, 1}, {1, 1, 0, 1}, {1, -1, 0, 1},
                                {1, 1, 0, 1}, {1, 1, 0, 1}, {5, 5, 5, 5}, {4, 4, 4, 4}};
  const Ergebnisfeld Ergebnisse{0.0F, 0.0F, 0.0F, 1.0F, -1.0F, 1.0F, 1.0F, 7.0F, 8.0F};
  std::vector<std::uint64_t> platz;
  EXPECT_EQ(Verschiedene(Variablen, Ergebnisse, platz), 6);
}

TEST(Fortschritt, ZeileGleichBreit) {
  const std::string anfang = Fortschrittszeile(0, 65536, 0.0);
  EXPECT_EQ(anfang, "[........................]     0/65536 runs   0%    -- left");
  EXPECT_EQ(Fortschrittszeile(16384, 65536, 1.5), "[######..................] 16384/65536 runs  25%  0:05 left");
  EXPECT_EQ(Fortschrittszeile(65536, 65536, 9.0), "[########################] 65536/65536 runs 100%  0:00 left");
  EXPECT_EQ(Fortschrittszeile(1, 65536, 1.0), "[........................]     1/65536 runs   0% 1092:15 left");
  EXPECT_EQ(Fortschrittszeile(32768, 65536, 200.0).size(), anfang.size());
}

}  // namespace
