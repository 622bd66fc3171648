/*
 * Draws the population view for a given window size as rows: the generation and what runs, three
 * figures, a log-scaled chart of each generation's best and median, as many ranking rows as the
 * height allows, and the keys awaited. Populationsanzeige is its console's picture source while it
 * lives; it records in its Ansichtslage what runs and redraws through bild_zeigen at each phase,
 * after each generation and at the end. Ansicht_zeichnen reads that Ansichtslage together with the
 * shared Ansichtsstand.
 */
#include "console/Populationsansicht.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "plattform/Uebersetzung.hpp"

namespace {

// The chart: rows of marks, then a row that numbers the generations; left
// of the marks the decades, as " 1e+05 |".
constexpr int Diagrammzeilen = 4;
// One blank, the decade right-aligned in Dekadenbreite columns, then a blank and a bar: 1 + 5 + 2
// = 8 columns.
constexpr std::size_t Achsenbreite = 8;
constexpr std::size_t Dekadenbreite = 5;
constexpr char Bester_punkt = '*';
constexpr char Median_punkt = 'o';

// The rows above the population's and the one below it: the generation, the
// three figures, the legend, the chart, the table's header; the hint.
constexpr int Kopfzeilen = 1 + 3 + 1 + Diagrammzeilen + 1 + 1;
constexpr int Fusszeilen = 1;

std::string Zahl(long long wert) { return std::to_string(wert); }

// Six decimals, as the classic panel writes a result.
std::string Reell(double wert) {
  std::array<char, Textlaenge> puffer{};
  const std::array<Feld, 1> feld{Feld{.reell = wert}};
  return std::string(Formatieren("%f", feld, puffer));
}

// Pads by terminal columns, not bytes, so multibyte labels line up; a text already wider than
// breite comes back whole.
std::string Rechtsbuendig(std::string_view text, std::size_t breite) {
  const std::size_t belegt = Spaltenbreite(text);
  return std::string(breite > belegt ? breite - belegt : 0, ' ') + std::string(text);
}

std::string Linksbuendig(std::string_view text, std::size_t breite) {
  const std::size_t belegt = Spaltenbreite(text);
  return std::string(text) + std::string(breite > belegt ? breite - belegt : 0, ' ');
}

const char* Phasenname(Phase phase) {
  switch (phase) {
    case Phase::Anfangspopulation_erstellen:
      return Uebersetzt("making the first generation");
    case Phase::Fitness:
      return Uebersetzt("evaluation");
    case Phase::Sortieren:
      return Uebersetzt("ranking");
    case Phase::Kreuzen:
      return Uebersetzt("crossover");
    case Phase::Mutation:
      return Uebersetzt("mutation");
    case Phase::Ausgabe:
      break;
  }
  return Uebersetzt("display");
}

// 10 to the power of the exponent, as 1e+05 or 1e-02.
std::string Dekade(int exponent) {
  const int betrag = std::abs(exponent);
  // The exponent gets at least two digits: 5 gives 1e+05, -2 gives 1e-02, 12 gives 1e+12.
  return std::string("1e") + (exponent < 0 ? '-' : '+') + (betrag < 10 ? "0" : "") + Zahl(betrag);
}

// The decades the chart spans, and whether it needs a row for exactly 0,
// which no logarithmic axis has a place for.
struct Skala {
  int unten = 0;
  int oben = 1;
  // Set by any value not above zero, negatives included; all of them sit on the bottom row.
  bool null = false;
  // Whether any value is positive; without one the decades stay 0 and 1 and carry no label.
  bool werte = false;
};

// Over the values the chart shows, so that a frame costs its columns and not
// the length of the run.
Skala Skala_von(const std::vector<double>& werte) {
  Skala skala;
  double kleinster = std::numeric_limits<double>::infinity();
  double groesster = 0.0;
  for (const double wert : werte) {
    if (wert > 0.0) {
      kleinster = std::min(kleinster, wert);
      groesster = std::max(groesster, wert);
      skala.werte = true;
    } else {
      skala.null = true;
    }
  }
  if (skala.werte) {
    // The decades enclose all positive values: 0.03 and 2000 give floor(-1.52) = -2 and ceil(3.30)
    // = 4; a single value 100 gives 2 and, through the max, 3, so the span is never zero.
    skala.unten = static_cast<int>(std::floor(std::log10(kleinster)));
    skala.oben = std::max(static_cast<int>(std::ceil(std::log10(groesster))), skala.unten + 1);
  }
  return skala;
}

// The chart's rows, each from the start of the row on.
std::vector<std::string> Diagramm(const std::vector<double>& beste, const std::vector<double>& mediane,
                                  std::size_t breite) {
  // The columns right of the axis; a narrower window leaves none.
  const std::size_t platz = breite > Achsenbreite ? breite - Achsenbreite : 0;
  const std::size_t generationen = beste.size();
  const std::size_t spalten = std::min(platz, generationen);
  // With more generations than columns, each column shows the last of the
  // generations that fall to it: the best of it, then the median.
  std::vector<double> gezeigt;
  gezeigt.reserve(2 * spalten);
  for (std::size_t spalte = 0; spalte < spalten; ++spalte) {
    // Integer arithmetic maps the columns onto generations ending with the last: 100 generations
    // in 40 columns give column 0 generation 1 and column 39 generation 99.
    const std::size_t generation = generationen <= platz ? spalte : (spalte + 1) * generationen / platz - 1;
    gezeigt.push_back(beste[generation]);
    gezeigt.push_back(mediane[generation]);
  }
  const Skala skala = Skala_von(gezeigt);
  // A zero row takes the bottom, leaving three rows for the decades.
  const int log_zeilen = skala.null ? Diagrammzeilen - 1 : Diagrammzeilen;

  std::vector<std::string> punkte(Diagrammzeilen, std::string(spalten, ' '));
  const auto setzen = [&](std::size_t spalte, double wert, char zeichen) {
    int zeile = Diagrammzeilen - 1;
    if (wert > 0.0) {
      // Place on the log axis from 0 at unten to 1 at oben, rounded to a row: between 1e-02 and
      // 1e+04 with four rows, 10 gives 0.5, lround(1.5) = 2, so row 1 from the top.
      const double anteil = (std::log10(wert) - skala.unten) / (skala.oben - skala.unten);
      const auto hoehe = static_cast<int>(std::lround(anteil * (log_zeilen - 1)));
      zeile = log_zeilen - 1 - std::clamp(hoehe, 0, log_zeilen - 1);
    }
    punkte[static_cast<std::size_t>(zeile)][spalte] = zeichen;
  };
  // The best is set last, so it covers the median where both fall on one cell.
  for (std::size_t spalte = 0; spalte < spalten; ++spalte) {
    setzen(spalte, gezeigt[2 * spalte + 1], Median_punkt);
    setzen(spalte, gezeigt[2 * spalte], Bester_punkt);
  }

  std::vector<std::string> beschriftung(Diagrammzeilen);
  if (skala.werte) {
    beschriftung.front() = Dekade(skala.oben);
    // The lower decade sits on the last logarithmic row: the fourth, or the third above a zero
    // row.
    beschriftung[static_cast<std::size_t>(log_zeilen - 1)] = Dekade(skala.unten);
  }
  if (skala.null) {
    beschriftung.back() = "0";
  }
  std::vector<std::string> zeilen;
  for (std::size_t n = 0; n < punkte.size(); ++n) {
    zeilen.push_back(" " + Rechtsbuendig(beschriftung[n], Dekadenbreite) + " |" + punkte[n]);
  }
  std::string achse(Achsenbreite, ' ');
  // The axis starts with 0 under the first mark; the last generation's number ends under the last
  // column, only where it and a gap fit: 100 generations in 40 columns give 0, 37 blanks and 99.
  if (spalten > 0) {
    achse += "0";
    const std::string letzte = Zahl(static_cast<long long>(generationen) - 1);
    if (generationen > 1 && spalten >= letzte.size() + 2) {
      achse += Rechtsbuendig(letzte, spalten - 1);
    }
  }
  zeilen.push_back(achse);
  return zeilen;
}

// The header and the leading rows of the ranking, as many as fit: numbers
// right-aligned in columns as wide as their widest entry, the origin last.
std::vector<std::string> Tabelle(const Ansichtsstand& stand, std::size_t zeilen) {
  constexpr std::size_t Spalten = 7;
  using Eintraege = std::array<std::string, Spalten>;
  std::vector<Eintraege> tabelle;
  tabelle.push_back({Uebersetzt("rank"), "x0", "x1", "x2", "x3", Uebersetzt("result"), Uebersetzt("origin")});
  // No ranking rows before the first generation has a best value; the header still shows.
  const std::size_t gezeigt = stand.beste.empty() ? 0 : std::min(zeilen, stand.zeilen.size());
  for (std::size_t n = 0; n < gezeigt; ++n) {
    const Ansichtszeile& zeile = stand.zeilen[n];
    tabelle.push_back({Zahl(static_cast<long long>(n) + 1), Zahl(zeile.gene[0]), Zahl(zeile.gene[1]),
                       Zahl(zeile.gene[2]), Zahl(zeile.gene[3]), Reell(static_cast<double>(zeile.ergebnis)),
                       Herkunftstext(zeile.herkunft)});
  }
  std::array<std::size_t, Spalten> breiten{};
  for (const Eintraege& eintraege : tabelle) {
    for (std::size_t k = 0; k < Spalten; ++k) {
      breiten[k] = std::max(breiten[k], Spaltenbreite(eintraege[k]));
    }
  }
  std::vector<std::string> text;
  for (const Eintraege& eintraege : tabelle) {
    std::string zeile;
    // All columns but the origin are right-aligned, two blanks apart; the origin goes last,
    // unpadded.
    for (std::size_t k = 0; k + 1 < Spalten; ++k) {
      zeile += (k == 0 ? " " : "  ") + Rechtsbuendig(eintraege[k], breiten[k]);
    }
    text.push_back(zeile + "  " + eintraege.back());
  }
  // Fills up with empty rows to the header plus zeilen rows, so the picture's height does not
  // depend on how many individuals there are.
  text.resize(zeilen + 1);
  return text;
}

// What runs now, as the first row says it.
const char* Lagename(const Ansichtslage& lage) {
  // A halt names itself; only without one does the phase show.
  switch (lage.halt) {
    case Ansichtslage::Halt::Keiner:
      break;
    case Ansichtslage::Halt::Pause:
      return Uebersetzt("a pause");
    case Ansichtslage::Halt::Schritt:
      return Uebersetzt("waiting for a key");
    case Ansichtslage::Halt::Ende:
    case Ansichtslage::Halt::Vorbei:
      return Uebersetzt("the run is over");
  }
  return Phasenname(lage.phase);
}

// The generation, what runs, and the three figures below, their labels and
// their values each aligned.
std::vector<std::string> Kopf(const Ansichtsstand& stand, const Ansichtslage& lage) {
  std::vector<std::string> zeilen;
  zeilen.push_back(" " + Einsetzen(Uebersetzt("Generation %s / %s"), {Zahl(lage.laufend), Zahl(stand.generationen)}) +
                   "  " + Einsetzen(Uebersetzt("now: %s"), {Lagename(lage)}));
  const std::array<std::string, 3> namen{Uebersetzt("best |result|"), Uebersetzt("median |result|"),
                                         Uebersetzt("distinct individuals")};
  std::array<std::string, 3> werte{};
  // Until the first generation is ranked the figures stay empty, their labels not.
  if (!stand.beste.empty()) {
    werte = {Reell(stand.bester_betrag), Reell(stand.median_betrag),
             Einsetzen(Uebersetzt("%s of %s"), {Zahl(stand.verschiedene), Zahl(stand.individuen)})};
  }
  std::size_t namensbreite = 0;
  std::size_t wertbreite = 0;
  for (std::size_t n = 0; n < namen.size(); ++n) {
    namensbreite = std::max(namensbreite, Spaltenbreite(namen[n]));
    wertbreite = std::max(wertbreite, Spaltenbreite(werte[n]));
  }
  for (std::size_t n = 0; n < namen.size(); ++n) {
    zeilen.push_back(" " + Linksbuendig(namen[n], namensbreite) + "  " + Rechtsbuendig(werte[n], wertbreite));
  }
  zeilen.push_back(" " + std::string(Uebersetzt("|result|, log scale:  * best  o median")));
  return zeilen;
}

// The keys the run waits for, short enough for the narrowest window.
std::string Hinweistext(Ansichtslage::Halt halt) {
  if (halt == Ansichtslage::Halt::Schritt) {
    return " " + std::string(Uebersetzt("Space/Enter: one generation  c: run on  q: end"));
  }
  if (halt == Ansichtslage::Halt::Ende) {
    return " " + std::string(Uebersetzt("Any key ends the program."));
  }
  return {};
}

}  // namespace

