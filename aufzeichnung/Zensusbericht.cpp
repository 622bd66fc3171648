/*
 * Turns the end states of a census into text. Zensus_zaehlen folds the ends into Zensuszahlen, and
 * Befunde reads those counts for the human summary, which Zensus_zusammenfassung and
 * Teilzusammenfassung each put under their own head. The sweep table line and the sweep CSV row
 * read the same counts. The per-seed CSV writes one row per run under Zensus_kopf, with the
 * parameter columns formatted once and appended to every row. Except in Befunde, which is handed
 * its seeds, the run at index i belongs to seed saaten.erste + i. The fixed column widths in the
 * heads and in the lines must stay in step.
 */
#include "aufzeichnung/Zensusbericht.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Parametertafel.hpp"
#include "aufzeichnung/Text.hpp"

namespace {

// A run counts as on the trivial root when x1 and x2 are both 0, whatever x0 and x3 hold. Such
// runs are counted apart and kept out of the best-runs list.
bool Triviale_wurzel(const Endstand& e) { return e.gene[1] == 0 && e.gene[2] == 0; }

// Gives the exponent at least two digits and always a sign, so the decade labels line up: -5 gives
// "1e-05" and 12 gives "1e+12".
std::string Zehnerpotenz(int exponent) {
  return std::string("1e") + (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
         std::to_string(std::abs(exponent));
}

// Six significant digits are plenty for a person reading a table.
std::string Kurz(double wert) {
  // 32 chars hold any double in general format with 6 significant digits, sign and exponent
  // included. The result is the chars up to ergebnis.ptr.
  std::array<char, 32> puffer{};
  const auto ergebnis =
      std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::general, 6);
  return {puffer.data(), ergebnis.ptr};
}

// The middle value, or the mean of the middle two, of the magnitudes.
double Median(std::vector<float>& betraege) {
  // An empty census has median 0 instead of reading an empty vector.
  if (betraege.empty()) {
    return 0.0;
  }
  const std::size_t mitte = betraege.size() / 2;
  // Reorders the vector in place, so callers pass a scratch copy.
  std::nth_element(betraege.begin(), betraege.begin() + static_cast<std::ptrdiff_t>(mitte), betraege.end());
  const double oben = betraege[mitte];
  if (betraege.size() % 2 == 1) {
    return oben;
  }
  // After nth_element no element before mitte is greater than betraege[mitte], so the largest of
  // them is the lower middle value. For {4, 1, 3, 2}, mitte 2 holds 3 and the first half holds 1
  // and 2, so the median is (2 + 3) / 2 = 2.5.
  const double unten = *std::max_element(betraege.begin(), betraege.begin() + static_cast<std::ptrdiff_t>(mitte));
  return (unten + oben) / 2.0;
}

// Writes the seed and each gene right-aligned in 7 columns, the result in 14 as Csv_zahl spells
// it, and the generation of the best in 9, matching the column heads in Befunde.
void Zeile_der_besten(std::string& text, int saat, const Endstand& e) {
  text += Rechtsbuendig(std::to_string(saat), 7);
  for (const Gen gen : e.gene) {
    text += Rechtsbuendig(std::to_string(gen), 7);
  }
  std::string ergebnis;
  Csv_zahl(ergebnis, e.ergebnis);
  text += "  " + Rechtsbuendig(ergebnis, 14) + Rechtsbuendig(std::to_string(e.beste_generation), 9) + "\n";
}

}  // namespace

int Dekade(float ergebnis) {
  // The single times 10^5 and the powers of ten compared are all exact doubles.
  const double skaliert = std::fabs(static_cast<double>(ergebnis)) * 1e5;
  int d = 0;
  double grenze = 10.0;
  // For |x| = 0.03 the scaled value is 3000: it passes the limits 10, 100 and 1000 but not 10^4,
  // so d = 3, the decade [10^-2, 10^-1). The loop stops at Dekaden - 1, so anything from 10^7 up
  // lands in the top decade. Anything whose scaled value is below 10 lands in decade 0.
  while (d < Dekaden - 1 && skaliert >= grenze) {
    ++d;
    grenze *= 10.0;
  }
  return d;
}

