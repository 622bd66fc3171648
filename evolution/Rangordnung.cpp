#include "evolution/Rangordnung.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "evolution/Vektorrang.hpp"

const char* Rangwegname(Rangweg weg) {
  switch (weg) {
    case Rangweg::Einfach:
      return "Einfach";
    case Rangweg::Avx2:
      return "Avx2";
    case Rangweg::Avx512:
      return "Avx512";
    case Rangweg::Neon:
      return "Neon";
  }
  return "?";
}

// Each table is named only where it is built.
const Rangschritte* Vektorschritte(Rangweg weg) {
  switch (weg) {
    case Rangweg::Avx2:
      if constexpr (Avx2_gebaut) {
        return Avx2_moeglich() ? &Avx2_schritte : nullptr;
      }
      break;
    case Rangweg::Avx512:
      if constexpr (Avx512_gebaut) {
        return Avx512_moeglich() ? &Avx512_schritte : nullptr;
      }
      break;
    case Rangweg::Neon:
      if constexpr (Neon_gebaut) {
        return Neon_moeglich() ? &Neon_schritte : nullptr;
      }
      break;
    case Rangweg::Einfach:
      break;
  }
  return nullptr;
}

bool Rangweg_moeglich(Rangweg weg) { return weg == Rangweg::Einfach || Vektorschritte(weg) != nullptr; }

Rangweg Schnellster_rangweg() {
  for (const Rangweg weg : {Rangweg::Avx512, Rangweg::Avx2, Rangweg::Neon}) {
    if (Rangweg_moeglich(weg)) {
      return weg;
    }
  }
  return Rangweg::Einfach;
}

namespace {

// Where each step of a ranking of changed rows runs, on the plain path or on
// the vector unit, and every threshold that decides it: chosen here and
// nowhere else. Every way gives the same rows.
struct Wege {
  // The vector steps this ranking may use, none on the plain path.
  const Rangschritte* vektor;

  // Populations of at most this many rows have their changed rows placed by
  // counting on the vector unit. It takes every row's magnitude and compares
  // every changed row's with the last of every sixteen, which beyond about
  // 600 rows costs more than searching for each place.
  static constexpr std::size_t Plaetze_zaehlen_bis = Zaehlzeilen_hoechstens;
  // Up to this many keys are ordered by straight insertion: a generation's
  // few changed rows. Ranking them by counting the keys below each one, which
  // never branches on a key, measured no faster and takes more instructions.
  static constexpr std::size_t Einfuegen_bis = 64;
  // The vector unit reads and writes every row from the first that changes
  // place on, sixteen at a time, without a branch on where the stretches
  // begin, and so wins where that is a few hundred rows; beyond, the stretches
  // move on their own.
  static constexpr std::size_t Vektorverschieben_bis = 1024;

  // Every changed row's place at once, by counting on the vector unit, which
  // holds all their keys in its registers.
  [[nodiscard]] bool plaetze_zaehlen(std::size_t anzahl, std::size_t geaendert) const {
    return vektor != nullptr && geaendert <= Zaehlen_hoechstens && anzahl <= Plaetze_zaehlen_bis;
  }

  enum class Ordnen { Vektor, Einfuegen, Radix };

  // How the changed rows are ranked among themselves when their places are
  // searched for.
  [[nodiscard]] Ordnen ordnen(std::size_t geaendert) const {
    if (vektor != nullptr && geaendert <= Zaehlen_hoechstens) {
      return Ordnen::Vektor;
    }
    return geaendert <= Einfuegen_bis ? Ordnen::Einfuegen : Ordnen::Radix;
  }

  // Whether the kept rows from the first that changes place on, so many of
  // them, move on the vector unit.
  [[nodiscard]] bool verschieben_im_vektor(std::size_t ab_dem_ersten) const {
    return vektor != nullptr && ab_dem_ersten <= Vektorverschieben_bis;
  }