// The ranking keeps at most Hoechste_ansichtszeilen rows, however large the population; the two
// series get room for generationen + 1 values.
Ansichtsstand Ansichtsstand_anlegen(const Parameter& parameter) {
  Ansichtsstand stand;
  stand.generationen = parameter.generationen;
  stand.individuen = parameter.individuen;
  stand.zeilen.resize(static_cast<std::size_t>(std::min(parameter.individuen, Hoechste_ansichtszeilen)));
  stand.beste.reserve(static_cast<std::size_t>(parameter.generationen) + 1);
  stand.mediane.reserve(static_cast<std::size_t>(parameter.generationen) + 1);
  return stand;
}

Layoutgrenze Ansicht_grenze() {
  return {.mindestens = Ansicht_mindestgroesse,
          .hinweis = Einsetzen(Uebersetzt("window too small: at least %sx%s"),
                               {Zahl(Ansicht_mindestgroesse.spalten), Zahl(Ansicht_mindestgroesse.zeilen)})};
}

std::string Herkunftstext(const Herkunft& herkunft) {
  // Turns a row index into a rank counted from 1, in long long; it is used only after the optional
  // is checked to hold a value.
  const auto rang = [](std::optional<int> zeile) { return Zahl(*zeile + 1LL); };
  switch (herkunft.art) {
    case Herkunft::Art::Offen:
      return {};
    case Herkunft::Art::Erste:
      return Uebersetzt("first generation");
    case Herkunft::Art::Behalten:
      return Uebersetzt("kept");
    case Herkunft::Art::Kind:
    case Herkunft::Art::Mutiert:
      break;
  }
  // Without both parents: with the first only, mutated from its rank; with neither, just mutated.
  if (!herkunft.erster || !herkunft.zweiter) {
    return herkunft.erster ? Einsetzen(Uebersetzt("mutated from %s"), {rang(herkunft.erster)})
                           : std::string(Uebersetzt("mutated"));
  }
  // A uniform crossover names each gene's parent; the others cut.
  const bool je_gen = herkunft.schnitt.find_first_of("ab") != std::string::npos;
  const char* vorlage = je_gen ? Uebersetzt("child of %s+%s, genes %s") : Uebersetzt("child of %s+%s cut at %s");
  const std::string kind = Einsetzen(vorlage, {rang(herkunft.erster), rang(herkunft.zweiter), herkunft.schnitt});
  // A mutated child adds the mutation after naming its parents.
  return herkunft.art == Herkunft::Art::Mutiert ? Einsetzen(Uebersetzt("%s, mutated"), {kind}) : kind;
}

