#include "programm/Kommandozeile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plattform/Fehler.hpp"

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

// What is wrong with the command line; empty when it is read.
std::string Fehler_von(std::vector<std::string> argumente) {
  try {
    Lesen(std::move(argumente));
  } catch (const Aufruffehler& fehler) {
    return fehler.what();
  }
  return "";
}

// Every spelling getopt_long allows reaches the same options.
TEST(Kommandozeile, SchreibweisenDerWerte) {
  for (const std::vector<std::string>& argumente : std::vector<std::vector<std::string>>{
           {"--seed=7", "--delay=250", "--csv=a.csv"},
           {"--seed", "7", "--delay", "250", "--csv", "a.csv"},
           {"-s7", "-d250", "--csv=a.csv"},
           {"-s", "7", "-d", "250", "--cs=a.csv"},
           {"--seed=7", "--del", "250", "--cs", "a.csv"},
           {"--seed=1", "--csv=b", "--seed=0007", "--delay=250", "--csv=a.csv"},
       }) {
    const Befehl befehl = Lesen(argumente);
    SCOPED_TRACE(argumente.front() + " " + argumente.back());
    ASSERT_EQ(befehl.aufgabe, Aufgabe::Suchen);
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
  EXPECT_THROW(Lesen({"--seed=abc", "--help"}), Aufruffehler);
}

TEST(Kommandozeile, ParameterUndBetriebsarten) {
  const Befehl befehl = Lesen({"-p", "300", "--generations=0", "--pairs=75", "-m0", "--keep-best"});
  ASSERT_EQ(befehl.aufgabe, Aufgabe::Suchen);
  EXPECT_EQ(befehl.optionen.parameter,
            (Parameter{.individuen = 300, .generationen = 0, .paare = 75, .mutationen = 0, .besten_behalten = true}));
  EXPECT_EQ(Lesen({}).optionen.parameter, Parameter{});
  EXPECT_EQ(Lesen({"--population=4", "--pairs=1"}).aufgabe, Aufgabe::Suchen);
  EXPECT_EQ(Lesen({"-p32768", "--pairs=8192", "-g1000000", "-m100000"}).aufgabe, Aufgabe::Suchen);

  const Befehl zensus = Lesen({"--all-seeds", "--seeds=10-20", "--per-generation=g.csv", "-j2"});
  ASSERT_EQ(zensus.aufgabe, Aufgabe::Zensus);
  EXPECT_EQ(zensus.optionen.saaten, (Saatbereich{.erste = 10, .letzte = 20}));
  EXPECT_EQ(zensus.optionen.je_generation, "g.csv");
  EXPECT_FALSE(zensus.optionen.fortsetzen);
  EXPECT_TRUE(Lesen({"--all-seeds", "--csv=z.csv", "--resume"}).optionen.fortsetzen);
  EXPECT_TRUE(Lesen({"--sweep=pairs:1:2", "--csv=z.csv", "--res"}).optionen.fortsetzen);

  const Befehl durchlauf = Lesen({"--sweep=mutations:0:20:5", "--keep-best", "--seeds=0-99"});
  ASSERT_EQ(durchlauf.aufgabe, Aufgabe::Durchlauf);
  EXPECT_EQ(durchlauf.optionen.durchlauf,
            (Durchlauf{.groesse = Parameter_namens("mutations"), .von = 0, .bis = 20, .schritt = 5}));
  EXPECT_EQ(Lesen({"--sweep=population:52:60"}).optionen.durchlauf,
            (Durchlauf{.groesse = Parameter_namens("population"), .von = 52, .bis = 60, .schritt = 1}));

  const Befehl zusammen = Lesen({"--summarize", "a.csv", "b.csv", "--seeds=0-65535"});
  ASSERT_EQ(zusammen.aufgabe, Aufgabe::Zusammenfassen);
  EXPECT_EQ(zusammen.optionen.dateien, (std::vector<std::string>{"a.csv", "b.csv"}));
}

TEST(Kommandozeile, FalscheAufrufe) {
  struct Fall {
    std::vector<std::string> argumente;
    std::string fehler;
  };
  const std::string seed = "--seed takes a whole number from 0 to 65535, not '";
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
      {{"--seed=1\n2"}, seed + "1\\n2'"},
      {{"--seed=\x1b[2J"}, seed + "\\x1b[2J'"},
      {{"--seed"}, "--seed needs a value: a whole number from 0 to 65535"},
      {{"-s"}, "--seed needs a value: a whole number from 0 to 65535"},
      {{"--delay=-1"}, "--delay takes a whole number of milliseconds from 0 to 60000, not '-1'"},
      {{"--delay=60001"}, "--delay takes a whole number of milliseconds from 0 to 60000, not '60001'"},
      {{"--csv="}, "--csv takes a file name, not an empty one"},
      {{"--csv"}, "--csv needs a value: a file name, or - for standard output"},
      {{"--all-seeds", "--jobs=0"}, "--jobs takes a whole number from 1 to 1024, not '0'"},
      {{"--all-seeds", "-j1025"}, "--jobs takes a whole number from 1 to 1024, not '1025'"},
      {{"--population=3"}, "--population takes a whole number from 4 to 32768, not '3'"},
      {{"-p32769"}, "--population takes a whole number from 4 to 32768, not '32769'"},
      {{"--generations=1000001"}, "--generations takes a whole number from 0 to 1000000, not '1000001'"},
      {{"-m100001"}, "--mutations takes a whole number from 0 to 100000, not '100001'"},
      {{"--pairs=-1"}, "--pairs takes a whole number from 0 to population/4, not '-1'"},
      {{"--pairs=38"}, "38 pairs need a population of at least 152, not 150 (parents and children must not overlap)"},
      {{"-p", "4", "--pairs=2"},
       "2 pairs need a population of at least 8, not 4 (parents and children must not overlap)"},
      {{"-p", "51"}, "13 pairs need a population of at least 52, not 51 (parents and children must not overlap)"},
      {{"--keep-best=1"}, "'--keep-best=1': --keep-best takes no value"},
      {{"--seeds=5"}, "--seeds takes a range of seeds FROM-TO within 0-65535, not '5'"},
      {{"--all-seeds", "--seeds=9-3"}, "--seeds takes a range of seeds FROM-TO within 0-65535, not '9-3'"},
      {{"--all-seeds", "--seeds=0-65536"}, "--seeds takes a range of seeds FROM-TO within 0-65535, not '0-65536'"},
      {{"--seeds=0-9"}, "--seeds goes with --all-seeds or --sweep only"},
      {{"--per-generation=g.csv"}, "--per-generation goes with --all-seeds or --sweep only"},
      {{"--sweep=mutations:0:20", "--per-generation=g"}, "--per-generation goes with one census, not with --sweep"},
      {{"--sweep=colour:1:2"},
       "--sweep takes NAME:FROM:TO[:STEP], NAME one of population, generations, pairs, mutations, not 'colour:1:2'"},
      {{"--sweep=pairs:5:2"},
       "--sweep takes NAME:FROM:TO[:STEP], NAME one of population, generations, pairs, mutations, not 'pairs:5:2'"},
      {{"--sweep=pairs:0:5:0"},
       "--sweep takes NAME:FROM:TO[:STEP], NAME one of population, generations, pairs, mutations, not 'pairs:0:5:0'"},
      {{"--sweep=population:3:10"},
       "--sweep takes NAME:FROM:TO[:STEP], NAME one of population, generations, pairs, mutations, not "
       "'population:3:10'"},
      {{"--sweep=population:40:60"},
       "--sweep: 13 pairs need a population of at least 52, not 40 (parents and children must not overlap)"},
      {{"--sweep=pairs:0:40"},
       "--sweep: 38 pairs need a population of at least 152, not 150 (parents and children must not overlap)"},
      // Only the last value is too many.
      {{"--sweep=pairs:30:38:8"},
       "--sweep: 38 pairs need a population of at least 152, not 150 (parents and children must not overlap)"},
      {{"--sweep=mutations:0:5", "-m3"}, "--sweep varies the mutations; --mutations cannot fix it as well"},
      {{"--summarize"}, "--summarize needs one or more census CSV files"},
      {{"--summarize", "-p", "10", "a.csv"},
       "--population does not go with --summarize, which reads finished census files"},
      {{"-x"}, "unknown option '-x'"},
      {{"-s1", "-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
      {{"-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
      {{"-q\x01"}, "unknown option '-q'"},
      {{"--foo"}, "unknown option '--foo'"},
      {{"--se=7"}, "option '--se' is ambiguous: --seed, --seeds"},
      {{"--foo=3"}, "unknown option '--foo'"},
      {{"--fo\no"}, "unknown option '--fo\\no'"},
      {{"--help=3"}, "'--help=3': --help takes no value"},
      {{"--all-seeds=yes"}, "'--all-seeds=yes': --all-seeds takes no value"},
      {{"run"}, "unexpected argument 'run'; only --summarize takes files"},
      {{"--", "--seed=1"}, "unexpected argument '--seed=1'; only --summarize takes files"},
      {{"--all-seeds", "--seed=1"}, "--seed chooses one run; --all-seeds runs every seed"},
      {{"--all-seeds", "--delay=0"}, "--delay paces the screen of one run; --all-seeds shows no screen"},
      {{"--jobs=2"}, "--jobs goes with --all-seeds or --sweep only"},
      {{"--csv=a.csv", "--resume"}, "--resume goes with --all-seeds or --sweep only"},
      {{"--all-seeds", "--resume=yes"}, "'--resume=yes': --resume takes no value"},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(Fehler_von(fall.argumente), fall.fehler) << fall.argumente.front();
  }
  // -h answers before the unknown -x after it is read.
  EXPECT_EQ(Lesen({"-hx"}).aufgabe, Aufgabe::Hilfe);
}

}  // namespace