  // Beyond this many rows the stretches may move the window rather than the
  // rows: the children enter near the top and the population's last rows
  // make room, so one long stretch keeps its place. In fewer rows, looking
  // at every stretch from the first row on and starting the window again
  // when the slack runs out cost more than they save.
  static constexpr std::size_t Fenster_ab = 1024;
  [[nodiscard]] static bool fenster_verschieben(std::size_t anzahl) { return anzahl > Fenster_ab; }
};

void Einfuegen(Schluessel* liste, std::size_t anzahl) {
  for (std::size_t i = 1; i < anzahl; ++i) {
    const Schluessel v = liste[i];
    std::size_t j = i;
    for (; j >= 1 && liste[j - 1] > v; --j) {
      liste[j] = liste[j - 1];
    }
    liste[j] = v;
  }
}

// The radix sort takes the 31 bits of the magnitude a byte at a time, the
// lowest first; every pass keeps the order of equal bytes, so keys that come
// in row order come out in the stable ranking without ever looking at the row.
constexpr unsigned Ziffernbits = 8;
constexpr std::size_t Faecher = std::size_t{1} << Ziffernbits;
constexpr unsigned Ziffern = 4;

// Ranks the keys, which must come in row order; the ranking is left in liste
// or in zwischen, and the one returned.
Schluessel* Radix(Schluessel* liste, Schluessel* zwischen, std::size_t anzahl, std::uint32_t* haeufigkeit) {
  std::fill(haeufigkeit, haeufigkeit + Ziffern * Faecher, 0U);
  static_assert(Ziffern == 4);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const Schluessel betrag = liste[i] >> Zeilenbits;
    ++haeufigkeit[betrag & (Faecher - 1)];
    ++haeufigkeit[Faecher + ((betrag >> Ziffernbits) & (Faecher - 1))];
    ++haeufigkeit[2 * Faecher + ((betrag >> (2 * Ziffernbits)) & (Faecher - 1))];
    ++haeufigkeit[3 * Faecher + (betrag >> (3 * Ziffernbits))];
  }
  for (unsigned d = 0; d < Ziffern; ++d) {
    std::uint32_t* const fach = haeufigkeit + d * Faecher;
    const unsigned verschiebung = Zeilenbits + d * Ziffernbits;
    // A byte that every key shares orders nothing.
    if (fach[(liste[0] >> verschiebung) & (Faecher - 1)] == anzahl) {
      continue;
    }
    std::uint32_t summe = 0;
    for (std::size_t f = 0; f < Faecher; ++f) {
      const std::uint32_t hier = fach[f];
      fach[f] = summe;
      summe += hier;
    }
    for (std::size_t i = 0; i < anzahl; ++i) {
      const Schluessel s = liste[i];
      zwischen[fach[(s >> verschiebung) & (Faecher - 1)]++] = s;
    }
    std::swap(liste, zwischen);
  }
  return liste;
}

// Keys in row order, ranked; returns where the ranking is.
Schluessel* Ordnen(Schluessel* liste, std::size_t anzahl, Rangarbeitsraum& arbeit, Wege wege) {
  Schluessel* const zwischen = arbeit.zwischen.data();
  switch (wege.ordnen(anzahl)) {
    case Wege::Ordnen::Vektor:
      wege.vektor->rang(liste, zwischen, anzahl);
      return zwischen;
    case Wege::Ordnen::Einfuegen:
      Einfuegen(liste, anzahl);
      return liste;
    case Wege::Ordnen::Radix:
      break;
  }
  return Radix(liste, zwischen, anzahl, arbeit.haeufigkeit.data());
}

// The first generation, or a population declared new: every row is ranked
// anew. Returns where the ranking of every row's key is.
const Schluessel* Neu_ordnen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Rangarbeitsraum& arbeit) {
  const std::size_t anzahl = Variablen.size();
  Schluessel* const schluessel = arbeit.schluessel.data();
  for (std::size_t i = 0; i < anzahl; ++i) {
    schluessel[i] = Schluessel_von(Ergebnisse[i], i);
  }
  const Schluessel* const rangfolge = Radix(schluessel, arbeit.zwischen.data(), anzahl, arbeit.haeufigkeit.data());
  std::size_t erste = 0;
  while (erste < anzahl && Zeile(rangfolge[erste]) == erste) {
    ++erste;
  }
  for (std::size_t j = erste; j < anzahl; ++j) {
    arbeit.neue_variablen[j] = Variablen[Zeile(rangfolge[j])];
    arbeit.neue_ergebnisse[j] = Ergebnisse[Zeile(rangfolge[j])];
  }
  const auto ab = static_cast<std::ptrdiff_t>(erste);
  std::copy(arbeit.neue_variablen.begin() + ab, arbeit.neue_variablen.begin() + static_cast<std::ptrdiff_t>(anzahl),
            Variablen.begin() + ab);
  std::copy(arbeit.neue_ergebnisse.begin() + ab, arbeit.neue_ergebnisse.begin() + static_cast<std::ptrdiff_t>(anzahl),
            Ergebnisse.begin() + ab);
  return rangfolge;
}

