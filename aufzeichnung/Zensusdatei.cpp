#include "aufzeichnung/Zensusdatei.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Zensusbericht.hpp"
#include "evolution/Fitness.hpp"

namespace {

constexpr std::size_t Spalten = 13;

std::optional<long long> Ganzzahl(std::string_view text, long long von, long long bis) {
  long long wert = 0;
  const bool minus = !text.empty() && text[0] == '-';
  // No plus sign, no leading zeros but for 0 itself, nothing after the digits.
  const std::string_view ziffern = minus ? text.substr(1) : text;
  if (ziffern.empty() || (ziffern.size() > 1 && ziffern[0] == '0') || (minus && ziffern == "0")) {
    return std::nullopt;
  }
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc{} || ende != text.data() + text.size() || wert < von || wert > bis) {
    return std::nullopt;
  }
  return wert;
}

// A single exactly as the census writes it: the shortest text that reads
// back as it, so that every single has one spelling.
std::optional<float> Single(std::string_view text) {
  float wert = 0.0F;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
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

std::array<std::string_view, Spalten> Felder(std::string_view zeile, std::size_t& anzahl) {
  std::array<std::string_view, Spalten> felder{};
  anzahl = 0;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t komma = zeile.find(',', anfang);
    if (anzahl < Spalten) {
      felder[anzahl] = zeile.substr(anfang, komma == std::string_view::npos ? std::string_view::npos : komma - anfang);
    }
    ++anzahl;
    if (komma == std::string_view::npos) {
      return felder;
    }
    anfang = komma + 1;
  }
}

struct Zeilenleser {
  std::optional<Parameter> parameter;
  std::vector<bool> gesehen = std::vector<bool>(Saaten, false);

  // What is wrong with the row, if anything.
  std::optional<std::string> lesen(std::string_view zeile, Zensusdatei& datei) {
    std::size_t anzahl = 0;
    const std::array<std::string_view, Spalten> f = Felder(zeile, anzahl);
    if (anzahl != Spalten) {
      return std::to_string(anzahl) + " fields where a row has " + std::to_string(Spalten);
    }
    Parameter p;
    const std::optional<long long> individuen = Ganzzahl(f[8], Wenigste_individuen, Hoechste_individuen);
    const std::optional<long long> generationen = Ganzzahl(f[9], 0, Hoechste_generationen);
    const std::optional<long long> paare = Ganzzahl(f[10], 0, Hoechste_paare(Hoechste_individuen));
    const std::optional<long long> mutationen = Ganzzahl(f[11], 0, Hoechste_mutationen);
    const std::optional<long long> behalten = Ganzzahl(f[12], 0, 1);
    if (!individuen || !generationen || !paare || !mutationen || !behalten ||
        *paare > Hoechste_paare(static_cast<int>(*individuen))) {
      return std::string("no setting of gensuche in the last five fields");
    }
    p = {.individuen = static_cast<int>(*individuen),
         .generationen = static_cast<int>(*generationen),
         .paare = static_cast<int>(*paare),
         .mutationen = static_cast<int>(*mutationen),
         .besten_behalten = *behalten == 1};
    if (parameter && *parameter != p) {
      return std::string("another setting than the rows before");
    }
    parameter = p;

    Zensuszeile z;
    const std::optional<long long> saat = Ganzzahl(f[0], 0, Saaten - 1);
    if (!saat) {
      return std::string("the seed is no whole number from 0 to 65535");
    }
    z.saat = static_cast<int>(*saat);
    for (std::size_t k = 0; k < Gene; ++k) {
      const std::optional<long long> gen = Ganzzahl(f[1 + k], Grenzwerte[k][0], Grenzwerte[k][1] - 1);
      if (!gen) {
        return "x" + std::to_string(k) + " is no gene within its bounds";
      }
      z.ende.gene[k] = static_cast<Gen>(*gen);
    }
    const std::optional<float> ergebnis = Single(f[5]);
    const std::optional<float> bester = Single(f[6]);
    const std::optional<long long> generation = Ganzzahl(f[7], 0, p.generationen);
    if (!ergebnis || std::bit_cast<std::uint32_t>(*ergebnis) != std::bit_cast<std::uint32_t>(Ergebnis(z.ende.gene))) {
      return std::string("the result is not the one the genes give");
    }
    if (!bester || *bester < 0.0F || *bester > std::fabs(*ergebnis) || !generation) {
      return std::string("best_abs and best_generation do not fit the run");
    }
    z.ende.ergebnis = *ergebnis;
    z.ende.bester_betrag = *bester;
    z.ende.beste_generation = static_cast<int>(*generation);
    if (gesehen[static_cast<std::size_t>(z.saat)]) {
      return "seed " + std::to_string(z.saat) + " a second time";
    }
    gesehen[static_cast<std::size_t>(z.saat)] = true;
    datei.zeilen.push_back(z);
    return std::nullopt;
  }
};

}  // namespace

Gelesen Zensusdatei_lesen(std::string_view text) {
  Zensusdatei datei;
  Zeilenleser leser;
  long long nummer = 0;
  const std::string kopf = Zensus_kopf();
  while (!text.empty()) {
    ++nummer;
    const std::size_t ende = text.find('\n');
    if (ende == std::string_view::npos) {
      return {std::nullopt, {nummer, "the last line is cut off (no line feed at its end)"}};
    }
    const std::string_view zeile = text.substr(0, ende);
    text.remove_prefix(ende + 1);
    if (!zeile.empty() && zeile.back() == '\r') {
      return {std::nullopt, {nummer, "a line ends in CR LF; census files end their lines in LF alone"}};
    }
    if (nummer == 1) {
      if (zeile != std::string_view(kopf).substr(0, kopf.size() - 1)) {
        return {std::nullopt, {nummer, "not the header of a census CSV file of this version of gensuche"}};
      }
      continue;
    }
    if (std::optional<std::string> fehler = leser.lesen(zeile, datei)) {
      return {std::nullopt, {nummer, std::move(*fehler)}};
    }
  }
  if (nummer == 0) {
    return {std::nullopt, {1, "the file is empty"}};
  }
  if (!leser.parameter) {
    return {std::nullopt, {nummer, "the file has no rows"}};
  }
  datei.parameter = *leser.parameter;
  return {std::move(datei), {}};
}
