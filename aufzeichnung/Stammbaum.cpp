#include "aufzeichnung/Stammbaum.hpp"

#include <algorithm>
#include <utility>

#include "evolution/Rangordnung.hpp"

std::string_view Ursprungswort(Ursprung ursprung) {
  switch (ursprung) {
    case Ursprung::Erste:
      return "first";
    case Ursprung::Kind:
      return "child";
    case Ursprung::Mutiert:
      return "mutated";
    case Ursprung::Behalten:
      break;
  }
  return "kept";
}

std::string Schnitt_text(Kreuzungsart art, const Kreuzung& kreuzung) {
  switch (art) {
    case Kreuzungsart::Einpunkt:
      return std::to_string(kreuzung.erster);
    case Kreuzungsart::Zweipunkt:
      return std::to_string(kreuzung.erster) + ":" + std::to_string(kreuzung.zweiter);
    case Kreuzungsart::Gleichmaessig:
      break;
  }
  std::string eltern;
  for (unsigned k = 0; k < Gene; ++k) {
    eltern += (kreuzung.maske >> k & 1U) != 0 ? 'a' : 'b';
  }
  return eltern;
}

std::string Wechsel_text(const std::vector<Genwechsel>& wechsel) {
  std::string text;
  for (const Genwechsel& w : wechsel) {
    text +=
        (text.empty() ? "" : " ") + std::to_string(w.gen) + ":" + std::to_string(w.alt) + ">" + std::to_string(w.neu);
  }
  return text;
}

Stammbaum::Stammbaum(const Parameter& parameter)
    : art_(parameter.kreuzung),
      zeilen_(static_cast<std::size_t>(parameter.individuen), Keiner),
      vorher_(zeilen_.size(), Keiner),
      ist_ersetzt_(zeilen_.size(), 0),
      woher_(zeilen_.size()),
      neu_(zeilen_.size()) {}

std::uint32_t Stammbaum::anlegen(std::int32_t generation, const Individuum& gene) {
  std::uint32_t platz = 0;
  if (frei_.empty()) {
    platz = static_cast<std::uint32_t>(knoten_.size());
    knoten_.emplace_back();
  } else {
    platz = frei_.back();
    frei_.pop_back();
  }
  Knoten& k = knoten_[platz];
  k = Knoten{};
  k.id = naechste_id_++;
  k.generation = generation;
  k.gene = gene;
  k.verweise = 1;
  hoechstens_ = std::max(hoechstens_, ++gehalten_);
  return platz;
}

void Stammbaum::loslassen(std::uint32_t knoten) {
  stapel_.push_back(knoten);
  while (!stapel_.empty()) {
    const std::uint32_t platz = stapel_.back();
    stapel_.pop_back();
    Knoten& k = knoten_[platz];
    if (--k.verweise > 0) {
      continue;
    }
    for (const std::uint32_t elternteil : {k.a, k.b}) {
      if (elternteil != Keiner) {
        stapel_.push_back(elternteil);
      }
    }
    // The changes' memory goes back at once; a node kept for reuse holds none.
    k.wechsel = {};
    frei_.push_back(platz);
    --gehalten_;
  }
}

std::uint32_t Stammbaum::vorher(std::size_t zeile) const {
  return ist_ersetzt_[zeile] != 0 ? vorher_[zeile] : zeilen_[zeile];
}

void Stammbaum::ersetzte_loslassen() {
  for (const std::uint32_t zeile : ersetzt_) {
    ist_ersetzt_[zeile] = 0;
    loslassen(vorher_[zeile]);
  }
  ersetzt_.clear();
}

void Stammbaum::erste_generation(const Variablenfeld& Variablen) {
  for (std::size_t zeile = 0; zeile < Variablen.size(); ++zeile) {
    zeilen_[zeile] = anlegen(0, Variablen[zeile]);
  }
}

void Stammbaum::kreuzen_beginnt() {
  ersetzte_loslassen();
  ++generation_;
}

void Stammbaum::kind(std::size_t kind, std::size_t a, std::size_t b, const Kreuzung& kreuzung) {
  const std::uint32_t von_a = vorher(a);
  const std::uint32_t von_b = vorher(b);
  Individuum gene{};
  for (std::size_t k = 0; k < Gene; ++k) {
    gene[k] = (kreuzung.maske >> k & 1U) != 0 ? knoten_[von_a].gene[k] : knoten_[von_b].gene[k];
  }
  // What stood in the row stays until the crossover is over: a later child
  // may still name it as a parent.
  if (ist_ersetzt_[kind] == 0) {
    ist_ersetzt_[kind] = 1;
    vorher_[kind] = zeilen_[kind];
    ersetzt_.push_back(static_cast<std::uint32_t>(kind));
  } else {
    loslassen(zeilen_[kind]);
  }
  const std::uint32_t neu = anlegen(generation_, gene);
  Knoten& k = knoten_[neu];
  k.a = von_a;
  k.b = von_b;
  k.zeile_a = static_cast<std::uint32_t>(a);
  k.zeile_b = static_cast<std::uint32_t>(b);
  k.kreuzung = kreuzung;
  k.kind = true;
  ++knoten_[von_a].verweise;
  ++knoten_[von_b].verweise;
  zeilen_[kind] = neu;
}