// The first row from von on whose old key is not below ziel. The old keys
// rise along the rows. Changed rows crowd into a few places, most of them
// copies of a row already ranked, so the search gallops out from where the
// last one landed and halves only the last step; the halving chooses
// without a branch, since which way a key falls there is anybody's guess.
std::size_t Erster_nicht_unter(const float* ergebnisse, std::size_t von, std::size_t bis, Schluessel ziel) {
  const auto unter = [&](std::size_t zeile) { return Schluessel_von(ergebnisse[zeile], zeile) < ziel; };
  if (von == bis || !unter(von)) {
    return von;
  }
  // unter(von) holds; find a row beyond it where it does not, or the end.
  std::size_t schritt = 1;
  while (schritt < bis - von && unter(von + schritt)) {
    von += schritt;
    schritt *= 2;
  }
  std::size_t basis = von + 1;
  std::size_t anzahl = std::min(schritt, bis - von) - 1;
  if (anzahl == 0) {
    return basis;
  }
  while (anzahl > 1) {
    const std::size_t haelfte = anzahl / 2;
    basis = unter(basis + haelfte - 1) ? basis + haelfte : basis;
    anzahl -= haelfte;
  }
  return basis + (unter(basis) ? 1 : 0);
}

void Verschieben(Individuum* variablen, float* ergebnisse, const Verschiebung& v) {
  std::memmove(variablen + v.nach, variablen + v.von, v.laenge * sizeof(Individuum));
  std::memmove(ergebnisse + v.nach, ergebnisse + v.von, v.laenge * sizeof(float));
}

// The changed rows in row order, by their marks, and their keys; returns how
// many. The marks stay until the rows are in their places: the vector moves
// read them.
std::size_t Geaenderte_zeilen(const float* ergebnisse, const Aenderungsliste& liste, Rangarbeitsraum& arbeit) {
  const std::uint64_t* const markiert = liste.markiert.data();
  std::size_t geaendert = 0;
  for (std::size_t w = 0; w < liste.markiert.size(); ++w) {
    for (std::uint64_t bits = markiert[w]; bits != 0; bits &= bits - 1) {
      const std::size_t z = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      arbeit.in_zeilenfolge[geaendert] = static_cast<std::uint32_t>(z);
      arbeit.schluessel[geaendert] = Schluessel_von(ergebnisse[z], z);
      ++geaendert;
    }
  }
  return geaendert;
}

// A changed row's new place: the kept rows below its key and the changed
// rows ranked before it. The rows with an old key below it are found in the
// old order, which ergebnisse holds again; the changed ones among them are
// not kept.
void Plaetze_finden(const float* ergebnisse, std::size_t anzahl, const Schluessel* rangfolge, std::size_t geaendert,
                    const std::uint32_t* zeilen, std::uint32_t* plaetze) {
  std::size_t unter = 0;
  std::size_t davon_geaendert = 0;
  for (std::size_t j = 0; j < geaendert; ++j) {
    unter = Erster_nicht_unter(ergebnisse, unter, anzahl, rangfolge[j]);
    while (davon_geaendert < geaendert && zeilen[davon_geaendert] < unter) {
      ++davon_geaendert;
    }
    plaetze[j] = static_cast<std::uint32_t>(unter - davon_geaendert + j);
  }
}

// Where the rows of both fields stand: their buffers, the window's start in
// them and the slack the window may move in. Fields whose windows differ
// keep theirs where they are, as do those of a ranking that moves none.
struct Fenster {
  Individuum* variablen;
  float* ergebnisse;
  std::size_t anfang;
  std::size_t spielraum;
};

