#include "evolution/Sortieren.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "evolution/Vektorrang.hpp"

namespace {

// A row's place in the ranking as one whole number: the magnitude of its
// stored single above, its row below. For finite singles the bits without the
// sign are ordered exactly as the magnitudes are (both zeros give 0), so no
// comparison needs a tolerance, and equal magnitudes fall back on the old
// order: the numbers are unique, and ordering them is the stable ranking.
// Each takes a 32-bit half, so that the vector unit makes keys by filling
// halves.
using Schluessel = std::uint64_t;

constexpr unsigned Zeilenbits = 32;
static_assert(Hoechste_individuen <= (Schluessel{1} << Zeilenbits), "the row must fit below the magnitude");

Schluessel Schluessel_von(float ergebnis, std::size_t zeile) {
  return (Schluessel{std::bit_cast<std::uint32_t>(ergebnis) & 0x7FFFFFFFU} << Zeilenbits) | zeile;
}

std::size_t Zeile(Schluessel schluessel) {
  return static_cast<std::size_t>(schluessel & ((Schluessel{1} << Zeilenbits) - 1U));
}

// Up to this many keys are ordered by straight insertion: a generation's few
// changed rows. Ranking them by counting the keys below each one, which
// never branches on a key, measured no faster and takes more instructions.
constexpr std::size_t Einfuegen_bis = 64;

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
Schluessel* Ordnen(Schluessel* liste, Rangplatz& rang, std::size_t anzahl) {
  Schluessel* const zwischen = rang.zwischen.data();
  if constexpr (Vektorrang_gebaut) {
    if (rang.vektorrang && anzahl <= Vektorrang_bis) {
      Vektorrang(liste, zwischen, anzahl);
      return zwischen;
    }
  }
  std::uint32_t* const haeufigkeit = rang.haeufigkeit.data();
  if (anzahl <= Einfuegen_bis) {
    Einfuegen(liste, anzahl);
    return liste;
  }
  return Radix(liste, zwischen, anzahl, haeufigkeit);
}

// The first generation, or a population changed where nobody noted it: every
// row is ranked anew.
void Neu_ordnen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Rangplatz& rang) {
  const std::size_t anzahl = Variablen.size();
  Schluessel* const schluessel = rang.schluessel.data();
  for (std::size_t i = 0; i < anzahl; ++i) {
    schluessel[i] = Schluessel_von(Ergebnisse[i], i);
  }
  const Schluessel* const rangfolge = Radix(schluessel, rang.zwischen.data(), anzahl, rang.haeufigkeit.data());
  std::size_t erste = 0;
  while (erste < anzahl && Zeile(rangfolge[erste]) == erste) {
    ++erste;
  }
  for (std::size_t j = erste; j < anzahl; ++j) {
    rang.neue_variablen[j] = Variablen[Zeile(rangfolge[j])];
    rang.neue_ergebnisse[j] = Ergebnisse[Zeile(rangfolge[j])];
  }
  const auto ab = static_cast<std::ptrdiff_t>(erste);
  std::copy(rang.neue_variablen.begin() + ab, rang.neue_variablen.begin() + static_cast<std::ptrdiff_t>(anzahl),
            Variablen.begin() + ab);
  std::copy(rang.neue_ergebnisse.begin() + ab, rang.neue_ergebnisse.begin() + static_cast<std::ptrdiff_t>(anzahl),
            Ergebnisse.begin() + ab);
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
std::size_t Geaenderte_zeilen(const float* ergebnisse, Rangplatz& rang) {
  std::uint64_t* const markiert = rang.markiert.data();
  std::size_t geaendert = 0;
  for (std::size_t w = 0; w < rang.markiert.size(); ++w) {
    for (std::uint64_t bits = markiert[w]; bits != 0; bits &= bits - 1) {
      const std::size_t z = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      rang.zeilen[geaendert] = static_cast<std::uint32_t>(z);
      rang.schluessel[geaendert] = Schluessel_von(ergebnisse[z], z);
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

// The kept rows in stretches that keep one distance: between a changed row's
// old place and a changed row's new one, neither of which they occupy. A
// stretch that moves up lands only on rows that moved up before it, one that
// moves down only on rows that move down after it: the first move at once,
// the others afterwards, from the last one back.
void Bloecke_verschieben(Individuum* variablen, float* ergebnisse, std::size_t anzahl, const std::uint32_t* zeilen,
                         const std::uint32_t* plaetze, std::size_t geaendert, Verschiebung* abwaerts) {
  std::size_t abwaerts_anzahl = 0;
  std::size_t alt = std::min<std::size_t>(zeilen[0], plaetze[0]);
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
    const Verschiebung v{.von = static_cast<std::uint32_t>(alt),
                         .nach = static_cast<std::uint32_t>(neu),
                         .laenge = static_cast<std::uint32_t>(laenge)};
    if (neu < alt) {
      Verschieben(variablen, ergebnisse, v);
    } else if (neu > alt) {
      abwaerts[abwaerts_anzahl++] = v;
    }
    alt += laenge;
    neu += laenge;
  }
  while (abwaerts_anzahl > 0) {
    Verschieben(variablen, ergebnisse, abwaerts[--abwaerts_anzahl]);
  }
}

// The kept rows to the places the changed rows leave them, on the vector
// unit, from the first row that changes place on.
void Im_vektor_verschieben(Individuum* variablen, float* ergebnisse, std::size_t anzahl, std::size_t geaendert,
                           Rangplatz& rang) {
  std::uint64_t* const besetzt = rang.besetzt.data();
  std::size_t von = rang.zeilen[0];
  for (std::size_t j = 0; j < geaendert; ++j) {
    const std::uint32_t platz = rang.plaetze[j];
    von = std::min<std::size_t>(von, platz);
    besetzt[platz / 64] |= std::uint64_t{1} << (platz % 64);
  }
  Vektorverschieben(variablen, ergebnisse, von, anzahl, rang.markiert.data(), besetzt, rang.gene_zwischen.data(),
                    rang.ergebnisse_zwischen.data());
  std::fill(rang.besetzt.begin() + static_cast<std::ptrdiff_t>(von / 64), rang.besetzt.end(), 0);
}

// The kept rows to the places the changed rows leave them. The vector unit
// reads and writes every row from the first that changes place on, sixteen
// at a time, without a branch on where the stretches begin, and so wins
// where that is a few hundred rows; beyond, the stretches move on their own.
constexpr std::size_t Vektorverschieben_bis = 1024;

void Behaltene_verschieben(Individuum* variablen, float* ergebnisse, std::size_t anzahl, std::size_t geaendert,
                           Rangplatz& rang) {
  if constexpr (Vektorrang_gebaut) {
    const std::size_t von = std::min(rang.zeilen[0], rang.plaetze[0]);
    if (rang.vektorrang && anzahl - von <= Vektorverschieben_bis) {
      Im_vektor_verschieben(variablen, ergebnisse, anzahl, geaendert, rang);
      return;
    }
  }
  Bloecke_verschieben(variablen, ergebnisse, anzahl, rang.zeilen.data(), rang.plaetze.data(), geaendert,
                      rang.verschiebungen.data());
}

// With the old results back in their rows, the store holds the old order
// again.
void Alte_ergebnisse_zurueck(float* ergebnisse, const Rangplatz& rang) {
  for (std::size_t i = 0; i < rang.geaendert; ++i) {
    ergebnisse[rang.aenderungen[i].zeile] = rang.aenderungen[i].alt;
  }
}

// The changed rows are ranked among themselves, each one's place among the
// kept rows is found in the old order, and the kept rows between two places
// that change keep their order and move together, as a block.
void Nacheinander_einordnen(Individuum* variablen, float* ergebnisse, std::size_t anzahl, std::size_t geaendert,
                            Rangplatz& rang) {
  const Schluessel* const rangfolge = Ordnen(rang.schluessel.data(), rang, geaendert);
  for (std::size_t j = 0; j < geaendert; ++j) {
    rang.neue_variablen[j] = variablen[Zeile(rangfolge[j])];
    rang.neue_ergebnisse[j] = ergebnisse[Zeile(rangfolge[j])];
  }
  Alte_ergebnisse_zurueck(ergebnisse, rang);
  Plaetze_finden(ergebnisse, anzahl, rangfolge, geaendert, rang.zeilen.data(), rang.plaetze.data());
  Behaltene_verschieben(variablen, ergebnisse, anzahl, geaendert, rang);
}

// The vector unit finds every changed row's place at once, without ranking
// them first, by counting the keys below it; then every kept row from the
// first place that changes on moves in one sweep.
void Im_vektor_einordnen(Individuum* variablen, float* ergebnisse, std::size_t anzahl, std::size_t geaendert,
                         Rangplatz& rang) {
  for (std::size_t i = 0; i < geaendert; ++i) {
    rang.neue_variablen[i] = variablen[rang.zeilen[i]];
    rang.neue_ergebnisse[i] = ergebnisse[rang.zeilen[i]];
  }
  Alte_ergebnisse_zurueck(ergebnisse, rang);
  Vektorplaetze(ergebnisse, anzahl, rang.schluessel.data(), geaendert, rang.zwischen.data(), rang.plaetze.data());
  Im_vektor_verschieben(variablen, ergebnisse, anzahl, geaendert, rang);
}

// A generation later only the rows on the change list have left their
// places. Each goes to its new place, and the kept rows close up around it.
void Aenderungen_einordnen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Rangplatz& rang) {
  if (rang.geaendert == 0) {
    return;
  }
  Individuum* const variablen = Variablen.data();
  float* const ergebnisse = Ergebnisse.data();
  const std::size_t anzahl = Variablen.size();
  const std::size_t geaendert = Geaenderte_zeilen(ergebnisse, rang);
  bool im_vektor = false;
  if constexpr (Vektorrang_gebaut) {
    im_vektor = rang.vektorrang && geaendert <= Vektorrang_bis && anzahl <= Vektorplaetze_bis;
    if (im_vektor) {
      Im_vektor_einordnen(variablen, ergebnisse, anzahl, geaendert, rang);
    }
  }
  if (!im_vektor) {
    Nacheinander_einordnen(variablen, ergebnisse, anzahl, geaendert, rang);
  }
  for (std::size_t j = 0; j < geaendert; ++j) {
    variablen[rang.plaetze[j]] = rang.neue_variablen[j];
    ergebnisse[rang.plaetze[j]] = rang.neue_ergebnisse[j];
    rang.markiert[rang.zeilen[j] / 64] = 0;
  }
}

}  // namespace

Rangplatz Rangplatz_anlegen(int individuen) {
  const auto n = static_cast<std::size_t>(individuen);
  return {
      .vektorrang = Vektorrang_gebaut && Vektorrang_moeglich(),
      .verfolgt = false,
      .geaendert = 0,
      .aenderungen = std::vector<Aenderung>(n),
      .markiert = std::vector<std::uint64_t>((n + 63) / 64),
      .schluessel = std::vector<std::uint64_t>(n),
      .zwischen = std::vector<std::uint64_t>(n + Vektorrand),
      .besetzt = std::vector<std::uint64_t>((n + 63) / 64),
      .gene_zwischen = Variablenfeld(n + Vektorrand),
      .ergebnisse_zwischen = Ergebnisfeld(n + Vektorrand),
      .zeilen = std::vector<std::uint32_t>(n),
      .plaetze = std::vector<std::uint32_t>(n),
      .haeufigkeit = std::vector<std::uint32_t>(Ziffern * Faecher),
      .verschiebungen = std::vector<Verschiebung>(n),
      .neue_variablen = Variablenfeld(n),
      .neue_ergebnisse = Ergebnisfeld(n),
  };
}

// A stable ranking has exactly one result, so it may use the order the
// population already has: after the first generation only the rows the
// phases noted have left their places.
void Sortieren(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Sortieren);
  Rangplatz& rang = lauf.rang;
  if (rang.verfolgt) {
    Aenderungen_einordnen(Variablen, Ergebnisse, rang);
  } else {
    Neu_ordnen(Variablen, Ergebnisse, rang);
    // Rows noted before this ranking are ranked with the rest: their marks go.
    Alle_zeilen_neu(rang);
  }
  rang.verfolgt = true;
  rang.geaendert = 0;
}