void Stammbaum::mutiert(std::size_t zeile, int gen, Gen alt, Gen neu) {
  ersetzte_loslassen();
  std::uint32_t platz = zeilen_[zeile];
  if (knoten_[platz].generation != generation_) {
    // A new individual takes the row: the row's reference to the old one
    // becomes the new one's reference to its parent.
    const Individuum gene = knoten_[platz].gene;
    const std::uint32_t eltern = platz;
    platz = anlegen(generation_, gene);
    knoten_[platz].a = eltern;
    knoten_[platz].zeile_a = static_cast<std::uint32_t>(zeile);
    zeilen_[zeile] = platz;
  }
  Knoten& k = knoten_[platz];
  k.gene[static_cast<std::size_t>(gen)] = neu;
  k.wechsel.push_back({.gen = static_cast<std::int8_t>(gen), .alt = alt, .neu = neu});
}

void Stammbaum::geordnet(const Rangordnung& rang) {
  ersetzte_loslassen();
  rang.herkunft(woher_);
  for (std::size_t platz = 0; platz < zeilen_.size(); ++platz) {
    neu_[platz] = zeilen_[woher_[platz]];
  }
  std::swap(zeilen_, neu_);
}

Ursprung Stammbaum::ursprung(std::size_t zeile) const {
  const Knoten& k = knoten_[zeilen_[zeile]];
  if (k.generation != generation_) {
    return Ursprung::Behalten;
  }
  if (generation_ == 0) {
    return Ursprung::Erste;
  }
  return k.wechsel.empty() ? Ursprung::Kind : Ursprung::Mutiert;
}

std::string Stammbaum::schnitt(const Knoten& k) const { return k.kind ? Schnitt_text(art_, k.kreuzung) : ""; }

Zeilenherkunft Stammbaum::herkunft(std::size_t zeile) const {
  const Knoten& k = knoten_[zeilen_[zeile]];
  Zeilenherkunft h{.ursprung = ursprung(zeile), .zeile_a = {}, .zeile_b = {}, .schnitt = {}};
  if (h.ursprung == Ursprung::Kind || h.ursprung == Ursprung::Mutiert) {
    if (k.zeile_a != Keiner) {
      h.zeile_a = k.zeile_a;
    }
    if (k.zeile_b != Keiner) {
      h.zeile_b = k.zeile_b;
    }
    h.schnitt = schnitt(k);
  }
  return h;
}

std::uint64_t Stammbaum::id(std::size_t zeile) const { return knoten_[zeilen_[zeile]].id; }

std::vector<Vorfahr> Stammbaum::ahnen(std::size_t zeile) const {
  std::vector<std::uint32_t> gefunden{zeilen_[zeile]};
  std::vector<bool> gesehen(knoten_.size(), false);
  gesehen[zeilen_[zeile]] = true;
  for (std::size_t n = 0; n < gefunden.size(); ++n) {
    const Knoten& k = knoten_[gefunden[n]];
    for (const std::uint32_t elternteil : {k.a, k.b}) {
      if (elternteil != Keiner && !gesehen[elternteil]) {
        gesehen[elternteil] = true;
        gefunden.push_back(elternteil);
      }
    }
  }
  std::sort(gefunden.begin(), gefunden.end(),
            [this](std::uint32_t x, std::uint32_t y) { return knoten_[x].id < knoten_[y].id; });
  std::vector<Vorfahr> ahnen;
  ahnen.reserve(gefunden.size());
  for (const std::uint32_t platz : gefunden) {
    const Knoten& k = knoten_[platz];
    Vorfahr v{.id = k.id,
              .generation = k.generation,
              .gene = k.gene,
              .a = {},
              .b = {},
              .schnitt = schnitt(k),
              .wechsel = k.wechsel};
    if (k.a != Keiner) {
      v.a = knoten_[k.a].id;
    }
    if (k.b != Keiner) {
      v.b = knoten_[k.b].id;
    }
    ahnen.push_back(std::move(v));
  }
  return ahnen;
}
