/*
 * Reads a census CSV back into a Zensusdatei, refusing anything but the exact text the census
 * writes. Zensusdatei_lesen cuts the text into LF-ended lines, checks the first against
 * Zensus_kopf, and hands each later line to one Zeilenleser. The Zeilenleser splits the line into
 * fields and checks the setting, the seed, the genes, the result, the best and the generation
 * counts. It keeps state across rows: the first row's setting, which every later row must equal,
 * and which seeds have been seen. The first fault throws Lesefehler with its line number, and rows
 * are kept in file order.
 */
#include "aufzeichnung/Zensusdatei.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Parametertafel.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "evolution/Fitness.hpp"
#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// The columns before the parameters: seed, x0 to x3, result, best_abs,
// best_generation, generations_run.
constexpr std::size_t Laufspalten = 9;

// A single exactly as the census writes it: the shortest text that reads
// back as it, so that every single has one spelling. A magnitude is never
// written as -0.
std::optional<float> Single_lesen(std::string_view text) {
  float wert = 0.0F;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  // The text must parse to its end as a finite single. It is then written back with Csv_zahl and
  // must match, so any spelling of the value other than that one is refused.
  if (fehler != std::errc{} || ende != text.data() + text.size() || !std::isfinite(wert)) {
    return std::nullopt;
  }
  std::string geschrieben;
  Csv_zahl(geschrieben, wert);
  if (geschrieben != text) {
    return std::nullopt;
  }
  return wert;
}

std::vector<std::string_view> Felder(std::string_view zeile) {
  std::vector<std::string_view> felder;
  // Splits at every comma, with no quoting. "a,,b" gives three fields with an empty middle one,
  // and an empty line gives one empty field, which the column count then refuses.
  for (std::size_t anfang = 0;;) {
    const std::size_t komma = zeile.find(',', anfang);
    felder.push_back(zeile.substr(anfang, komma == std::string_view::npos ? std::string_view::npos : komma - anfang));
    if (komma == std::string_view::npos) {
      return felder;
    }
    anfang = komma + 1;
  }
}

// The setting of a row, from its parameter columns, each in the spelling the
// census writes.
std::optional<Parameter> Einstellung(const std::vector<std::string_view>& f) {
  Parameter p;
  // The parameter columns start after the nine run columns and follow the parameter table's order,
  // skipping entries without a column. lesen has already checked the field count, so f[spalte]
  // stays in range.
  std::size_t spalte = Laufspalten;
  for (const Parameterangabe& angabe : Parametertafel()) {
    if (!Hat_spalte(angabe)) {
      continue;
    }
    const std::string_view text = f[spalte++];
    // Each value must read and also write back to the same text. A setting whose values
    // Unvertraeglich rules out together is refused even when each value reads.
    if (!Wert_lesen(angabe, text, p) || Wert_schreiben(angabe, p) != text) {
      return std::nullopt;
    }
  }
  if (Unvertraeglich(p)) {
    return std::nullopt;
  }
  return p;
}

// Whether a run may end after so many generations: all of them, or fewer
// where its stop rule ends it there (and not before).
bool Endet_so(const Parameter& p, float ergebnis, int beste_generation, int gelaufen) {
  // Null allows the full length, or fewer when the last result is exactly 0. Stillstand allows at
  // most p.stillstand generations since the best, and either the full length or exactly that many.
  // With stillstand 50 and the best at 120, 170 generations fit; 160, short of the full count, do
  // not.
  switch (p.halt) {
    case Haltregel::Null:
      return gelaufen == p.generationen || ergebnis == 0.0F;
    case Haltregel::Stillstand:
      return gelaufen - beste_generation <= p.stillstand &&
             (gelaufen == p.generationen || gelaufen - beste_generation == p.stillstand);
    case Haltregel::Nie:
      break;
  }
  // Nie allows only the full length.
  return gelaufen == p.generationen;
}

struct Zeilenleser {
  std::optional<Parameter> parameter;
  // Keeps one flag per possible seed to refuse a seed seen before, and spalten is the exact field
  // count every row must have.
  std::vector<bool> gesehen = std::vector<bool>(Saaten, false);
  std::size_t spalten = Laufspalten + static_cast<std::size_t>(
                                          std::count_if(Parametertafel().begin(), Parametertafel().end(), Hat_spalte));

