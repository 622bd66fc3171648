/*
 * Keeps the ancestry of every individual still reachable from the population's rows. Each row
 * points to a reference-counted node that holds its genes, generation, up to two parents and a
 * linked list of mutation changes, and a node is freed once no row or child refers to it. The
 * calls run erste_generation first, then for each generation kreuzen_beginnt, kind per child,
 * mutiert per gene change and geordnet after ranking. During crossover a replaced row's old node
 * is kept until the next mutiert, geordnet or kreuzen_beginnt.
 */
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
    // Gene k is 'a' when mask bit k is set, listed from gene 0: with bits 0 and 2 set, places 0
    // and 2 are 'a'.
    eltern += (kreuzung.maske >> k & 1U) != 0 ? 'a' : 'b';
  }
  return eltern;
}

std::string Wechsel_text(const std::vector<Genwechsel>& wechsel) {
  std::string text;
  for (const Genwechsel& w : wechsel) {
    // Writes each change as gen:alt>neu, separated by spaces, for example "3:5>7 0:1>2".
    text +=
        (text.empty() ? "" : " ") + std::to_string(w.gen) + ":" + std::to_string(w.alt) + ">" + std::to_string(w.neu);
  }
  return text;
}

Stammbaum::Stammbaum(const Parameter& parameter)
    : art_(parameter.kreuzung),
      zeilen_(static_cast<std::size_t>(parameter.individuen), Keiner),
      zeile_a_(zeilen_.size(), Keiner),
      zeile_b_(zeilen_.size(), Keiner),
      vorher_(zeilen_.size(), Keiner),
      ist_ersetzt_(zeilen_.size(), 0),
      woher_(zeilen_.size()),
      neu_(zeilen_.size()) {}

std::uint32_t Stammbaum::anlegen(std::int32_t generation, const Individuum& gene) {
  std::uint32_t platz = 0;
  // Freed slots are reused first. A fresh slot that starts a block opens that block, so slot 0
  // creates block 0.
  if (frei_.empty()) {
    platz = angelegt_++;
    if (platz % Blockgroesse == 0) {
      bloecke_.emplace_back(Blockgroesse);
    }
  } else {
    platz = frei_.back();
    frei_.pop_back();
  }
  // verweise starts at 1 for the row that will hold the slot. Ids only grow, so a node's id is
  // above its parents' ids.
  knoten(platz) = {.id = naechste_id_++,
                   .gene = gene,
                   .generation = generation,
                   .a = Keiner,
                   .b = Keiner,
                   .verweise = 1,
                   .wechsel = Keiner,
                   .schnitt = 0,
                   .kind = false};
  hoechstens_ = std::max(hoechstens_, ++gehalten_);
  return platz;
}

void Stammbaum::wechsel_loslassen(std::uint32_t erstes) {
  for (std::uint32_t glied = erstes; glied != Keiner; glied = wechsel_[glied].naechstes) {
    wechsel_frei_.push_back(glied);
  }
}

void Stammbaum::loslassen(std::uint32_t platz) {
  stapel_.push_back(platz);
  while (!stapel_.empty()) {
    const std::uint32_t oben = stapel_.back();
    stapel_.pop_back();
    Knoten& k = knoten(oben);
    // Uses stapel_ instead of recursion, so releasing a long ancestral chain costs no call depth.
    // A node whose count reaches 0 passes one release to each parent and returns its changes and
    // its slot.
    if (--k.verweise > 0) {
      continue;
    }
    for (const std::uint32_t elternteil : {k.a, k.b}) {
      if (elternteil != Keiner) {
        stapel_.push_back(elternteil);
      }
    }
    wechsel_loslassen(k.wechsel);
    frei_.push_back(oben);
    --gehalten_;
  }
}

std::size_t Stammbaum::hoechstens_bytes() const {
  // Counts capacity, not use: whole blocks plus each vector's reserved space.
  return bloecke_.size() * Blockgroesse * sizeof(Knoten) + wechsel_.capacity() * sizeof(Wechselglied) +
         (frei_.capacity() + wechsel_frei_.capacity() + stapel_.capacity()) * sizeof(std::uint32_t);
}

std::uint32_t Stammbaum::vorher(std::size_t zeile) const {
  // During crossover, a replaced row answers with the node that stood there before.
  return ist_ersetzt_[zeile] != 0 ? vorher_[zeile] : zeilen_[zeile];
}