Fenster Fenster_von(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, bool verschiebbar) {
  if (verschiebbar && Variablen.spielraum() == Ergebnisse.spielraum() &&
      Variablen.fensteranfang() == Ergebnisse.fensteranfang()) {
    return {.variablen = Variablen.puffer(),
            .ergebnisse = Ergebnisse.puffer(),
            .anfang = Variablen.fensteranfang(),
            .spielraum = Variablen.spielraum()};
  }
  return {.variablen = Variablen.data(), .ergebnisse = Ergebnisse.data(), .anfang = 0, .spielraum = 0};
}

// The kept rows in stretches that keep one distance: between a changed row's
// old place and a changed row's new one, neither of which they occupy.
// Returns how many, in stuecke; without slack, from the first place that
// changes on, since the rows before it stay.
std::size_t Stuecke(std::size_t anzahl, const std::uint32_t* zeilen, const std::uint32_t* plaetze,
                    std::size_t geaendert, bool mit_spielraum, Verschiebung* stuecke) {
  std::size_t gezaehlt = 0;
  std::size_t alt = mit_spielraum ? 0 : std::min<std::size_t>(zeilen[0], plaetze[0]);
  std::size_t neu = alt;
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (j < geaendert && plaetze[j] == neu) {
      ++neu;
      ++j;
    }
    while (i < geaendert && zeilen[i] == alt) {
      ++alt;
      ++i;
    }
    if (alt == anzahl) {
      break;
    }
    const std::size_t laenge =
        std::min((i < geaendert ? zeilen[i] : anzahl) - alt, (j < geaendert ? plaetze[j] : anzahl) - neu);
    stuecke[gezaehlt++] = {.von = static_cast<std::uint32_t>(alt),
                           .nach = static_cast<std::uint32_t>(neu),
                           .laenge = static_cast<std::uint32_t>(laenge)};
    alt += laenge;
    neu += laenge;
  }
  return gezaehlt;
}

// The window's next start: where the longest stretch stays where it stands,
// so that in a large population, where the children enter near the top and
// leave the last rows, most kept rows do not move at all. Where the slack
// runs out, the window starts again in the middle of it, and every row moves
// once.
std::size_t Neuer_anfang(const Fenster& fenster, const Verschiebung* stuecke, std::size_t anzahl_stuecke) {
  if (fenster.spielraum == 0 || anzahl_stuecke == 0) {
    return fenster.anfang;
  }
  const Verschiebung* laengstes = stuecke;
  for (std::size_t k = 1; k < anzahl_stuecke; ++k) {
    laengstes = stuecke[k].laenge > laengstes->laenge ? stuecke + k : laengstes;
  }
  const std::size_t bleibt_bei = fenster.anfang + laengstes->von;
  if (bleibt_bei < laengstes->nach || bleibt_bei - laengstes->nach > fenster.spielraum) {
    return fenster.spielraum / 2;
  }
  return bleibt_bei - laengstes->nach;
}

// Every stretch from the old window to the new. Kept rows keep their order
// in both, so a stretch that moves up lands only on rows that moved up before
// it, one that moves down only on rows that move down after it: the first
// move at once, the others afterwards, from the last one back. Returns the
// window's new start.
std::size_t Bloecke_verschieben(const Fenster& fenster, std::size_t anzahl, const std::uint32_t* zeilen,
                                const std::uint32_t* plaetze, std::size_t geaendert, Verschiebung* stuecke) {
  const std::size_t anzahl_stuecke = Stuecke(anzahl, zeilen, plaetze, geaendert, fenster.spielraum > 0, stuecke);
  const std::size_t anfang = Neuer_anfang(fenster, stuecke, anzahl_stuecke);
  std::size_t abwaerts = 0;
  for (std::size_t k = 0; k < anzahl_stuecke; ++k) {
    const Verschiebung v{.von = static_cast<std::uint32_t>(fenster.anfang + stuecke[k].von),
                         .nach = static_cast<std::uint32_t>(anfang + stuecke[k].nach),
                         .laenge = stuecke[k].laenge};
    if (v.nach < v.von) {
      Verschieben(fenster.variablen, fenster.ergebnisse, v);
    } else if (v.nach > v.von) {
      stuecke[abwaerts++] = v;
    }
  }
  while (abwaerts > 0) {
    Verschieben(fenster.variablen, fenster.ergebnisse, stuecke[--abwaerts]);
  }
  return anfang;
}

