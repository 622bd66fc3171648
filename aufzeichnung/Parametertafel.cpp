/*
 * Builds the parameter table and the helpers that read, write, describe and check its rows. Each
 * row reaches its value in one of three ways: a member pointer to a whole number, read and write
 * functions for a value of another kind, or a switch that sets another row's value. Every helper
 * below branches on which of these the row has. Wert_schreiben gives the single spelling that
 * summaries and commands compare against a default Parameter{}, and Folgerungen and Unvertraeglich
 * then settle values that depend on each other.
 */
#include "aufzeichnung/Parametertafel.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "plattform/Text.hpp"
#include "plattform/Uebersetzung.hpp"

namespace {

// "NAME:N" with N a whole number from von to bis, or nothing.
std::optional<int> Mit_zahl(std::string_view text, std::string_view name, int von, int bis) {
  // The text must be the name followed by ':'. "tournament" alone and "tournaments" fail here; the
  // rest goes to Ganzzahl_lesen with its bounds, leading zeros allowed, so "tournament:04" gives 4
  // where 4 is in range.
  if (!text.starts_with(name) || text.size() <= name.size() || text[name.size()] != ':') {
    return std::nullopt;
  }
  const std::optional<long long> zahl = Ganzzahl_lesen(text.substr(name.size() + 1), von, bis, Nullen::Erlaubt);
  return zahl ? std::optional<int>(static_cast<int>(*zahl)) : std::nullopt;
}

bool Auswahl_lesen(std::string_view text, Parameter& p) {
  if (const std::optional<int> k = Mit_zahl(text, "tournament", Kleinstes_turnier, Groesstes_turnier)) {
    p.auswahl = Auswahl::Turnier;
    p.turnier = *k;
    return true;
  }
  const std::array<std::pair<std::string_view, Auswahl>, 3> namen{
      {{"top", Auswahl::Beste}, {"roulette", Auswahl::Roulette}, {"rank", Auswahl::Rang}}};
  for (const auto& [name, art] : namen) {
    if (text == name) {
      p.auswahl = art;
      // Only a tournament keeps a size in turnier; every other selection sets it to 0 so no stale
      // size is left behind.
      p.turnier = 0;
      return true;
    }
  }
  // Unknown text leaves p unchanged.
  return false;
}

std::string Auswahl_schreiben(const Parameter& p) {
  switch (p.auswahl) {
    case Auswahl::Turnier:
      return "tournament:" + std::to_string(p.turnier);
    case Auswahl::Roulette:
      return "roulette";
    case Auswahl::Rang:
      return "rank";
    case Auswahl::Beste:
      break;
  }
  // Beste, and any value outside the cases, is written as "top".
  return "top";
}

// One table serves both reading and writing, so the spelling written is the one read back.
constexpr std::array<std::pair<std::string_view, Kreuzungsart>, 3> Kreuzungsnamen{{
    {"one-point", Kreuzungsart::Einpunkt},
    {"two-point", Kreuzungsart::Zweipunkt},
    {"uniform", Kreuzungsart::Gleichmaessig},
}};

bool Kreuzung_lesen(std::string_view text, Parameter& p) {
  for (const auto& [name, art] : Kreuzungsnamen) {
    if (text == name) {
      p.kreuzung = art;
      return true;
    }
  }
  return false;
}

std::string Kreuzung_schreiben(const Parameter& p) {
  for (const auto& [name, art] : Kreuzungsnamen) {
    if (p.kreuzung == art) {
      return std::string(name);
    }
  }
  // An art not in the table is written as empty text.
  return {};
}

// The rate R as the threshold it stands for: R times 32768, rounded to
// nearest with halves up, computed exactly from the decimal as written; at
// most 12 digits, no sign, no exponent.
std::optional<int> Schwelle_lesen(std::string_view text) {
  // Splits at the first '.': "0.25" gives ganz "0" and bruch "25", and ".5" gives an empty ganz.
  // "1." and "." are refused below, and a second '.' fails the digit test.
  const std::size_t punkt = text.find('.');
  const std::string_view ganz = text.substr(0, punkt);
  const std::string_view bruch = punkt == std::string_view::npos ? std::string_view() : text.substr(punkt + 1);
  if ((ganz.empty() && bruch.empty()) || ganz.size() + bruch.size() > 12 ||
      (punkt != std::string_view::npos && bruch.empty())) {
    return std::nullopt;
  }
  // zaehler / nenner is R exactly: "0.25" gives 25 / 100. The 12-digit limit keeps zaehler below
  // 10^12.
  std::uint64_t zaehler = 0;
  std::uint64_t nenner = 1;
  for (const char c : std::string(ganz) + std::string(bruch)) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    zaehler = zaehler * 10 + static_cast<std::uint64_t>(c - '0');
  }
  for (std::size_t k = 0; k < bruch.size(); ++k) {
    nenner *= 10;
  }
  // R must be above 0 and at most 1. "0" and "0.000" are refused here, which is why Rate_lesen
  // handles "0" itself.
  if (zaehler == 0 || zaehler > nenner) {
    return std::nullopt;
  }
  // Below 2 * 10^12 * 32768 + 10^12: within 64 bits.
  const std::uint64_t doppelt = zaehler * 2 * Hoechste_mutationsschwelle + nenner;
  const auto schwelle = static_cast<int>(doppelt / (nenner * 2));
  // A rate small enough to round to 0 is refused rather than read as mutation by passes.
  return schwelle >= 1 ? std::optional<int>(schwelle) : std::nullopt;
}