Zensuszahlen Zensus_zaehlen(std::span<const Endstand> endstaende, const Parameter& parameter) {
  Zensuszahlen z;
  // laeufe counts every end given, zeros included.
  z.laeufe = static_cast<long long>(endstaende.size());
  std::vector<float> betraege;
  betraege.reserve(endstaende.size());
  for (const Endstand& e : endstaende) {
    // An exactly-zero result has no decade, so it is counted apart and only non-zero ends go into
    // dekaden.
    if (e.ergebnis == 0.0F) {
      ++z.null_am_ende;
      z.null_trivial += Triviale_wurzel(e) ? 1 : 0;
    } else {
      ++z.dekaden[static_cast<std::size_t>(Dekade(e.ergebnis))];
    }
    // bester_betrag of 0 means the run reached 0 in some generation, even if it moved away
    // afterwards.
    z.null_jemals += e.bester_betrag == 0.0F ? 1 : 0;
    // A run that ran fewer than the configured generations was ended by its stop rule.
    z.frueh_beendet += e.generationen < parameter.generationen ? 1 : 0;
    z.generationen += e.generationen;
    // Zero results join the magnitudes too, so the median is over all runs.
    betraege.push_back(std::fabs(e.ergebnis));
  }
  z.median_betrag = Median(betraege);
  return z;
}

std::string Saatenzeile(Saatbereich saaten) {
  // "all" is written only when the range equals a default-constructed Saatbereich.
  const bool alle = saaten == Saatbereich{};
  return std::string(alle ? "all " : "") + std::to_string(saaten.anzahl()) + " runs, seeds " +
         std::to_string(saaten.erste) + " to " + std::to_string(saaten.letzte);
}

std::string Einstellungszeile(const Parameter& parameter, std::span<const std::string_view> ausser) {
  std::string teile;
  // Walks the parameter table in its order and describes only entries that have a CSV column. An
  // empty description or a name listed in ausser drops the entry, and ", " goes only between the
  // entries kept.
  for (const Parameterangabe& angabe : Parametertafel()) {
    const std::string worte = Hat_spalte(angabe) ? Beschreiben(angabe, parameter) : std::string();
    if (!worte.empty() && std::find(ausser.begin(), ausser.end(), angabe.name) == ausser.end()) {
      teile += (teile.empty() ? "" : ", ") + worte;
    }
  }
  return teile;
}

std::string Saaten_und_parameter(Saatbereich saaten, const Parameter& parameter,
                                 std::span<const std::string_view> ausser) {
  return Saatenzeile(saaten) + "\n" + Einstellungszeile(parameter, ausser) + "\n";
}

namespace {

// Everything of a summary after its head, of the runs given, each with its
// seed (in rising order).
std::string Befunde(std::span<const Endstand> endstaende, std::span<const int> saaten, const Parameter& parameter) {
  const Zensuszahlen z = Zensus_zaehlen(endstaende, parameter);
  const long long gesamt = z.laeufe;
  std::string text = "runs that end with a result of exactly 0: " + std::to_string(z.null_am_ende) + " (" +
                     Anteil(z.null_am_ende, gesamt) + ")\n";
  text += "  on the trivial root x1 = x2 = 0:         " + std::to_string(z.null_trivial) + "\n";
  text += "  on other roots:                          " + std::to_string(z.null_am_ende - z.null_trivial) + "\n";
  // The difference null_jemals - null_am_ende is the count of lost zeros only as long as every run
  // that ends at 0 also has best magnitude 0 and is so counted in both.
  text += "runs that reached 0 and lost it again:     " + std::to_string(z.null_jemals - z.null_am_ende) + "\n";
  // Without a stop rule every run goes the full length, so early ends and the mean length are left
  // out.
  if (parameter.halt != Haltregel::Nie) {
    text += "runs the stop rule ended early:            " + std::to_string(z.frueh_beendet) + " (" +
            Anteil(z.frueh_beendet, gesamt) + ")\n";
    text += "mean generations run:                      " +
            Fest(static_cast<double>(z.generationen) / static_cast<double>(gesamt), 2) + "\n";
  }
  text += "\n";

  // Each table row has its label padded to 16 columns, then the count in 6 and its share in 8. The
  // expression 16 - was.size() needs labels of at most 16 characters; the decade labels, such as
  // "[1e-05, 1e-04)", have 14.
  const auto zeile = [&text, gesamt](const std::string& was, long long anzahl) {
    text += "  " + was + std::string(16 - was.size(), ' ') + Rechtsbuendig(std::to_string(anzahl), 6) + "  " +
            Rechtsbuendig(Anteil(anzahl, gesamt), 8) + "\n";
  };
  text += "final |result| by decade:\n";
  zeile("exactly 0", z.null_am_ende);
  // Decades that no run ended in are left out of the table.
  for (int d = 0; d < Dekaden; ++d) {
    if (const long long anzahl = z.dekaden[static_cast<std::size_t>(d)]; anzahl > 0) {
      zeile("[" + Zehnerpotenz(Kleinste_dekade + d) + ", " + Zehnerpotenz(Kleinste_dekade + d + 1) + ")", anzahl);
    }
  }

  // The best runs: smallest final magnitude first, the trivial root left
  // out; among equals, the run that reached its best earliest, then by seed.
  std::vector<std::size_t> rang(endstaende.size());
  // Ranks indices rather than copying ends, so an index also gives the seed through saaten[i] and
  // breaks the last tie.
  std::iota(rang.begin(), rang.end(), 0);
  std::erase_if(rang, [&](std::size_t i) { return Triviale_wurzel(endstaende[i]); });
  // With fewer than Beste_laeufe non-trivial runs, all of them are shown; with none, the head
  // stands over an empty table.
  const auto beste = static_cast<std::ptrdiff_t>(std::min<std::size_t>(Beste_laeufe, rang.size()));
  // Sorts the smaller |result| first, then on equal magnitude the lower beste_generation, then the
  // lower index, which is the lower seed since saaten rise. Only the first beste places are put in
  // order.
  std::partial_sort(rang.begin(), rang.begin() + beste, rang.end(), [&](std::size_t a, std::size_t b) {
    const Endstand& ea = endstaende[a];
    const Endstand& eb = endstaende[b];
    const float betrag_a = std::fabs(ea.ergebnis);
    const float betrag_b = std::fabs(eb.ergebnis);
    if (betrag_a != betrag_b) {
      return betrag_a < betrag_b;
    }
    return ea.beste_generation != eb.beste_generation ? ea.beste_generation < eb.beste_generation : a < b;
  });
  text += "\nthe " + std::to_string(beste) + " best runs apart from the trivial root, earliest first:\n";
  text += "   seed     x0     x1     x2     x3          result  reached\n";
  for (std::ptrdiff_t n = 0; n < beste; ++n) {
    const std::size_t i = rang[static_cast<std::size_t>(n)];
    Zeile_der_besten(text, saaten[i], endstaende[i]);
  }
  return text;
}

}  // namespace