// The kept rows to the places the changed rows leave them, on the vector
// unit, from the first row that changes place on.
void Im_vektor_verschieben(Individuum* variablen, float* ergebnisse, std::size_t anzahl, std::size_t von,
                           std::size_t geaendert, const Aenderungsliste& liste, Rangarbeitsraum& arbeit,
                           const Rangschritte& vektor) {
  // A byte a place, not a bit: the changed rows crowd into a few words, and
  // setting their bits one after another in the same word would make every
  // mark wait for the one before.
  std::uint8_t* const besetzt = arbeit.besetzt.data();
  for (std::size_t j = 0; j < geaendert; ++j) {
    const std::uint32_t platz = arbeit.plaetze[j];
    von = std::min<std::size_t>(von, platz);
    besetzt[platz] = 1;
  }
  vektor.verschieben({.variablen = variablen,
                      .ergebnisse = ergebnisse,
                      .von = von,
                      .anzahl = anzahl,
                      .geaendert = liste.markiert.data(),
                      .besetzt = besetzt,
                      .gene_zwischen = arbeit.gene_zwischen.data(),
                      .ergebnisse_zwischen = arbeit.ergebnisse_zwischen.data()});
  for (std::size_t j = 0; j < geaendert; ++j) {
    besetzt[arbeit.plaetze[j]] = 0;
  }
}

// The vector unit moves the rows within the window; the stretches may move
// the window too.
void Behaltene_verschieben(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, std::size_t geaendert,
                           const Aenderungsliste& liste, Rangarbeitsraum& arbeit, Wege wege) {
  const std::size_t anzahl = Variablen.size();
  const std::size_t von = std::min(arbeit.in_zeilenfolge[0], arbeit.plaetze[0]);
  if (wege.verschieben_im_vektor(anzahl - von)) {
    Im_vektor_verschieben(Variablen.data(), Ergebnisse.data(), anzahl, von, geaendert, liste, arbeit, *wege.vektor);
    return;
  }
  const Fenster fenster = Fenster_von(Variablen, Ergebnisse, Wege::fenster_verschieben(anzahl));
  const std::size_t anfang = Bloecke_verschieben(fenster, anzahl, arbeit.in_zeilenfolge.data(), arbeit.plaetze.data(),
                                                 geaendert, arbeit.verschiebungen.data());
  if (anfang != fenster.anfang) {
    Variablen.fenster_setzen(anfang);
    Ergebnisse.fenster_setzen(anfang);
  }
}

// With the old results back in their rows, the store holds the old order
// again.
void Alte_ergebnisse_zurueck(float* ergebnisse, const Aenderungsliste& liste) {
  for (std::size_t i = 0; i < liste.anzahl; ++i) {
    ergebnisse[liste.eintraege[i].zeile] = liste.eintraege[i].alt;
  }
}

// The changed rows are ranked among themselves, each one's place among the
// kept rows is found in the old order, and the kept rows between two places
// that change keep their order and move together, as a block.
void Nacheinander_einordnen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, std::size_t geaendert,
                            const Aenderungsliste& liste, Rangarbeitsraum& arbeit, Wege wege) {
  const std::size_t anzahl = Variablen.size();
  Individuum* variablen = Variablen.data();
  float* ergebnisse = Ergebnisse.data();
  const Schluessel* const rangfolge = Ordnen(arbeit.schluessel.data(), geaendert, arbeit, wege);
  for (std::size_t j = 0; j < geaendert; ++j) {
    arbeit.neue_variablen[j] = variablen[Zeile(rangfolge[j])];
    arbeit.neue_ergebnisse[j] = ergebnisse[Zeile(rangfolge[j])];
  }
  Alte_ergebnisse_zurueck(ergebnisse, liste);
  Plaetze_finden(ergebnisse, anzahl, rangfolge, geaendert, arbeit.in_zeilenfolge.data(), arbeit.plaetze.data());
  Behaltene_verschieben(Variablen, Ergebnisse, geaendert, liste, arbeit, wege);
  variablen = Variablen.data();
  ergebnisse = Ergebnisse.data();
  for (std::size_t j = 0; j < geaendert; ++j) {
    variablen[arbeit.plaetze[j]] = arbeit.neue_variablen[j];
    ergebnisse[arbeit.plaetze[j]] = arbeit.neue_ergebnisse[j];
    arbeit.zeilen[j] = static_cast<std::uint32_t>(Zeile(rangfolge[j]));
  }
}