void Stammbaum::ersetzte_loslassen() {
  for (const std::uint32_t zeile : ersetzt_) {
    ist_ersetzt_[zeile] = 0;
    loslassen(vorher_[zeile]);
  }
  ersetzt_.clear();
}

std::uint8_t Stammbaum::schnitt_kodieren(const Kreuzung& kreuzung) const {
  switch (art_) {
    case Kreuzungsart::Einpunkt:
      return static_cast<std::uint8_t>(kreuzung.erster);
    case Kreuzungsart::Zweipunkt:
      // Packs both points into one byte as erster * (Gene + 1) + zweiter; schnitt splits them
      // again with / and % by the same base.
      return static_cast<std::uint8_t>(kreuzung.erster * (Gene + 1) + kreuzung.zweiter);
    case Kreuzungsart::Gleichmaessig:
      break;
  }
  return static_cast<std::uint8_t>(kreuzung.maske);
}

std::string Stammbaum::schnitt(const Knoten& k) const {
  if (!k.kind) {
    return "";
  }
  // maske and erster both take the byte: one-point reads erster and uniform reads maske.
  Kreuzung kreuzung{.maske = k.schnitt, .erster = k.schnitt, .zweiter = -1};
  if (art_ == Kreuzungsart::Zweipunkt) {
    kreuzung.erster = k.schnitt / (Gene + 1);
    kreuzung.zweiter = k.schnitt % (Gene + 1);
  }
  return Schnitt_text(art_, kreuzung);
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
    // Genes are chosen by kreuzung.maske for every crossover art.
    gene[k] = (kreuzung.maske >> k & 1U) != 0 ? knoten(von_a).gene[k] : knoten(von_b).gene[k];
  }
  // What stood in the row stays until the crossover is over: a later child
  // may still name it as a parent.
  if (ist_ersetzt_[kind] == 0) {
    ist_ersetzt_[kind] = 1;
    vorher_[kind] = zeilen_[kind];
    ersetzt_.push_back(static_cast<std::uint32_t>(kind));
  } else {
    // A second child in the same row drops the first one. No later child of this crossover can
    // name it as a parent, because vorher answers with the pre-crossover node instead.
    loslassen(zeilen_[kind]);
  }
  const std::uint32_t neu = anlegen(generation_, gene);
  Knoten& k = knoten(neu);
  k.a = von_a;
  k.b = von_b;
  k.schnitt = schnitt_kodieren(kreuzung);
  k.kind = true;
  // Each parent gains the child's reference. When a == b the same node gains two, which loslassen
  // matches by pushing both links.
  ++knoten(von_a).verweise;
  ++knoten(von_b).verweise;
  zeilen_[kind] = neu;
  zeile_a_[kind] = static_cast<std::uint32_t>(a);
  zeile_b_[kind] = static_cast<std::uint32_t>(b);
}

void Stammbaum::mutiert(std::size_t zeile, int gen, Gen alt, Gen neu) {
  // Mutation ends the crossover phase, so the kept pre-crossover nodes can be released.
  ersetzte_loslassen();
  std::uint32_t platz = zeilen_[zeile];
  // A node made in this generation, whether a child or an earlier mutated copy, is changed in
  // place; only a kept node is copied.
  if (knoten(platz).generation != generation_) {
    // A new individual takes the row: the row's reference to the old one
    // becomes the new one's reference to its parent.
    const Individuum gene = knoten(platz).gene;
    const std::uint32_t eltern = platz;
    platz = anlegen(generation_, gene);
    knoten(platz).a = eltern;
    zeilen_[zeile] = platz;
    zeile_a_[zeile] = static_cast<std::uint32_t>(zeile);
    zeile_b_[zeile] = Keiner;
  }
  Knoten& k = knoten(platz);
  k.gene[static_cast<std::size_t>(gen)] = neu;
  const Wechselglied glied{.wechsel = {.gen = static_cast<std::int8_t>(gen), .alt = alt, .neu = neu},
                           .naechstes = Keiner};
  std::uint32_t stelle = 0;
  if (wechsel_frei_.empty()) {
    stelle = static_cast<std::uint32_t>(wechsel_.size());
    wechsel_.push_back(glied);
  } else {
    stelle = wechsel_frei_.back();
    wechsel_frei_.pop_back();
    wechsel_[stelle] = glied;
  }
  // Appended at the end: an individual's changes in one generation are few.
  if (k.wechsel == Keiner) {
    k.wechsel = stelle;
  } else {
    std::uint32_t letztes = k.wechsel;
    while (wechsel_[letztes].naechstes != Keiner) {
      letztes = wechsel_[letztes].naechstes;
    }
    wechsel_[letztes].naechstes = stelle;
  }
}