std::string Zensus_zusammenfassung(std::span<const Endstand> endstaende, Saatbereich saaten,
                                   const Parameter& parameter) {
  // Seeds are consecutive, saaten.erste, erste + 1 and so on, one for each end in endstaende.
  std::vector<int> saat(endstaende.size());
  std::iota(saat.begin(), saat.end(), saaten.erste);
  return Saaten_und_parameter(saaten, parameter) + "\n" + Befunde(endstaende, saat, parameter);
}
std::string Spanne(int von, int bis) {
  return von == bis ? std::to_string(von) : std::to_string(von) + "-" + std::to_string(bis);
}

std::string Luecken(Saatbereich bereich, const std::function<bool(int saat)>& vorhanden, std::string_view mehr) {
  constexpr int hoechstens = 8;
  std::string text;
  int gezeigt = 0;
  int weitere = 0;
  // Scans the range once and makes each stretch of consecutive missing seeds one range. With seeds
  // 0 to 20 and 2, 3 and 7 missing, the text is "2-3, 7". With nothing missing, the text is empty.
  for (int saat = bereich.erste; saat <= bereich.letzte;) {
    if (vorhanden(saat)) {
      ++saat;
      continue;
    }
    const int anfang = saat;
    while (saat <= bereich.letzte && !vorhanden(saat)) {
      ++saat;
    }
    // Only the first hoechstens ranges are written; later ones are only counted. When any were
    // counted, mehr is filled with the list and that count, e.g. "2-3, 7, ... and 3 more ranges".
    if (gezeigt < hoechstens) {
      text += (gezeigt > 0 ? ", " : "") + Spanne(anfang, saat - 1);
      ++gezeigt;
    } else {
      ++weitere;
    }
  }
  if (weitere > 0) {
    text = Einsetzen(mehr, {text, std::to_string(weitere)});
  }
  return text;
}

std::string Teilzusammenfassung(std::span<const Endstand> endstaende, const std::vector<bool>& fertig,
                                Saatbereich saaten, const Parameter& parameter) {
  std::vector<Endstand> gelaufen;
  std::vector<int> saat;
  // fertig is indexed like endstaende, by seed minus saaten.erste, and must be at least that long.
  // Each finished run keeps its own seed, so Befunde's best-runs table shows the right seeds.
  for (std::size_t i = 0; i < endstaende.size(); ++i) {
    if (fertig[i]) {
      gelaufen.push_back(endstaende[i]);
      saat.push_back(saaten.erste + static_cast<int>(i));
    }
  }
  std::string text = "PARTIAL: cut short with " + std::to_string(gelaufen.size()) + " of " +
                     std::to_string(saaten.anzahl()) + " runs done (seeds " + std::to_string(saaten.erste) + " to " +
                     std::to_string(saaten.letzte) + "); the figures are of those alone\n";
  text +=
      "seeds not run: " + Luecken(saaten, [&](int s) { return fertig[static_cast<std::size_t>(s - saaten.erste)]; }) +
      "\n";
  text += Einstellungszeile(parameter) + "\n\n";
  // Befunde is called only with at least one finished run; with none, a single line says so.
  return text + (gelaufen.empty() ? "no run has ended\n" : Befunde(gelaufen, saat, parameter));
}