Bild Ansicht_zeichnen(const Ansichtsstand& stand, const Ansichtslage& lage, Fenstergroesse fenster) {
  // One column is kept free so no row reaches the window's edge, and two rows below; the floor
  // keeps the table's count from going negative. An 80 by 25 window gives 79 columns and 23 - 12 =
  // 11 ranking rows.
  const auto breite = static_cast<std::size_t>(std::max(fenster.spalten - 1, 0));
  const int hoehe = std::max(fenster.zeilen - 2, Kopfzeilen + Fusszeilen);
  Bild bild;
  bild.zeilen = Kopf(stand, lage);
  for (std::string& zeile : Diagramm(stand.beste, stand.mediane, breite)) {
    bild.zeilen.push_back(std::move(zeile));
  }
  for (std::string& zeile : Tabelle(stand, static_cast<std::size_t>(hoehe - Kopfzeilen - Fusszeilen))) {
    bild.zeilen.push_back(std::move(zeile));
  }
  bild.zeilen.push_back(Hinweistext(lage.halt));
  for (std::string& zeile : bild.zeilen) {
    // Cut to the width, then trailing blanks dropped; a row of blanks only gives npos, and npos +
    // 1 wraps to 0, so it becomes empty.
    zeile = std::string(Auf_spalten(zeile, breite));
    zeile.erase(zeile.find_last_not_of(' ') + 1);
  }
  // The cursor waits after the last text.
  const auto letzte =
      std::find_if(bild.zeilen.rbegin(), bild.zeilen.rend(), [](const std::string& zeile) { return !zeile.empty(); });
  if (letzte != bild.zeilen.rend()) {
    // The distance from rend is the row's 1-based number: the last nonblank row at index 20 gives
    // row 21, with the cursor one column after its text.
    bild.cursor_zeile = static_cast<int>(bild.zeilen.rend() - letzte);
    bild.cursor_spalte = static_cast<int>(Spaltenbreite(*letzte)) + 1;
  }
  return bild;
}

