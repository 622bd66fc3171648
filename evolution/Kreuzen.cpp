#include "evolution/Kreuzen.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

// The crossover's draws for one child: which genes it takes from the first
// parent. One cut point takes genes 0 to Teilung - 1 from the first and the
// rest from the second, so x3 always comes from the second; two cut points
// take the genes between them from the second; uniform takes gene k from the
// first where bit 14 - k of its raw draw is set.
template <Kreuzungsart Art>
Kreuzung Kreuzung_ziehen(Zufall& zufall) {
  if constexpr (Art == Kreuzungsart::Einpunkt) {
    const std::int32_t Teilung = Index_ziehen(zufall, Gene);
    return {.maske = (1U << static_cast<unsigned>(Teilung)) - 1U, .erster = Teilung, .zweiter = -1};
  } else if constexpr (Art == Kreuzungsart::Zweipunkt) {
    const std::int32_t erster = Index_ziehen(zufall, Gene + 1);
    const std::int32_t zweiter = Index_ziehen(zufall, Gene + 1);
    const auto [anfang, ende] = std::minmax(erster, zweiter);
    const unsigned mitte = (1U << static_cast<unsigned>(ende)) - (1U << static_cast<unsigned>(anfang));
    return {.maske = ((1U << Gene) - 1U) & ~mitte, .erster = erster, .zweiter = zweiter};
  } else {
    const auto r = static_cast<unsigned>(Zufallszahl(zufall));
    unsigned maske = 0;
    for (unsigned k = 0; k < Gene; ++k) {
      maske |= (r >> (14U - k) & 1U) << k;
    }
    return {.maske = maske, .erster = static_cast<int>(r), .zweiter = -1};
  }
}

// Two raw draws as one value of 30 bits, the first the higher.
std::uint32_t Dreissig_bits(Zufall& zufall) {
  const auto hoch = static_cast<std::uint32_t>(Zufallszahl(zufall));
  const auto tief = static_cast<std::uint32_t>(Zufallszahl(zufall));
  return hoch << 15U | tief;
}

// The roulette's running sums of the weights 1 / (1 + |result|), in double
// precision, each operation rounded once, row after row: so every machine
// gets the same sums.
void Gewichte_summieren(const Ergebnisfeld& Ergebnisse, std::vector<double>& summen) {
  double summe = 0.0;
  for (std::size_t n = 0; n < Ergebnisse.size(); ++n) {
    summe += 1.0 / (1.0 + std::fabs(static_cast<double>(Ergebnisse[n])));
    summen[n] = summe;
  }
}

// The first rank whose running sum exceeds the drawn share of the total.
std::uint32_t Roulette(const std::vector<double>& summen, Zufall& zufall) {
  const double anteil = static_cast<double>(Dreissig_bits(zufall)) * 0x1p-30;
  const double wert = anteil * summen.back();
  return static_cast<std::uint32_t>(std::upper_bound(summen.begin(), summen.end(), wert) - summen.begin());
}

// Rank r weighs individuen - r: the first rank whose running sum
// (r + 1) * individuen - r * (r + 1) / 2 exceeds the drawn share of the
// total individuen * (individuen + 1) / 2, in whole numbers.
std::uint32_t Nach_rang(std::int64_t individuen, Zufall& zufall) {
  const std::int64_t gesamt = individuen * (individuen + 1) / 2;
  const std::int64_t wert = static_cast<std::int64_t>(Dreissig_bits(zufall)) * gesamt >> 30U;
  const auto summe_bis = [individuen](std::int64_t r) { return (r + 1) * individuen - r * (r + 1) / 2; };
  std::int64_t unten = 0;
  std::int64_t oben = individuen - 1;
  while (unten < oben) {
    const std::int64_t mitte = (unten + oben) / 2;
    if (summe_bis(mitte) > wert) {
      oben = mitte;
    } else {
      unten = mitte + 1;
    }
  }
  return static_cast<std::uint32_t>(unten);
}

// One parent as the selection draws it.
std::uint32_t Elternteil(const Parameter& p, Zufall& zufall, const std::vector<double>& summen) {
  switch (p.auswahl) {
    case Auswahl::Turnier: {
      // The rows are ranked: the best of those drawn stands first.
      std::int32_t bester = p.individuen;
      for (int k = 0; k < p.turnier; ++k) {
        bester = std::min(bester, Index_ziehen(zufall, p.individuen));
      }
      return static_cast<std::uint32_t>(bester);
    }
    case Auswahl::Roulette:
      return Roulette(summen, zufall);
    case Auswahl::Rang:
      return Nach_rang(p.individuen, zufall);
    case Auswahl::Beste:
      break;
  }
  return 0;
}

// A child made where its parents may stand among the last rows: kept
// until every parent is read.
void Kind_vormerken(Kreuzungsplatz& platz, std::size_t i, std::uint64_t neu, float ergebnis, std::uint32_t a,
                    std::uint32_t b, const Kreuzung& wie) {
  platz.kinder[i] = std::bit_cast<Individuum>(neu);
  platz.ergebnisse[i] = ergebnis;
  platz.eltern[2 * i] = a;
  platz.eltern[2 * i + 1] = b;
  platz.wie[i] = wie;
}

// The children kept until every parent was read take the last rows, those
// of pair n the rows N - 1 - 2n and N - 2 - 2n of the N rows.
template <bool Verfolgt>
void Vorgemerkte_schreiben(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf, std::size_t kinder) {
  const Kreuzungsplatz& platz = lauf.kreuzung;
  const std::size_t letzte = Variablen.size() - 1;
  for (std::size_t i = 0; i < kinder; ++i) {
    lauf.rang.zeile_schreiben(Variablen, Ergebnisse, letzte - i, platz.kinder[i], platz.ergebnisse[i]);
    if constexpr (Verfolgt) {
      lauf.abstammung->kind(letzte - i, platz.eltern[2 * i], platz.eltern[2 * i + 1], platz.wie[i]);
    }
  }
}

