#include "evolution/Kommandozeile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Befehl Lesen(std::vector<std::string> argumente) {
  argumente.insert(argumente.begin(), "gensuche");
  std::vector<char*> argv;
  argv.reserve(argumente.size() + 1);
  for (std::string& argument : argumente) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return Kommandozeile_lesen({argv.data(), argv.size() - 1});
}

// Every spelling getopt_long allows reaches the same options.
TEST(Kommandozeile, SchreibweisenDerWerte) {
  for (const std::vector<std::string>& argumente : std::vector<std::vector<std::string>>{
           {"--seed=7", "--delay=250", "--csv=a.csv"},
           {"--seed", "7", "--delay", "250", "--csv", "a.csv"},
           {"-s7", "-d250", "--csv=a.csv"},
           {"-s", "7", "-d", "250", "--cs=a.csv"},
           {"--se=7", "--del", "250", "--csv", "a.csv"},
           {"--seed=1", "--csv=b", "--seed=0007", "--delay=250", "--csv=a.csv"},
       }) {
    const Befehl befehl = Lesen(argumente);
    SCOPED_TRACE(argumente.front() + " " + argumente.back());
    ASSERT_EQ(befehl.aufgabe, Aufgabe::Suchen) << befehl.fehler;
    EXPECT_EQ(befehl.optionen.saat, 7);
    EXPECT_EQ(befehl.optionen.verzoegerung_ms, 250);
    EXPECT_EQ(befehl.optionen.csv, "a.csv");
    EXPECT_FALSE(befehl.optionen.alle_saaten);
  }
}

TEST(Kommandozeile, GrenzenDerZahlen) {
  EXPECT_EQ(Lesen({"--seed=0"}).optionen.saat, 0);
  EXPECT_EQ(Lesen({"--seed=65535"}).optionen.saat, 65535);
  EXPECT_EQ(Lesen({"--delay=0"}).optionen.verzoegerung_ms, 0);
  EXPECT_EQ(Lesen({"--delay=60000"}).optionen.verzoegerung_ms, 60000);
  const Befehl zensus = Lesen({"--all-seeds", "-j1024", "--csv=-"});
  EXPECT_TRUE(zensus.optionen.alle_saaten);
  EXPECT_EQ(zensus.optionen.jobs, 1024);
  EXPECT_EQ(Lesen({"--all-seeds", "--jobs=1"}).optionen.jobs, 1);
  EXPECT_EQ(Lesen({}).optionen.saat, std::nullopt);
}

// Help and version answer as soon as they are met, as in most Unix commands.
TEST(Kommandozeile, HilfeUndVersion) {
  EXPECT_EQ(Lesen({"--help"}).aufgabe, Aufgabe::Hilfe);
  EXPECT_EQ(Lesen({"-h", "--seed=abc"}).aufgabe, Aufgabe::Hilfe);
  EXPECT_EQ(Lesen({"-V"}).aufgabe, Aufgabe::Version);
  EXPECT_EQ(Lesen({"--vers"}).aufgabe, Aufgabe::Version);
  EXPECT_EQ(Lesen({"--seed=abc", "--help"}).aufgabe, Aufgabe::Fehler);
  EXPECT_EQ(Versionstext(), std::string("gensuche ") + GENSUCHE_VERSION + "\n");
}

TEST(Kommandozeile, FalscheAufrufe) {
  struct Fall {
    std::vector<std::string> argumente;
    std::string fehler;
  };
  const std::string seed = "--seed takes a whole number from 0 to 65535, not '";
  const std::string optionen = "'; the options are --help, --version, --seed, --delay, --csv, --all-seeds and --jobs";
  const std::vector<Fall> faelle{
      {{"--seed=abc"}, seed + "abc'"},
      {{"--seed=-1"}, seed + "-1'"},
      {{"-s", "-1"}, seed + "-1'"},
      {{"--seed=65536"}, seed + "65536'"},
      {{"--seed=12x"}, seed + "12x'"},
      {{"--seed="}, seed + "'"},
      {{"--seed= 5"}, seed + " 5'"},
      {{"--seed=+5"}, seed + "+5'"},
      {{"--seed=0x10"}, seed + "0x10'"},
      {{"--seed=12345678901234567890"}, seed + "12345678901234567890'"},
      {{"--seed=99999999999999999999999"}, seed + "99999999999999999999999'"},
      {{"--seed"}, "--seed needs a value: a whole number from 0 to 65535"},
      {{"-s"}, "--seed needs a value: a whole number from 0 to 65535"},
      {{"--delay=-1"}, "--delay takes a whole number of milliseconds from 0 to 60000, not '-1'"},
      {{"--delay=abc"}, "--delay takes a whole number of milliseconds from 0 to 60000, not 'abc'"},
      {{"--delay="}, "--delay takes a whole number of milliseconds from 0 to 60000, not ''"},
      {{"--delay=60001"}, "--delay takes a whole number of milliseconds from 0 to 60000, not '60001'"},
      {{"--csv="}, "--csv takes a file name, not an empty one"},
      {{"--csv"}, "--csv needs a value: a file name"},
      {{"--all-seeds", "--jobs=0"}, "--jobs takes a whole number from 1 to 1024, not '0'"},
      {{"--all-seeds", "-j1025"}, "--jobs takes a whole number from 1 to 1024, not '1025'"},
      {{"-x"}, "unknown option '-x" + optionen},
      {{"-hx"}, ""},
      {{"--foo"}, "unknown option '--foo" + optionen},
      {{"--foo=3"}, "unknown option '--foo=3" + optionen},
      {{"--help=3"}, "'--help=3': --help takes no value"},
      {{"--all-seeds=yes"}, "'--all-seeds=yes': --all-seeds takes no value"},
      {{"run"}, "unexpected argument 'run'; gensuche takes options only"},
      {{"--", "--seed=1"}, "unexpected argument '--seed=1'; gensuche takes options only"},
      {{"--all-seeds", "--seed=1"}, "--seed chooses one run; --all-seeds runs every seed"},
      {{"--all-seeds", "--delay=0"}, "--delay paces the screen of one run; --all-seeds shows no screen"},
      {{"--jobs=2"}, "--jobs goes with --all-seeds only"},
  };
  for (const Fall& fall : faelle) {
    const Befehl befehl = Lesen(fall.argumente);
    if (fall.fehler.empty()) {
      // -h answers before the unknown -x after it is read.
      EXPECT_EQ(befehl.aufgabe, Aufgabe::Hilfe);
      continue;
    }
    EXPECT_EQ(befehl.aufgabe, Aufgabe::Fehler) << fall.argumente.front();
    EXPECT_EQ(befehl.fehler, fall.fehler) << fall.argumente.front();
  }
}

}  // namespace
