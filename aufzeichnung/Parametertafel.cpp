#include "aufzeichnung/Parametertafel.hpp"

#include <array>
#include <string>

#include "plattform/Text.hpp"

namespace {

constexpr std::array<Parameterangabe, 5> Tafel{{
    {.name = "population",
     .kurz = 'p',
     .hilfe = "individuals",
     .zahl = &Parameter::individuen,
     .von = Wenigste_individuen,
     .bis = Hoechste_individuen},
    {.name = "generations",
     .kurz = 'g',
     .hilfe = "generations after the first",
     .zahl = &Parameter::generationen,
     .von = 0,
     .bis = Hoechste_generationen},
    {.name = "pairs",
     .kurz = '\0',
     .hilfe = "crossover pairs from the leading rows",
     .zahl = &Parameter::paare,
     .von = 0,
     .bis = Hoechste_paare(Hoechste_individuen),
     .bis_text = "population/4"},
    {.name = "mutations",
     .kurz = 'm',
     .hilfe = "mutation passes per generation",
     .zahl = &Parameter::mutationen,
     .von = 0,
     .bis = Hoechste_mutationen},
    {.name = "keep-best",
     .kurz = '\0',
     .hilfe = "mutation never changes the leading individual",
     .schalter = &Parameter::besten_behalten},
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

std::string Spaltenname(const Parameterangabe& angabe) {
  std::string spalte(angabe.name);
  for (char& zeichen : spalte) {
    zeichen = zeichen == '-' ? '_' : zeichen;
  }
  return spalte;
}

std::string Wert_schreiben(const Parameterangabe& angabe, const Parameter& p) {
  if (angabe.zahl != nullptr) {
    return std::to_string(p.*angabe.zahl);
  }
  return p.*angabe.schalter ? "1" : "0";
}

bool Wert_lesen(const Parameterangabe& angabe, std::string_view text, Parameter& p) {
  if (angabe.zahl != nullptr) {
    const std::optional<long long> wert = Ganzzahl_lesen(text, angabe.von, angabe.bis, Nullen::Erlaubt);
    if (wert) {
      p.*angabe.zahl = static_cast<int>(*wert);
    }
    return wert.has_value();
  }
  if (text != "0" && text != "1") {
    return false;
  }
  p.*angabe.schalter = text == "1";
  return true;
}

std::string Beschreiben(const Parameterangabe& angabe, const Parameter& p) {
  if (angabe.zahl != nullptr) {
    return std::string(angabe.name) + " " + Wert_schreiben(angabe, p);
  }
  return std::string(angabe.name) + (p.*angabe.schalter ? " on" : " off");
}

std::string Erlaubt(const Parameterangabe& angabe) {
  if (angabe.zahl == nullptr) {
    return "no value";
  }
  return "a whole number from " + std::to_string(angabe.von) + " to " +
         (angabe.bis_text.empty() ? std::to_string(angabe.bis) : std::string(angabe.bis_text));
}

std::optional<std::string> Unvertraeglich(const Parameter& p) {
  // Parents and children never overlap: the pairs take the leading rows,
  // their children the last.
  if (p.paare > Hoechste_paare(p.individuen)) {
    return std::to_string(p.paare) + " pairs need a population of at least " + std::to_string(4 * p.paare) + ", not " +
           std::to_string(p.individuen) + " (parents and children must not overlap)";
  }
  return std::nullopt;
}