Populationsanzeige::Populationsanzeige(Konsole& konsole, const Ansichtsstand& stand, Takt& takt)
    : konsole_(konsole), stand_(stand), takt_(takt) {
  // Registers as the console's picture source; the destructor removes it, so the console never
  // draws from a destroyed view.
  konsole_.bildquelle_setzen(this);
}

Populationsanzeige::~Populationsanzeige() { konsole_.bildquelle_setzen(nullptr); }

void Populationsanzeige::phase_beginnt(Phase phase) {
  lage_.phase = phase;
  lage_.halt = Ansichtslage::Halt::Keiner;
  // A new generation begins with its crossover; until it is ranked, the
  // rows shown are those of the one before.
  if (phase == Phase::Kreuzen) {
    lage_.laufend = stand_.generation + 1;
  }
  konsole_.bild_zeigen();
}

void Populationsanzeige::generation_zeigen() {
  lage_.laufend = stand_.generation;
  // The last generation gets no step halt, though it may still pause.
  const bool letzte = stand_.generation >= stand_.generationen;
  if (takt_.schrittweise() && !letzte) {
    lage_.halt = Ansichtslage::Halt::Schritt;
  } else if (takt_.pausiert()) {
    lage_.halt = Ansichtslage::Halt::Pause;
  }
  // Drawn before nach_panel so that the picture shows the halt for as long as the Takt waits.
  konsole_.bild_zeigen();
  takt_.nach_panel(konsole_, letzte);
  // When the Takt reports itself ended after its wait, the picture is drawn again to say so.
  if (takt_.beendet()) {
    lage_.halt = Ansichtslage::Halt::Vorbei;
    konsole_.bild_zeigen();
  }
}

void Populationsanzeige::ende_zeigen() {
  lage_.halt = Ansichtslage::Halt::Ende;
  konsole_.bild_zeigen();
}

// The source's entry point: drawn anew for whatever window size the console asks for.
Bild Populationsanzeige::bild(Fenstergroesse fenster) const { return Ansicht_zeichnen(stand_, lage_, fenster); }