  // What is wrong with the row, if anything.
  std::optional<std::string> lesen(std::string_view zeile, Zensusdatei& datei) {
    const std::vector<std::string_view> f = Felder(zeile);
    if (f.size() != spalten) {
      return Einsetzen(Uebersetzt("%s fields where a row has %s"), {std::to_string(f.size()), std::to_string(spalten)});
    }
    const std::optional<Parameter> p = Einstellung(f);
    if (!p) {
      return Einsetzen(Uebersetzt("no setting of gensuche in the columns %s"), {Parameterspalten()});
    }
    // The first row that reaches here fixes the setting, and every later row must equal it.
    if (parameter && *parameter != *p) {
      return std::string(Uebersetzt("another setting than the rows before"));
    }
    parameter = p;

    Zensuszeile z;
    const std::optional<long long> saat = Ganzzahl_lesen(f[0], 0, Saaten - 1);
    if (!saat) {
      return std::string(Uebersetzt("the seed is no whole number from 0 to 65535"));
    }
    z.saat = static_cast<int>(*saat);
    for (std::size_t k = 0; k < Gene; ++k) {
      // Gene k must lie in [Grenzwerte[k][0], Grenzwerte[k][1]), with the upper bound excluded.
      const std::optional<long long> gen = Ganzzahl_lesen(f[1 + k], Grenzwerte[k][0], Grenzwerte[k][1] - 1);
      if (!gen) {
        return Einsetzen(Uebersetzt("x%s is no gene within its bounds"), {std::to_string(k)});
      }
      z.ende.gene[k] = static_cast<Gen>(*gen);
    }
    const std::optional<float> ergebnis = Single_lesen(f[5]);
    const std::optional<float> bester = Single_lesen(f[6]);
    const std::optional<long long> gelaufen = Ganzzahl_lesen(f[8], 0, p->generationen);
    // best_generation may not exceed generations_run. When generations_run is unreadable, 0 bounds
    // it meanwhile, and the generations_run check below still refuses the row.
    const std::optional<long long> generation = Ganzzahl_lesen(f[7], 0, gelaufen.value_or(0));
    // The result is recomputed from the genes and compared bit for bit, so a 0 of the other sign
    // is refused too.
    if (!ergebnis || std::bit_cast<std::uint32_t>(*ergebnis) != std::bit_cast<std::uint32_t>(Ergebnis(z.ende.gene))) {
      return std::string(Uebersetzt("the result is not the one the genes give"));
    }
    // The best |result| is a magnitude no larger than the last one.
    if (!bester || std::signbit(*bester) || *bester > std::fabs(*ergebnis) || !generation) {
      return std::string(Uebersetzt("best_abs and best_generation do not fit the run"));
    }
    if (!gelaufen || !Endet_so(*p, *ergebnis, static_cast<int>(*generation), static_cast<int>(*gelaufen))) {
      return std::string(Uebersetzt("generations_run does not fit the run and its stop rule"));
    }
    z.ende.ergebnis = *ergebnis;
    z.ende.bester_betrag = *bester;
    z.ende.beste_generation = static_cast<int>(*generation);
    z.ende.generationen = static_cast<int>(*gelaufen);
    // The duplicate check comes after all field checks. The seed is marked and the row appended
    // only when the whole row passed.
    if (gesehen[static_cast<std::size_t>(z.saat)]) {
      return Einsetzen(Uebersetzt("seed %s a second time"), {std::to_string(z.saat)});
    }
    gesehen[static_cast<std::size_t>(z.saat)] = true;
    datei.zeilen.push_back(z);
    return std::nullopt;
  }
};

}  // namespace

Zensusdatei Zensusdatei_lesen(std::string_view text) {
  Zensusdatei datei;
  Zeilenleser leser;
  long long nummer = 0;
  const std::string kopf = Zensus_kopf();
  while (!text.empty()) {
    ++nummer;
    const std::size_t ende = text.find('\n');
    // A last line without its line feed is refused rather than read short.
    if (ende == std::string_view::npos) {
      throw Lesefehler(nummer, Uebersetzt("the last line is cut off (no line feed at its end)"));
    }
    const std::string_view zeile = text.substr(0, ende);
    text.remove_prefix(ende + 1);
    if (!zeile.empty() && zeile.back() == '\r') {
      throw Lesefehler(nummer, Uebersetzt("a line ends in CR LF; census files end their lines in LF alone"));
    }
    if (nummer == 1) {
      // Compares the line with the header Zensus_kopf gives, minus its trailing line feed.
      if (zeile != std::string_view(kopf).substr(0, kopf.size() - 1)) {
        throw Lesefehler(nummer, Uebersetzt("not the header of a census CSV file of this version of gensuche"));
      }
      continue;
    }
    if (std::optional<std::string> fehler = leser.lesen(zeile, datei)) {
      throw Lesefehler(nummer, *fehler);
    }
  }
  if (nummer == 0) {
    throw Lesefehler(1, Uebersetzt("the file is empty"));
  }
  if (!leser.parameter) {
    throw Lesefehler(nummer, Uebersetzt("the file has no rows"));
  }
  datei.parameter = *leser.parameter;
  return datei;
}