// The generation's crossover for one kind of crossover, for the leading
// pairs (Gewaehlt false) or parents drawn from anywhere, and for a run that
// somebody follows or not (Verfolgt), chosen once per call, not per child.
// The leading pairs never reach the last rows, so their children go to
// their rows at once; parents drawn from anywhere may stand there, so their
// children wait until every parent is read.
template <Kreuzungsart Art, bool Gewaehlt, bool Verfolgt>
void Kreuzen_mit(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  const Parameter& p = lauf.parameter;
  Kreuzungsplatz& platz = lauf.kreuzung;
  const std::size_t letzte = Variablen.size() - 1;
  const auto paare = static_cast<std::uint32_t>(p.paare);
  // A copy of the source that no write to the store can touch, so that the
  // chain of draws stays in a register instead of passing through memory
  // at every row written.
  Zufall zufall = lauf.zufall;
  // Each pair: its parents, then its two children, each with draws of its
  // own; a child like a parent, as most are once the population has
  // settled, takes the parent's result, so Fitness computes only the new.
  for (std::uint32_t n = 0; n < paare; ++n) {
    std::uint32_t a = 2 * n;
    std::uint32_t b = 2 * n + 1;
    if constexpr (Gewaehlt) {
      a = Elternteil(p, zufall, platz.gewichte);
      b = Elternteil(p, zufall, platz.gewichte);
    }
    const auto erster = std::bit_cast<std::uint64_t>(Variablen[a]);
    const auto zweiter = std::bit_cast<std::uint64_t>(Variablen[b]);
    // Selected, not branched on: whether a child equals a parent is anybody's
    // guess.
    const auto ergebnis_a = std::bit_cast<std::uint32_t>(Ergebnisse[a]);
    const auto ergebnis_b = std::bit_cast<std::uint32_t>(Ergebnisse[b]);
    for (std::size_t i = 2 * std::size_t{n}; i < 2 * std::size_t{n} + 2; ++i) {
      const Kreuzung wie = Kreuzung_ziehen<Art>(zufall);
      const std::uint64_t maske = Genmasken[wie.maske];
      const std::uint64_t neu = (erster & maske) | (zweiter & ~maske);
      std::uint32_t bits = neu == zweiter ? ergebnis_b : std::bit_cast<std::uint32_t>(Unbewertet);
      bits = neu == erster ? ergebnis_a : bits;
      const auto ergebnis = std::bit_cast<float>(bits);
      if constexpr (Gewaehlt) {
        Kind_vormerken(platz, i, neu, ergebnis, a, b, wie);
        continue;
      }
      // The children of pair n take the rows N - 1 - 2n and N - 2 - 2n of
      // the N rows; one like the individual it replaces changes nothing.
      const std::size_t zeile = letzte - i;
      if (neu != std::bit_cast<std::uint64_t>(Variablen[zeile])) {
        lauf.rang.zeile_schreiben(Variablen, Ergebnisse, zeile, std::bit_cast<Individuum>(neu), ergebnis);
      }
      if constexpr (Verfolgt) {
        lauf.abstammung->kind(zeile, a, b, wie);
      }
    }
  }
  lauf.zufall = zufall;
  if constexpr (Gewaehlt) {
    Vorgemerkte_schreiben<Verfolgt>(Variablen, Ergebnisse, lauf, 2 * std::size_t{paare});
  }
}

}  // namespace

void Kreuzen(Variablenfeld& Variablen, Ergebnisfeld& Ergebnisse, Lauf& lauf) {
  lauf.anzeige.phase_beginnt(Phase::Kreuzen);
  if (lauf.abstammung != nullptr) {
    lauf.abstammung->kreuzen_beginnt();
  }
  if (lauf.parameter.auswahl == Auswahl::Roulette) {
    Gewichte_summieren(Ergebnisse, lauf.kreuzung.gewichte);
  }
  // One choice of the design, or whether anybody follows, per call, not per
  // child.
  using Variante = void (*)(Variablenfeld&, Ergebnisfeld&, Lauf&);
  static constexpr std::array<Variante, 12> varianten{
      Kreuzen_mit<Kreuzungsart::Einpunkt, false, false>,      Kreuzen_mit<Kreuzungsart::Einpunkt, false, true>,
      Kreuzen_mit<Kreuzungsart::Einpunkt, true, false>,       Kreuzen_mit<Kreuzungsart::Einpunkt, true, true>,
      Kreuzen_mit<Kreuzungsart::Zweipunkt, false, false>,     Kreuzen_mit<Kreuzungsart::Zweipunkt, false, true>,
      Kreuzen_mit<Kreuzungsart::Zweipunkt, true, false>,      Kreuzen_mit<Kreuzungsart::Zweipunkt, true, true>,
      Kreuzen_mit<Kreuzungsart::Gleichmaessig, false, false>, Kreuzen_mit<Kreuzungsart::Gleichmaessig, false, true>,
      Kreuzen_mit<Kreuzungsart::Gleichmaessig, true, false>,  Kreuzen_mit<Kreuzungsart::Gleichmaessig, true, true>,
  };
  const std::size_t variante = static_cast<std::size_t>(lauf.parameter.kreuzung) * 4 +
                               (lauf.parameter.auswahl != Auswahl::Beste ? 2 : 0) +
                               (lauf.abstammung != nullptr ? 1 : 0);
  varianten[variante](Variablen, Ergebnisse, lauf);
}