// The threshold as the shortest decimal that stands for it: for each count
// of decimals, the one nearest to threshold / 32768, until it rounds back.
std::string Rate_schreiben(const Parameter& p) {
  const std::int64_t t = p.mutationsschwelle;
  if (t == 0) {
    return "0";
  }
  constexpr std::int64_t doppelte_hoechste = 2 * std::int64_t{Hoechste_mutationsschwelle};
  std::int64_t zehn = 1;
  // For t a quarter of H, stellen 0 gives c = 0 and stellen 1 gives c = 3, and both read back as
  // other thresholds; stellen 2 gives c = 25, written "0.25".
  for (int stellen = 0;; ++stellen, zehn *= 10) {
    // c is t * 10^stellen / H rounded half up, the nearest decimal with stellen digits. The test
    // keeps c only if Schwelle_lesen's rounding maps c / 10^stellen back to t.
    const std::int64_t c = (2 * t * zehn + doppelte_hoechste / 2) / doppelte_hoechste;
    if ((2 * t - 1) * zehn <= doppelte_hoechste * c && doppelte_hoechste * c < (2 * t + 1) * zehn) {
      std::string text = std::to_string(c / zehn);
      if (stellen > 0 && c % zehn != 0) {
        std::string nachkomma = std::to_string(c % zehn);
        // Pads the fraction to stellen digits and then drops trailing zeros: c = 5 at stellen 2
        // becomes "0.05".
        nachkomma.insert(0, static_cast<std::size_t>(stellen) - nachkomma.size(), '0');
        text += "." + nachkomma.substr(0, nachkomma.find_last_not_of('0') + 1);
      }
      return text;
    }
  }
}

bool Rate_lesen(std::string_view text, Parameter& p) {
  // A rate of 0 stands for mutation by passes; only the exact text "0" reads as that.
  const std::optional<int> schwelle = text == "0" ? 0 : Schwelle_lesen(text);
  if (schwelle) {
    p.mutationsschwelle = *schwelle;
  }
  return schwelle.has_value();
}

bool Halt_lesen(std::string_view text, Parameter& p) {
  if (const std::optional<int> n = Mit_zahl(text, "stagnation", 1, Hoechste_generationen)) {
    p.halt = Haltregel::Stillstand;
    p.stillstand = *n;
    return true;
  }
  // none and zero clear stillstand, so only stagnation carries a count.
  if (text == "none" || text == "zero") {
    p.halt = text == "none" ? Haltregel::Nie : Haltregel::Null;
    p.stillstand = 0;
    return true;
  }
  return false;
}

std::string Halt_schreiben(const Parameter& p) {
  switch (p.halt) {
    case Haltregel::Null:
      return "zero";
    case Haltregel::Stillstand:
      return "stagnation:" + std::to_string(p.stillstand);
    case Haltregel::Nie:
      break;
  }
  return "none";
}

