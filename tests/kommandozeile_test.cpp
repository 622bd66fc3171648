/*
 * Tests how Kommandozeile_lesen turns an argument list into a Befehl: which task it chooses
 * (search, census, sweep, summary, comparison, help, version), which options and parameters it
 * fills in, and which exact message its Aufruffehler carries when a call is wrong. Lesen builds an
 * argv the way main receives one, with the program name in front and a null at the end, and
 * returns the Befehl. Fehler_von turns a thrown Aufruffehler into its text, so a whole table of
 * wrong calls can be checked against exact messages in one loop. An exception of any other type is
 * not caught and fails the test.
 */
#include "programm/Kommandozeile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plattform/Fehler.hpp"

namespace {

// Takes the list by value so that it can prepend the program name and so that the strings outlive
// the call that reads pointers into them.
Befehl Lesen(std::vector<std::string> argumente) {
  // The name is inserted before any pointer is taken: inserting moves the strings in the vector,
  // and a short string's buffer moves with it, so pointers taken earlier could dangle.
  argumente.insert(argumente.begin(), "gensuche");
  std::vector<char*> argv;
  // One extra slot for the null that ends the array.
  argv.reserve(argumente.size() + 1);
  for (std::string& argument : argumente) {
    // data() on a non-const string yields a writable char*, the type argv has; nothing changes the
    // strings afterwards, so these pointers stay valid until Lesen returns.
    argv.push_back(argument.data());
  }
  // Ends the array with a null, as in the argv a program receives, so the element after the last
  // argument is readable.
  argv.push_back(nullptr);
  // The count leaves out the trailing null: for Lesen({"-s7"}) the vector holds three pointers and
  // the count is 2 (program name and "-s7").
  return Kommandozeile_lesen({argv.data(), argv.size() - 1});
}

// What is wrong with the command line; empty when it is read.
std::string Fehler_von(std::vector<std::string> argumente) {
  try {
    // The Befehl is thrown away; only whether reading throws matters here.
    Lesen(std::move(argumente));
  } catch (const Aufruffehler& fehler) {
    // what() carries the whole message, which the cases compare character for character.
    return fehler.what();
  }
  // An empty string means the call was accepted, so an accepted case in the table fails against
  // its expected message.
  return "";
}

// Every spelling getopt_long allows reaches the same options.
TEST(Kommandozeile, SchreibweisenDerWerte) {
  // Each row spells seed 7, delay 250 and csv a.csv differently: attached or separate values,
  // short options, unique prefixes such as --cs and --del, and, in the last row, repeated options,
  // where the last one wins (seed 1 then 0007 gives 7, b then a.csv gives a.csv), with leading
  // zeros read as decimal.
  for (const std::vector<std::string>& argumente : std::vector<std::vector<std::string>>{
           {"--seed=7", "--delay=250", "--csv=a.csv"},
           {"--seed", "7", "--delay", "250", "--csv", "a.csv"},
           {"-s7", "-d250", "--csv=a.csv"},
           {"-s", "7", "-d", "250", "--cs=a.csv"},
           {"--seed=7", "--del", "250", "--cs", "a.csv"},
           {"--seed=1", "--csv=b", "--seed=0007", "--delay=250", "--csv=a.csv"},
       }) {
    const Befehl befehl = Lesen(argumente);
    // Names the case by its first and last argument, so a failure shows which spelling broke.
    SCOPED_TRACE(argumente.front() + " " + argumente.back());
    // ASSERT ends the test on a wrong task, because the option checks after it would mean nothing
    // then.
    ASSERT_EQ(befehl.aufgabe, Aufgabe::Suchen);
    EXPECT_EQ(befehl.optionen.saat, 7);
    EXPECT_EQ(befehl.optionen.verzoegerung_ms, 250);
    EXPECT_EQ(befehl.optionen.csv, "a.csv");
    EXPECT_FALSE(befehl.optionen.alle_saaten);
  }
}

// Checks each number at both ends of its allowed range: seed 0 to 65535, delay 0 to 60000, jobs 1
// to 1024; the error table holds the values just outside.
TEST(Kommandozeile, GrenzenDerZahlen) {
  EXPECT_EQ(Lesen({"--seed=0"}).optionen.saat, 0);
  EXPECT_EQ(Lesen({"--seed=65535"}).optionen.saat, 65535);
  EXPECT_EQ(Lesen({"--delay=0"}).optionen.verzoegerung_ms, 0);
  EXPECT_EQ(Lesen({"--delay=60000"}).optionen.verzoegerung_ms, 60000);
  // --jobs is accepted only together with --all-seeds or --sweep, and "-" as the csv name stands
  // for standard output.
  const Befehl zensus = Lesen({"--all-seeds", "-j1024", "--csv=-"});
  EXPECT_TRUE(zensus.optionen.alle_saaten);
  EXPECT_EQ(zensus.optionen.jobs, 1024);
  EXPECT_EQ(Lesen({"--all-seeds", "--jobs=1"}).optionen.jobs, 1);
  // Without --seed the seed stays an empty optional, so "no seed" differs from seed 0.
  EXPECT_EQ(Lesen({}).optionen.saat, std::nullopt);
}

// Help and version answer as soon as they are met, as in most Unix commands.
TEST(Kommandozeile, AnsichtUndSchritte) {
  // With no arguments the view is classic and the run is not paced step by step.
  const Befehl klassisch = Lesen({});
  EXPECT_EQ(klassisch.optionen.ansicht, Ansicht::Klassisch);
  EXPECT_FALSE(klassisch.optionen.schrittweise);
  const Befehl ansicht = Lesen({"--view=population", "--step", "-d", "100"});
  EXPECT_EQ(ansicht.aufgabe, Aufgabe::Suchen);
  EXPECT_EQ(ansicht.optionen.ansicht, Ansicht::Population);
  EXPECT_TRUE(ansicht.optionen.schrittweise);
  // The later --view replaces the earlier one, even when the earlier value comes as a separate
  // argument.
  EXPECT_EQ(Lesen({"--view", "population", "--view=classic"}).optionen.ansicht, Ansicht::Klassisch);
  // Unique prefixes work for view and step as for the other long options.
  EXPECT_EQ(Lesen({"--vi=population", "--ste"}).optionen.ansicht, Ansicht::Population);
  // "--vers" is a unique prefix of --version; "--v" alone is ambiguous with --view (see the error
  // table).
  EXPECT_EQ(Lesen({"--vers"}).aufgabe, Aufgabe::Version);
}

TEST(Kommandozeile, HilfeUndVersion) {
  EXPECT_EQ(Lesen({"--help"}).aufgabe, Aufgabe::Hilfe);
  // Options are read from left to right: -h is met before the bad seed, so the call answers with
  // help and never checks the seed.
  EXPECT_EQ(Lesen({"-h", "--seed=abc"}).aufgabe, Aufgabe::Hilfe);
  EXPECT_EQ(Lesen({"-V"}).aufgabe, Aufgabe::Version);
  EXPECT_EQ(Lesen({"--vers"}).aufgabe, Aufgabe::Version);
  // Here the bad seed comes first and fails before --help is reached.
  EXPECT_THROW(Lesen({"--seed=abc", "--help"}), Aufruffehler);
}

TEST(Kommandozeile, ParameterUndBetriebsarten) {
  // --keep-best sets an elite of 1, and generations, pairs and mutations each accept 0.
  const Befehl befehl = Lesen({"-p", "300", "--generations=0", "--pairs=75", "-m0", "--keep-best"});
  ASSERT_EQ(befehl.aufgabe, Aufgabe::Suchen);
  EXPECT_EQ(befehl.optionen.parameter,
            (Parameter{.individuen = 300, .generationen = 0, .paare = 75, .mutationen = 0, .elite = 1}));
  // Without options the parameters equal a default-constructed Parameter.
  EXPECT_EQ(Lesen({}).optionen.parameter, Parameter{});
  // The smallest valid call: population 4 holds one pair, since each pair needs four rows (2 pairs
  // need 8).
  EXPECT_EQ(Lesen({"--population=4", "--pairs=1"}).aufgabe, Aufgabe::Suchen);
  // Each parameter at its largest value: 8192 pairs times 4 is exactly 32768.
  EXPECT_EQ(Lesen({"-p32768", "--pairs=8192", "-g1000000", "-m100000"}).aufgabe, Aufgabe::Suchen);

  // --all-seeds makes the call a census; --seeds narrows its seeds to 10 through 20, both ends
  // included.
  const Befehl zensus = Lesen({"--all-seeds", "--seeds=10-20", "--per-generation=g.csv", "-j2"});
  ASSERT_EQ(zensus.aufgabe, Aufgabe::Zensus);
  EXPECT_EQ(zensus.optionen.saaten, (Saatbereich{.erste = 10, .letzte = 20}));
  EXPECT_EQ(zensus.optionen.je_generation, "g.csv");
  EXPECT_FALSE(zensus.optionen.fortsetzen);
  // --resume is accepted with a census and, with the prefix --res, with a sweep.
  EXPECT_TRUE(Lesen({"--all-seeds", "--csv=z.csv", "--resume"}).optionen.fortsetzen);
  EXPECT_TRUE(Lesen({"--sweep=pairs:1:2", "--csv=z.csv", "--res"}).optionen.fortsetzen);

  // A sweep NAME:FROM:TO:STEP expands to every value: 0, 5, 10, 15, 20 for mutations, with a text
  // describing the range.
  const Befehl durchlauf = Lesen({"--sweep=mutations:0:20:5", "--keep-best", "--seeds=0-99"});
  ASSERT_EQ(durchlauf.aufgabe, Aufgabe::Durchlauf);
  EXPECT_EQ(durchlauf.optionen.durchlaeufe, (std::vector<Durchlauf>{{.groesse = Parameter_namens("mutations"),
                                                                     .werte = {"0", "5", "10", "15", "20"},
                                                                     .beschreibung = "from 0 to 20 in steps of 5"}}));
  // A grid of a range and a list of choices, each value in the one spelling
  // the files use.
  EXPECT_EQ(Lesen({"--sweep=population:52:53", "--sweep=selection:top,tournament:02,rank"}).optionen.durchlaeufe,
            (std::vector<Durchlauf>{
                {.groesse = Parameter_namens("population"), .werte = {"52", "53"}, .beschreibung = "from 52 to 53"},
                {.groesse = Parameter_namens("selection"),
                 .werte = {"top", "tournament:2", "rank"},
                 .beschreibung = "over top, tournament:2, rank"}}));
  // Values of a list are kept as decimal texts, exactly as given here.
  EXPECT_EQ(Lesen({"--sweep=mutation-rate:0.05,1"}).optionen.durchlaeufe.front().werte,
            (std::vector<std::string>{"0.05", "1"}));

  // The design of the algorithm, each in every spelling a value has.
  EXPECT_EQ(Lesen({"--selection=tournament:16", "--crossover=uniform", "--mutation-rate=0.050", "--elite=3",
                   "--stop=stagnation:20"})
                .optionen.parameter,
            (Parameter{.mutationen = 0,
                       .elite = 3,
                       .auswahl = Auswahl::Turnier,
                       .turnier = 16,
                       .kreuzung = Kreuzungsart::Gleichmaessig,
                       .mutationsschwelle = 1638,
                       .halt = Haltregel::Stillstand,
                       .stillstand = 20}));
  // The mutation threshold follows from the rate scaled by 32768: rate 1 gives 32768, and 0.050 in
  // the test above gives 1638 (0.05 times 32768 is 1638.4); a rate leaves mutationen at 0.
  EXPECT_EQ(Lesen({"--selection=rank", "--crossover=two-point", "--stop=zero", "--mutation-rate=1"}).optionen.parameter,
            (Parameter{.mutationen = 0,
                       .auswahl = Auswahl::Rang,
                       .kreuzung = Kreuzungsart::Zweipunkt,
                       .mutationsschwelle = 32768,
                       .halt = Haltregel::Null}));

  // --summarize gathers every free argument as a file and also accepts --seeds.
  const Befehl zusammen = Lesen({"--summarize", "a.csv", "b.csv", "--seeds=0-65535"});
  ASSERT_EQ(zusammen.aufgabe, Aufgabe::Zusammenfassen);
  EXPECT_EQ(zusammen.optionen.dateien, (std::vector<std::string>{"a.csv", "b.csv"}));

  // A file may come before the option that needs it, "-" counts as a file, and --comp is a prefix
  // of --compare.
  const Befehl vergleich = Lesen({"b.csv", "--comp", "-", "--seeds=0-99"});
  ASSERT_EQ(vergleich.aufgabe, Aufgabe::Vergleichen);
  EXPECT_EQ(vergleich.optionen.dateien, (std::vector<std::string>{"b.csv", "-"}));
  // The same --seeds narrows the seeds of a comparison.
  EXPECT_EQ(vergleich.optionen.saaten, (Saatbereich{.erste = 0, .letzte = 99}));
}

TEST(Kommandozeile, FalscheAufrufe) {
  struct Fall {
    std::vector<std::string> argumente;
    std::string fehler;
  };
  // Common start of every bad-seed message; each case adds the value in quotes.
  const std::string seed = "--seed takes a whole number from 0 to 65535, not '";
  const std::string sweep =
      "--sweep takes NAME:FROM:TO[:STEP] or NAME:VALUE,VALUE... with NAME one of population, generations, pairs, "
      "mutations, elite, selection, crossover, mutation-rate, stop, not ";
  const std::string rate =
      "--mutation-rate takes a decimal R with 0 < R <= 1 (at least 0.0000153), at most 12 digits, not ";
  // Wrong values are quoted with control characters escaped (a newline as \n, escape as \x1b). The
  // default population of 150 bounds the pairs to 37, since 38 times 4 is 152, and the elite to
  // 75, since 76 times 2 is 152. The 13 pairs of "-p 51" need 52 rows, and a sweep is checked at
  // its last value, so pairs:30:38:8 fails on 38.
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
      {{"--all-seeds", "--lineage=l.csv"}, "--lineage records one run; --all-seeds and --sweep run many"},
      {{"--sweep=mutations:0:2", "--population-csv=p.csv"},
       "--population-csv records one run; --all-seeds and --sweep run many"},
      {{"--lineage="}, "--lineage takes a file name, not an empty one"},
      {{"--summarize", "--lineage=l.csv", "a.csv"},
       "--lineage does not go with --summarize, which reads finished census files"},
      {{"--sweep=colour:1:2"}, sweep + "'colour:1:2'"},
      {{"--sweep=pairs:5:2"}, sweep + "'pairs:5:2'"},
      {{"--sweep=pairs:0:5:0"}, sweep + "'pairs:0:5:0'"},
      {{"--sweep=population:3:10"}, sweep + "'population:3:10'"},
      {{"--sweep=keep-best:0,1"}, sweep + "'keep-best:0,1'"},
      {{"--sweep=selection:top,best"}, sweep + "'selection:top,best'"},
      {{"--sweep=elite:0:2", "--sweep=elite:3:4"}, "--sweep varies the elite twice; a grid needs two parameters"},
      {{"--sweep=elite:0:2", "--keep-best"}, "--sweep varies the elite; --elite cannot fix it as well"},
      {{"--sweep=elite:0:1", "--sweep=pairs:0:1", "--sweep=mutations:0:1"},
       "--sweep may be given once, or twice for a grid, not 3 times"},
      {{"--sweep=mutations:0:5", "--mutation-rate=0.1"},
       "--mutation-rate replaces the mutation passes; --mutations cannot be given with it"},
      {{"--sweep=mutation-rate:0.1,0.2", "-m3"},
       "--mutation-rate replaces the mutation passes; --mutations cannot be given with it"},
      {{"--sweep=population:8:20", "--sweep=elite:0:5", "--pairs=1"},
       "--sweep: an elite of 5 needs a population of at least 10, not 8 (at most half the rows are spared)"},
      {{"--selection=tournament:1"},
       "--selection takes top, tournament:K with K from 2 to 16, roulette or rank, not 'tournament:1'"},
      {{"--selection=tournament:17"},
       "--selection takes top, tournament:K with K from 2 to 16, roulette or rank, not 'tournament:17'"},
      {{"--selection=tournament"},
       "--selection takes top, tournament:K with K from 2 to 16, roulette or rank, not 'tournament'"},
      {{"--crossover=three-point"}, "--crossover takes one-point, two-point or uniform, not 'three-point'"},
      {{"--mutation-rate=0"}, rate + "'0'"},
      {{"--mutation-rate=0.00001"}, rate + "'0.00001'"},
      {{"--mutation-rate=1.5"}, rate + "'1.5'"},
      {{"--mutation-rate=1e-3"}, rate + "'1e-3'"},
      {{"--mutation-rate=-0.1"}, rate + "'-0.1'"},
      {{"--mutation-rate=0.1", "--mutations=5"},
       "--mutation-rate replaces the mutation passes; --mutations cannot be given with it"},
      {{"--elite=76"}, "an elite of 76 needs a population of at least 152, not 150 (at most half the rows are spared)"},
      {{"--elite=16385"}, "--elite takes a whole number from 0 to population/2, not '16385'"},
      {{"--stop=stagnation:0"}, "--stop takes none, zero or stagnation:N with N from 1 to 1000000, not 'stagnation:0'"},
      {{"--stop=always"}, "--stop takes none, zero or stagnation:N with N from 1 to 1000000, not 'always'"},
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
      {{"--compare"}, "--compare needs the census CSV files of two settings, one file or more of each"},
      {{"--compare", "a.csv"}, "--compare needs the census CSV files of two settings, one file or more of each"},
      {{"--compare", "a.csv", "b.csv", "--keep-best"},
       "--keep-best does not go with --compare, which reads finished census files"},
      {{"--compare", "a.csv", "b.csv", "--summarize"},
       "--compare does not go with --summarize, which reads finished census files"},
      {{"-x"}, "unknown option '-x'"},
      {{"-s1", "-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
      {{"-\xc3\xa9"}, "unknown option '-\xc3\xa9'"},
      {{"-q\x01"}, "unknown option '-q'"},
      {{"--foo"}, "unknown option '--foo'"},
      {{"--se=7"}, "option '--se' is ambiguous: --seed, --seeds, --selection"},
      {{"--foo=3"}, "unknown option '--foo'"},
      {{"--fo\no"}, "unknown option '--fo\\no'"},
      {{"--help=3"}, "'--help=3': --help takes no value"},
      {{"--all-seeds=yes"}, "'--all-seeds=yes': --all-seeds takes no value"},
      {{"run"}, "unexpected argument 'run'; only --summarize and --compare take files"},
      {{"--", "--seed=1"}, "unexpected argument '--seed=1'; only --summarize and --compare take files"},
      {{"--all-seeds", "--seed=1"}, "--seed chooses one run; --all-seeds runs every seed"},
      {{"--all-seeds", "--delay=0"}, "--delay paces the screen of one run; --all-seeds shows no screen"},
      {{"--jobs=2"}, "--jobs goes with --all-seeds or --sweep only"},
      {{"--view=people"}, "--view takes classic or population, not 'people'"},
      {{"--view="}, "--view takes classic or population, not ''"},
      {{"--view"}, "--view needs a value: classic or population"},
      {{"--step=1"}, "'--step=1': --step takes no value"},
      {{"--v"}, "option '--v' is ambiguous: --version, --view"},
      {{"--all-seeds", "--view=classic"}, "--view chooses the screen of one run; --all-seeds shows no screen"},
      {{"--sweep=pairs:1:2", "--step"}, "--step paces the screen of one run; --all-seeds shows no screen"},
      {{"--summarize", "--step", "a.csv"}, "--step does not go with --summarize, which reads finished census files"},
      {{"--csv=a.csv", "--resume"}, "--resume goes with --all-seeds or --sweep only"},
      {{"--all-seeds", "--resume=yes"}, "'--resume=yes': --resume takes no value"},
  };
  // Every case runs even after one fails, because EXPECT does not stop the loop.
  for (const Fall& fall : faelle) {
    // The first argument, shown on failure, identifies the case.
    EXPECT_EQ(Fehler_von(fall.argumente), fall.fehler) << fall.argumente.front();
  }
  // -h answers before the unknown -x after it is read.
  EXPECT_EQ(Lesen({"-hx"}).aufgabe, Aufgabe::Hilfe);
}

}  // namespace