void Stammbaum::geordnet(const Rangordnung& rang) {
  ersetzte_loslassen();
  // New row platz takes the entry of old row woher_[platz]. zeile_a_ and zeile_b_ move with their
  // child but keep the parent rows they named before the ordering.
  rang.herkunft(woher_);
  for (std::vector<std::uint32_t>* spalte : {&zeilen_, &zeile_a_, &zeile_b_}) {
    for (std::size_t platz = 0; platz < woher_.size(); ++platz) {
      neu_[platz] = (*spalte)[woher_[platz]];
    }
    std::swap(*spalte, neu_);
  }
}

Ursprung Stammbaum::ursprung(std::size_t zeile) const {
  const Knoten& k = knoten(zeilen_[zeile]);
  // While generation_ is 0, every current node reports Erste, even after a mutation.
  if (k.generation != generation_) {
    return Ursprung::Behalten;
  }
  if (generation_ == 0) {
    return Ursprung::Erste;
  }
  return k.wechsel == Keiner ? Ursprung::Kind : Ursprung::Mutiert;
}

Zeilenherkunft Stammbaum::herkunft(std::size_t zeile) const {
  Zeilenherkunft h{.ursprung = ursprung(zeile), .zeile_a = {}, .zeile_b = {}, .schnitt = {}};
  if (h.ursprung == Ursprung::Kind || h.ursprung == Ursprung::Mutiert) {
    h.zeile_a = zeile_a_[zeile];
    // A mutated copy of a kept individual has no second parent row, so zeile_b stays empty.
    if (zeile_b_[zeile] != Keiner) {
      h.zeile_b = zeile_b_[zeile];
    }
    h.schnitt = schnitt(knoten(zeilen_[zeile]));
  }
  return h;
}

std::uint64_t Stammbaum::id(std::size_t zeile) const { return knoten(zeilen_[zeile]).id; }

void Stammbaum::ahnen(std::size_t zeile, const std::function<void(const Vorfahr&)>& jeder) const {
  std::vector<std::uint32_t> gefunden{zeilen_[zeile]};
  // gesehen covers every slot ever created, so an ancestor reached through both parents is listed
  // only once.
  std::vector<bool> gesehen(angelegt_, false);
  gesehen[zeilen_[zeile]] = true;
  for (std::size_t n = 0; n < gefunden.size(); ++n) {
    const Knoten& k = knoten(gefunden[n]);
    for (const std::uint32_t elternteil : {k.a, k.b}) {
      if (elternteil != Keiner && !gesehen[elternteil]) {
        gesehen[elternteil] = true;
        gefunden.push_back(elternteil);
      }
    }
  }
  // Ids grow with creation and a parent exists before its child, so ancestors come before their
  // descendants.
  std::sort(gefunden.begin(), gefunden.end(),
            [this](std::uint32_t x, std::uint32_t y) { return knoten(x).id < knoten(y).id; });
  // The same Vorfahr is refilled for each call, so jeder must copy anything it keeps.
  Vorfahr v;
  for (const std::uint32_t platz : gefunden) {
    const Knoten& k = knoten(platz);
    v.id = k.id;
    v.generation = k.generation;
    v.gene = k.gene;
    v.a = k.a != Keiner ? std::optional<std::uint64_t>(knoten(k.a).id) : std::nullopt;
    v.b = k.b != Keiner ? std::optional<std::uint64_t>(knoten(k.b).id) : std::nullopt;
    v.schnitt = schnitt(k);
    v.wechsel.clear();
    for (std::uint32_t glied = k.wechsel; glied != Keiner; glied = wechsel_[glied].naechstes) {
      v.wechsel.push_back(wechsel_[glied].wechsel);
    }
    jeder(v);
  }
}