// The rows in column order. Each row has exactly one of zahl, schalten or lesen, and the helpers
// below test them in that order.
constexpr std::array<Parameterangabe, 10> Tafel{{
    {.name = "population",
     .kurz = 'p',
     .hilfe = Uebersetzbar("individuals"),
     .zahl = &Parameter::individuen,
     .von = Wenigste_individuen,
     .bis = Hoechste_individuen},
    {.name = "generations",
     .kurz = 'g',
     .hilfe = Uebersetzbar("generations after the first"),
     .zahl = &Parameter::generationen,
     .von = 0,
     .bis = Hoechste_generationen},
    {.name = "pairs",
     .kurz = '\0',
     .hilfe = Uebersetzbar("crossover pairs per generation"),
     .zahl = &Parameter::paare,
     .von = 0,
     .bis = Hoechste_paare(Hoechste_individuen),
     .bis_text = "population/4"},
    {.name = "mutations",
     .kurz = 'm',
     .hilfe = Uebersetzbar("mutation passes per generation"),
     .zahl = &Parameter::mutationen,
     .von = 0,
     .bis = Hoechste_mutationen,
     .als_option =
         [](const Parameter& p) {
           // No option is written when a rate is set, since Folgerungen then zeroes the passes,
           // nor when the count is the default.
           return p.mutationsschwelle > 0 || p.mutationen == Parameter{}.mutationen
                      ? std::string()
                      : "--mutations=" + std::to_string(p.mutationen);
         }},
    {.name = "elite",
     .kurz = '\0',
     .hilfe = Uebersetzbar("the leading rows that mutation never changes"),
     .zahl = &Parameter::elite,
     .von = 0,
     .bis = Hoechste_elite(Hoechste_individuen),
     .bis_text = "population/2",
     .beschreiben =
         [](const Parameter& p) {
           // Elite 0 and 1 are worded as the switch: "keep-best off" and "keep-best on", then
           // "elite 3" and so on.
           return p.elite <= 1 ? std::string("keep-best ") + (p.elite == 1 ? "on" : "off")
                               : "elite " + std::to_string(p.elite);
         },
     .als_option =
         [](const Parameter& p) {
           // Elite 1 is written as the switch --keep-best, and 0 gives no option.
           return p.elite == 0   ? std::string()
                  : p.elite == 1 ? std::string("--keep-best")
                                 : "--elite=" + std::to_string(p.elite);
         }},
    {.name = "keep-best",
     .kurz = '\0',
     .hilfe = Uebersetzbar("mutation never changes the leading individual (--elite=1)"),
     .schalten = [](Parameter& p) { p.elite = 1; },
     .steht_fuer = "elite"},
    {.name = "selection",
     .kurz = '\0',
     .hilfe = Uebersetzbar(
         "how the parents of each pair are chosen: top (the leading rows in fixed pairs), tournament:K (each "
         "the best of K rows drawn, K 2-16), roulette (weight 1/(1+|result|)) or rank (weight population - "
         "rank)"),
     .lesen = Auswahl_lesen,
     .schreiben = Auswahl_schreiben,
     .platzhalter = "S",
     .werte = Uebersetzbar("top, tournament:K with K from 2 to 16, roulette or rank"),
     .neu = true},
    {.name = "crossover",
     .kurz = '\0',
     .hilfe = Uebersetzbar("how a child takes its parents' genes: one-point, two-point or uniform"),
     .lesen = Kreuzung_lesen,
     .schreiben = Kreuzung_schreiben,
     .platzhalter = "C",
     .werte = Uebersetzbar("one-point, two-point or uniform"),
     .neu = true},
    {.name = "mutation-rate",
     .kurz = '\0',
     .hilfe = Uebersetzbar("instead of passes, each gene of each row mutates with probability R (0 < R <= 1)"),
     .lesen = Rate_lesen,
     .schreiben = Rate_schreiben,
     .platzhalter = "R",
     .werte = Uebersetzbar("a decimal R with 0 < R <= 1 (at least 0.0000153), at most 12 digits"),
     .ohne_option = "0",
     .neu = true},
    {.name = "stop",
     .kurz = '\0',
     .hilfe = Uebersetzbar(
         "end a run early: none, zero (at the first best of exactly 0) or stagnation:N (after N generations "
         "without a better best)"),
     .lesen = Halt_lesen,
     .schreiben = Halt_schreiben,
     .platzhalter = "S",
     .werte = Uebersetzbar("none, zero or stagnation:N with N from 1 to 1000000"),
     .neu = true},
}};

}  // namespace

std::span<const Parameterangabe> Parametertafel() { return Tafel; }

const Parameterangabe* Parameter_namens(std::string_view name) {
  for (const Parameterangabe& angabe : Tafel) {
    if (angabe.name == name) {
      return &angabe;
    }
  }
  return nullptr;
}

// In the table only keep-best has schalten, so it is the only row without a column.
bool Hat_spalte(const Parameterangabe& angabe) { return angabe.schalten == nullptr; }