// The vector unit finds every changed row's place at once, without ranking
// them first, by counting the keys below it; then every kept row from the
// first place that changes on moves in one sweep. The rows are taken in the
// order written; the old results are needed only as magnitudes, so the store
// keeps the new ones.
void Zaehlend_einordnen(Individuum* variablen, float* ergebnisse, std::size_t anzahl, const Aenderungsliste& liste,
                        Rangarbeitsraum& arbeit, const Rangschritte& vektor) {
  const std::size_t geaendert = liste.anzahl;
  const auto betrag = [](float ergebnis) { return std::bit_cast<std::uint32_t>(ergebnis) & 0x7FFFFFFFU; };
  std::size_t von = anzahl;
  for (std::size_t i = 0; i < geaendert; ++i) {
    const Aenderung& aenderung = liste.eintraege[i];
    const std::uint32_t zeile = aenderung.zeile;
    arbeit.zeilen[i] = zeile;
    arbeit.betraege[i] = betrag(ergebnisse[zeile]);
    arbeit.alte_betraege[i] = betrag(aenderung.alt);
    arbeit.neue_variablen[i] = variablen[zeile];
    arbeit.neue_ergebnisse[i] = ergebnisse[zeile];
    von = std::min<std::size_t>(von, zeile);
  }
  vektor.plaetze({.ergebnisse = ergebnisse,
                  .anzahl = anzahl,
                  .zeilen = arbeit.zeilen.data(),
                  .betraege = arbeit.betraege.data(),
                  .alte_betraege = arbeit.alte_betraege.data(),
                  .geaendert = geaendert,
                  .markiert = liste.markiert.data(),
                  .alte = arbeit.alte.data(),
                  .plaetze = arbeit.plaetze.data()});
  Im_vektor_verschieben(variablen, ergebnisse, anzahl, von, geaendert, liste, arbeit, vektor);
  for (std::size_t j = 0; j < geaendert; ++j) {
    variablen[arbeit.plaetze[j]] = arbeit.neue_variablen[j];
    ergebnisse[arbeit.plaetze[j]] = arbeit.neue_ergebnisse[j];
  }
}

// A generation later only the rows on the list have left their places. Each
// goes to its new place, and the kept rows close up around it. Returns how
// many rows moved: the changed ones.
std::size_t Aenderungen_einordnen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Aenderungsliste& liste,
                                  Rangarbeitsraum& arbeit, Wege wege) {
  if (liste.anzahl == 0) {
    return 0;
  }
  Individuum* const variablen = Variablen.data();
  float* const ergebnisse = Ergebnisse.data();
  const std::size_t anzahl = Variablen.size();
  const std::size_t geaendert = liste.anzahl;
  // Every mark lies in the words from the first changed row's to the last
  // one's: cleared as one stretch where that is fewer words than changed
  // rows, as in a small population, else row by row.
  std::size_t erstes_wort = 0;
  std::size_t letztes_wort = anzahl / 64;
  const std::uint32_t* zeilen = arbeit.zeilen.data();
  if (wege.plaetze_zaehlen(anzahl, geaendert)) {
    Zaehlend_einordnen(variablen, ergebnisse, anzahl, liste, arbeit, *wege.vektor);
  } else {
    Geaenderte_zeilen(ergebnisse, liste, arbeit);
    Nacheinander_einordnen(Variablen, Ergebnisse, geaendert, liste, arbeit, wege);
    erstes_wort = arbeit.in_zeilenfolge[0] / 64;
    letztes_wort = arbeit.in_zeilenfolge[geaendert - 1] / 64;
  }
  if (letztes_wort - erstes_wort < geaendert) {
    std::fill(liste.markiert.begin() + static_cast<std::ptrdiff_t>(erstes_wort),
              liste.markiert.begin() + static_cast<std::ptrdiff_t>(letztes_wort + 1), 0);
  } else {
    for (std::size_t j = 0; j < geaendert; ++j) {
      liste.markiert[zeilen[j] / 64] = 0;
    }
  }
  return geaendert;
}

}  // namespace

