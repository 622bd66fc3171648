#pragma once

// What a census says about the algorithm, for people (a summary, a sweep's
// table) and for programs (one CSV row per seed, one per value of a sweep).

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "evolution/Parameter.hpp"
#include "evolution/Zensus.hpp"
#include "plattform/Uebersetzung.hpp"

// How many of the best runs the summary lists.
inline constexpr int Beste_laeufe = 10;

// Every non-zero result lies between 1/29999 and 10^8 in magnitude, so the
// decades from 10^-5 up cover them all.
inline constexpr int Kleinste_dekade = -5;
inline constexpr int Dekaden = 13;

// The counts of a census.
struct Zensuszahlen {
  long long laeufe = 0;
  // Runs whose last leading result is exactly 0, and of them those on the
  // trivial root x1 = x2 = 0.
  long long null_am_ende = 0;
  long long null_trivial = 0;
  // Runs whose leading result was exactly 0 in some generation.
  long long null_jemals = 0;
  // The non-zero ends by decade of their magnitude.
  std::array<long long, Dekaden> dekaden{};
  // The median of the final magnitudes.
  double median_betrag = 0.0;
  // Runs that their stop rule ended before the last generation, and the
  // generations after the first that all runs ran.
  long long frueh_beendet = 0;
  long long generationen = 0;
};

Zensuszahlen Zensus_zaehlen(std::span<const Endstand> endstaende, const Parameter& parameter);

// The decade d with 10^d <= |ergebnis| < 10^(d + 1), counted from
// Kleinste_dekade, decided exactly on the stored single.
int Dekade(float ergebnis);

// endstaende[i] is the end of the run of seed saaten.erste + i.
std::string Zensus_zusammenfassung(std::span<const Endstand> endstaende, Saatbereich saaten,
                                   const Parameter& parameter);

// The summary of a census cut short, marked as such at its top: of the runs
// done alone (fertig[i] for the seed saaten.erste + i), and the seeds not
// run.
std::string Teilzusammenfassung(std::span<const Endstand> endstaende, const std::vector<bool>& fertig,
                                Saatbereich saaten, const Parameter& parameter);

// "7" or "3-9".
std::string Spanne(int von, int bis);

// How a list of ranges says that more follow: the list, then their count.
// A summary keeps it in English; a message translates it.
inline constexpr const char* Weitere_luecken = Uebersetzbar("%s and %s more ranges");

// The seeds of the range that are not there, as ranges: the first eight,
// and how many more ranges there are, in the words of mehr.
std::string Luecken(Saatbereich bereich, const std::function<bool(int saat)>& vorhanden,
                    std::string_view mehr = Weitere_luecken);

// The header line, then one line per seed, in seed order.
std::string Zensus_kopf();
// One line: the seed, its run's end, and the parameter columns as
// Csv_parameter writes them.
void Zensus_zeile(std::string& text, int saat, const Endstand& ende, std::string_view parameterspalten);
std::string Zensus_csv(std::span<const Endstand> endstaende, Saatbereich saaten, const Parameter& parameter);

// A sweep of one parameter, or a grid of two: one line of the table, one
// row of the CSV per census.
struct Sweepachse {
  // The parameter as options name it, its values as the CSV writes them, and
  // how the head describes them ("from 0 to 20 in steps of 10", "over top,
  // rank").
  std::string_view name;
  std::vector<std::string> werte;
  std::string beschreibung;
};
std::string Durchlauf_tabellenkopf(std::span<const Sweepachse> achsen, Saatbereich saaten, const Parameter& parameter);
// The line of the cell whose value on each axis is the one given, in order.
std::string Durchlauf_tabellenzeile(std::span<const Sweepachse> achsen, std::span<const std::string> werte,
                                    const Zensuszahlen& zahlen);
std::string Durchlauf_kopf();
std::string Durchlauf_zeile(const Parameter& parameter, const Zensuszahlen& zahlen);

// The lines that say which seeds and which setting a summary is about; the
// parameters named in ausser are left out (a sweep varies them).
std::string Saaten_und_parameter(Saatbereich saaten, const Parameter& parameter,
                                 std::span<const std::string_view> ausser = {});
// Each of the two on its own, without the line feed.
std::string Saatenzeile(Saatbereich saaten);
std::string Einstellungszeile(const Parameter& parameter, std::span<const std::string_view> ausser = {});