std::string Spaltenname(const Parameterangabe& angabe) {
  std::string spalte(angabe.name);
  for (char& zeichen : spalte) {
    // "mutation-rate" becomes "mutation_rate".
    zeichen = zeichen == '-' ? '_' : zeichen;
  }
  return spalte;
}

std::string Wert_schreiben(const Parameterangabe& angabe, const Parameter& p) {
  if (angabe.zahl != nullptr) {
    // p.*angabe.zahl reads the member the row points to, for example individuen for population.
    return std::to_string(p.*angabe.zahl);
  }
  // A switch has neither zahl nor schreiben, so it is written as empty text.
  return angabe.schreiben != nullptr ? angabe.schreiben(p) : std::string();
}

bool Wert_lesen(const Parameterangabe& angabe, std::string_view text, Parameter& p) {
  if (angabe.zahl != nullptr) {
    // These bounds are the widest any setting allows. Limits that depend on other values, such as
    // pairs up to population/4, are checked in Unvertraeglich.
    const std::optional<long long> wert = Ganzzahl_lesen(text, angabe.von, angabe.bis, Nullen::Erlaubt);
    if (wert) {
      p.*angabe.zahl = static_cast<int>(*wert);
    }
    return wert.has_value();
  }
  if (angabe.schalten != nullptr) {
    // A switch ignores the text and always succeeds.
    angabe.schalten(p);
    return true;
  }
  // Every remaining row has lesen, and each of those readers leaves p unchanged on failure.
  return angabe.lesen(text, p);
}

std::string Beschreiben(const Parameterangabe& angabe, const Parameter& p) {
  if (angabe.beschreiben != nullptr) {
    return angabe.beschreiben(p);
  }
  // Compares written text, not values, against a default Parameter{}: a newer row at its default
  // adds nothing to a summary.
  if (angabe.neu && Wert_schreiben(angabe, p) == Wert_schreiben(angabe, Parameter{})) {
    return {};
  }
  return std::string(angabe.name) + " " + Wert_schreiben(angabe, p);
}

std::string Als_option(const Parameterangabe& angabe, const Parameter& p) {
  if (angabe.als_option != nullptr) {
    return angabe.als_option(p);
  }
  const std::string wert = Wert_schreiben(angabe, p);
  // Switches, and values that are written the same as the default's, give no option.
  if (!Hat_spalte(angabe) || wert == Wert_schreiben(angabe, Parameter{})) {
    return {};
  }
  return "--" + std::string(angabe.name) + "=" + wert;
}

std::string Erlaubt(const Parameterangabe& angabe) {
  if (angabe.zahl != nullptr) {
    // bis_text names the bound where it depends on another value, so pairs reads "from 0 to
    // population/4".
    return Einsetzen(Uebersetzt("a whole number from %s to %s"),
                     {std::to_string(angabe.von),
                      angabe.bis_text.empty() ? std::to_string(angabe.bis) : std::string(angabe.bis_text)});
  }
  if (angabe.schalten != nullptr) {
    return Uebersetzt("no value");
  }
  return Uebersetzt(angabe.werte.data());
}

void Folgerungen(Parameter& p) {
  // Passes and a rate never both.
  if (p.mutationsschwelle > 0) {
    // Once this has run, Unvertraeglich's check for passes and a rate together can no longer fire.
    p.mutationen = 0;
  }
}

std::optional<std::string> Unvertraeglich(const Parameter& p) {
  // Parents and children never overlap: the pairs take the leading rows,
  // their children the last.
  if (p.paare > Hoechste_paare(p.individuen)) {
    // The message gives 4 * paare as the population needed, and the elite message gives 2 * elite.
    return Einsetzen(
        Uebersetzt("%s pairs need a population of at least %s, not %s (parents and children must not overlap)"),
        {std::to_string(p.paare), std::to_string(4 * p.paare), std::to_string(p.individuen)});
  }
  if (p.elite > Hoechste_elite(p.individuen)) {
    return Einsetzen(
        Uebersetzt("an elite of %s needs a population of at least %s, not %s (at most half the rows are spared)"),
        {std::to_string(p.elite), std::to_string(2 * p.elite), std::to_string(p.individuen)});
  }
  if (p.mutationen > 0 && p.mutationsschwelle > 0) {
    return std::string(Uebersetzt("a mutation rate replaces the mutation passes; give one of them"));
  }
  return std::nullopt;
}