std::string Zensus_kopf() {
  // Zensusdatei_lesen compares a file's first line with this header, line feed removed, so a file
  // with any other header is refused.
  return "seed,x0,x1,x2,x3,result,best_abs,best_generation,generations_run," + Parameterspalten() + "\n";
}

void Zensus_zeile(std::string& text, int saat, const Endstand& ende, std::string_view parameterspalten) {
  Csv_zeile(text, saat, ende.gene, ende.ergebnis, ende.bester_betrag, ende.beste_generation, ende.generationen,
            parameterspalten);
}

std::string Zensus_csv(std::span<const Endstand> endstaende, Saatbereich saaten, const Parameter& parameter) {
  std::string parameterspalten;
  // The parameter columns are the same for every row, so they are formatted once and passed to
  // each Zensus_zeile.
  Csv_parameter(parameterspalten, parameter);
  std::string text = Zensus_kopf();
  // The capacity is an estimate of 48 bytes per run plus the parameter columns; longer rows only
  // cause reallocation.
  text.reserve(endstaende.size() * (48 + parameterspalten.size()));
  for (std::size_t i = 0; i < endstaende.size(); ++i) {
    Zensus_zeile(text, saaten.erste + static_cast<int>(i), endstaende[i], parameterspalten);
  }
  return text;
}

namespace {

// The width of an axis's column: its name and its longest value, at least 11.
std::size_t Spaltenbreite(const Sweepachse& achse) {
  // The width is at least 11, at least the axis name, and at least each value plus 2 for a gap. A
  // name of 8 characters with values of up to 4 gives 11.
  std::size_t breite = std::max<std::size_t>(11, achse.name.size());
  for (const std::string& wert : achse.werte) {
    breite = std::max(breite, wert.size() + 2);
  }
  return breite;
}

}  // namespace

std::string Durchlauf_tabellenkopf(std::span<const Sweepachse> achsen, Saatbereich saaten, const Parameter& parameter) {
  std::string text = "sweep";
  std::vector<std::string_view> namen;
  for (std::size_t n = 0; n < achsen.size(); ++n) {
    // Joins the axes as "sweep of a ... and of b ...".
    text += std::string(n > 0 ? " and" : "") + " of " + std::string(achsen[n].name) + " " + achsen[n].beschreibung;
    namen.push_back(achsen[n].name);
  }
  text += achsen.size() > 1 ? ", a census for each pair of values\n" : ", a census for each\n";
  // The swept names go in as ausser, so the setting line leaves out the parameters that vary from
  // line to line.
  text += Saaten_und_parameter(saaten, parameter, namen) + "\n";
  for (const Sweepachse& achse : achsen) {
    text += Rechtsbuendig(std::string(achse.name), Spaltenbreite(achse));
  }
  // The column heads are 8, 10, 13, 11 and 17 characters wide, the widths Durchlauf_tabellenzeile
  // right-aligns its numbers to.
  return text + "    runs  end at 0  non-trivial  ever at 0  median |result|\n";
}

std::string Durchlauf_tabellenzeile(std::span<const Sweepachse> achsen, std::span<const std::string> werte,
                                    const Zensuszahlen& z) {
  std::string text;
  for (std::size_t n = 0; n < achsen.size(); ++n) {
    // werte[n] is the value on axis n, so werte needs at least as many entries as achsen.
    text += Rechtsbuendig(werte[n], Spaltenbreite(achsen[n]));
  }
  // The non-trivial zeros are null_am_ende - null_trivial, as in the summary.
  return text + Rechtsbuendig(std::to_string(z.laeufe), 8) + Rechtsbuendig(std::to_string(z.null_am_ende), 10) +
         Rechtsbuendig(std::to_string(z.null_am_ende - z.null_trivial), 13) +
         Rechtsbuendig(std::to_string(z.null_jemals), 11) + Rechtsbuendig(Kurz(z.median_betrag), 17) + "\n";
}

std::string Durchlauf_kopf() { return Parameterspalten() + ",runs,zero_end,zero_nontrivial,zero_ever,median_abs\n"; }

std::string Durchlauf_zeile(const Parameter& parameter, const Zensuszahlen& z) {
  std::string text;
  // The fields follow Durchlauf_kopf: the parameter columns, then runs, zero_end, zero_nontrivial,
  // zero_ever and median_abs.
  Csv_zeile(text, parameter, z.laeufe, z.null_am_ende, z.null_am_ende - z.null_trivial, z.null_jemals, z.median_betrag);
  return text;
}