Rangordnung::Rangordnung(std::size_t individuen, Rangweg weg)
    : weg_(Rangweg_moeglich(weg) ? weg : Rangweg::Einfach),
      vektor_(Vektorschritte(weg_)),
      liste_{.anzahl = 0,
             .eintraege = std::vector<Aenderung>(individuen),
             .markiert = std::vector<std::uint64_t>(individuen / 64 + 1)},
      arbeit_{.zeilen = std::vector<std::uint32_t>(individuen + Vektorrand),
              .betraege = std::vector<std::uint32_t>(individuen + Vektorrand),
              .alte_betraege = std::vector<std::uint32_t>(individuen + Vektorrand),
              .plaetze = std::vector<std::uint32_t>(individuen + Vektorrand),
              .neue_variablen = Variablenfeld(individuen),
              .neue_ergebnisse = Ergebnisfeld(individuen),
              .alte = std::vector<std::uint32_t>(individuen + Vektorrand),
              .schluessel = std::vector<Schluessel>(individuen + Vektorrand),
              .zwischen = std::vector<Schluessel>(individuen + Vektorrand),
              .haeufigkeit = std::vector<std::uint32_t>(Ziffern * Faecher),
              .in_zeilenfolge = std::vector<std::uint32_t>(individuen),
              .verschiebungen = std::vector<Verschiebung>(individuen),
              .besetzt = std::vector<std::uint8_t>(individuen + Vektorrand),
              .gene_zwischen = Variablenfeld(individuen + Vektorrand),
              .ergebnisse_zwischen = Ergebnisfeld(individuen + Vektorrand)},
      alle_(individuen),
      herkunft_marken_(individuen / 64 + 1) {
  for (std::size_t zeile = 0; zeile < individuen; ++zeile) {
    alle_[zeile] = {.zeile = static_cast<std::uint32_t>(zeile), .alt = Unbewertet};
  }
  alle_markieren();
}

// Every row counts as written: marked, so that none goes on the list.
void Rangordnung::alle_markieren() {
  verfolgt_ = false;
  liste_.anzahl = 0;
  std::fill(liste_.markiert.begin(), liste_.markiert.end(), ~std::uint64_t{0});
}

// A stable ranking has exactly one result, so it may use the order the
// population already has: after the first ranking only the rows on the list
// have left their places.
void Rangordnung::ordnen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse) {
  if (verfolgt_) {
    bewegt_ = Aenderungen_einordnen(Variablen, Ergebnisse, liste_, arbeit_, Wege{.vektor = vektor_});
    zuletzt_alle_ = false;
  } else {
    rangfolge_in_zwischen_ = Neu_ordnen(Variablen, Ergebnisse, arbeit_) == arbeit_.zwischen.data();
    zuletzt_alle_ = true;
    std::fill(liste_.markiert.begin(), liste_.markiert.end(), 0);
  }
  verfolgt_ = true;
  liste_.anzahl = 0;
}

void Rangordnung::herkunft(std::span<std::uint32_t> woher) const {
  if (zuletzt_alle_) {
    const Schluessel* const rangfolge = rangfolge_in_zwischen_ ? arbeit_.zwischen.data() : arbeit_.schluessel.data();
    for (std::size_t platz = 0; platz < woher.size(); ++platz) {
      woher[platz] = static_cast<std::uint32_t>(Zeile(rangfolge[platz]));
    }
    return;
  }
  // The moved rows where they landed; the kept rows fill the places left, in
  // their old order.
  constexpr std::uint32_t Frei = std::numeric_limits<std::uint32_t>::max();
  std::fill(woher.begin(), woher.end(), Frei);
  for (std::size_t j = 0; j < bewegt_; ++j) {
    const std::uint32_t zeile = arbeit_.zeilen[j];
    woher[arbeit_.plaetze[j]] = zeile;
    herkunft_marken_[zeile / 64] |= std::uint64_t{1} << (zeile % 64);
  }
  const auto bewegt = [this](std::uint32_t zeile) { return (herkunft_marken_[zeile / 64] >> (zeile % 64) & 1U) != 0; };
  std::uint32_t behalten = 0;
  for (std::uint32_t& zeile : woher) {
    if (zeile != Frei) {
      continue;
    }
    while (bewegt(behalten)) {
      ++behalten;
    }
    zeile = behalten++;
  }
  std::fill(herkunft_marken_.begin(), herkunft_marken_.end(), 0);
}
