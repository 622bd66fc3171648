#pragma once

// The family tree of a run: every individual has an id from its birth on and
// knows how it was born. An individual is born in the first generation, as a
// crossover child, or where mutation changes a gene of an individual born in
// an earlier generation; one that survives unchanged keeps its id, and the
// further changes mutation makes in an individual's birth generation are
// part of its birth. Ids count the births in order: the first generation row
// by row as it is drawn, then in each generation its children as they are
// bred, then the individuals mutation makes, in the order of their first
// changed gene.
//
// Only the living individuals and their ancestors are kept: an individual
// is let go as soon as neither a row nor a descendant that is kept refers to
// it, so the tree grows with the generations only as far as the ancestry of
// the living population does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evolution/Abstammung.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Population.hpp"

// How the individual in a row came to be there in the generation just
// ranked.
enum class Ursprung : std::uint8_t {
  // Drawn for the first generation.
  Erste,
  // Alive in the generation before and not changed.
  Behalten,
  // Bred by crossover in this generation.
  Kind,
  // Changed by mutation in this generation, a child too.
  Mutiert,
};

// "first", "kept", "child", "mutated": the words of the population CSV.
std::string_view Ursprungswort(Ursprung ursprung);

// One change mutation made: gene gen from alt to neu.
struct Genwechsel {
  std::int8_t gen;
  Gen alt;
  Gen neu;

  friend bool operator==(const Genwechsel&, const Genwechsel&) = default;
};

// The origin of the individual in a row, for a view of the population.
struct Zeilenherkunft {
  Ursprung ursprung = Ursprung::Behalten;
  // A child's parents (also a mutated child's), by the rows they stood in as
  // crossover began; an individual mutation made from one born earlier has
  // only a, the row it stood in then.
  std::optional<std::uint32_t> zeile_a;
  std::optional<std::uint32_t> zeile_b;
  // A child's cut as text (see Schnitt_text), else empty.
  std::string schnitt;
};

// An ancestor, as the lineage CSV writes it.
struct Vorfahr {
  std::uint64_t id = 0;
  int generation = 0;
  Individuum gene{};
  // The parents' ids: none for the first generation, a alone for an
  // individual that mutation made from one born earlier.
  std::optional<std::uint64_t> a;
  std::optional<std::uint64_t> b;
  std::string schnitt;
  std::vector<Genwechsel> wechsel;
};

// How a child took its genes, as text: one cut point as drawn ("2", genes
// 0 to 1 from the first parent); two cut points as drawn ("3:1", the genes
// from the lower up to below the higher from the second parent); uniform,
// the parent of each gene from x0 on ("abba").
std::string Schnitt_text(Kreuzungsart art, const Kreuzung& kreuzung);

// "gene:old>new" for every change, separated by blanks.
std::string Wechsel_text(const std::vector<Genwechsel>& wechsel);

class Stammbaum final : public Abstammung {
 public:
  explicit Stammbaum(const Parameter& parameter);

  void erste_generation(const Variablenfeld& Variablen) override;
  void kreuzen_beginnt() override;
  void kind(std::size_t kind, std::size_t a, std::size_t b, const Kreuzung& kreuzung) override;
  void mutiert(std::size_t zeile, int gen, Gen alt, Gen neu) override;
  void geordnet(const Rangordnung& rang) override;

  // After a ranking: how the individual in the row came to be there.
  [[nodiscard]] Ursprung ursprung(std::size_t zeile) const;
  [[nodiscard]] Zeilenherkunft herkunft(std::size_t zeile) const;
  // The id of the individual in the row.
  [[nodiscard]] std::uint64_t id(std::size_t zeile) const;

  // Hands every ancestor of the individual in the row, itself included, to
  // jeder, the smallest id first: so the individual itself comes last. One
  // Vorfahr is filled anew for each, so a long lineage needs no more memory
  // than a note of where each ancestor is kept.
  void ahnen(std::size_t zeile, const std::function<void(const Vorfahr&)>& jeder) const;

  // The individuals kept now (the living ones and their ancestors), and the
  // most that were ever kept at once.
  [[nodiscard]] std::size_t gehalten() const { return gehalten_; }
  [[nodiscard]] std::size_t hoechstens_gehalten() const { return hoechstens_; }
  // The bytes the tree holds for them at most, its rows' notes aside.
  [[nodiscard]] std::size_t hoechstens_bytes() const;

 private:
  static constexpr std::uint32_t Keiner = 0xFFFFFFFFU;

  // A long run keeps hundreds of thousands of ancestors, so a node is kept
  // small: the cut in one byte, its changes in a list of their own.
  struct Knoten {
    std::uint64_t id = 0;
    Individuum gene{};
    std::int32_t generation = 0;
    // The parents' places, or Keiner.
    std::uint32_t a = Keiner;
    std::uint32_t b = Keiner;
    // The rows and kept children that refer to it.
    std::uint32_t verweise = 0;
    // The first of its changes in wechsel_, or Keiner.
    std::uint32_t wechsel = Keiner;
    // A child's cut, coded by Schnitt_kodieren.
    std::uint8_t schnitt = 0;
    bool kind = false;
  };

  // A change, and the individual's next one, or Keiner.
  struct Wechselglied {
    Genwechsel wechsel;
    std::uint32_t naechstes;
  };

  Knoten& knoten(std::uint32_t platz) { return bloecke_[platz / Blockgroesse][platz % Blockgroesse]; }
  [[nodiscard]] const Knoten& knoten(std::uint32_t platz) const {
    return bloecke_[platz / Blockgroesse][platz % Blockgroesse];
  }
  std::uint32_t anlegen(std::int32_t generation, const Individuum& gene);
  void loslassen(std::uint32_t platz);
  void wechsel_loslassen(std::uint32_t erstes);
  // The individual in row zeile as crossover began.
  [[nodiscard]] std::uint32_t vorher(std::size_t zeile) const;
  // The individuals children have replaced in this crossover are let go once
  // no later child can name them as parents.
  void ersetzte_loslassen();
  [[nodiscard]] std::uint8_t schnitt_kodieren(const Kreuzung& kreuzung) const;
  [[nodiscard]] std::string schnitt(const Knoten& k) const;

  // Nodes in blocks, so that the store grows without moving what it holds.
  static constexpr std::uint32_t Blockgroesse = 4096;

  Kreuzungsart art_;
  std::vector<std::vector<Knoten>> bloecke_;
  std::uint32_t angelegt_ = 0;
  std::vector<std::uint32_t> frei_;
  std::vector<Wechselglied> wechsel_;
  std::vector<std::uint32_t> wechsel_frei_;
  // The individual in each row, and the rows its parents stood in as the
  // crossover of its birth began.
  std::vector<std::uint32_t> zeilen_;
  std::vector<std::uint32_t> zeile_a_;
  std::vector<std::uint32_t> zeile_b_;
  // The rows a child has taken in this crossover, and what stood there.
  std::vector<std::uint32_t> ersetzt_;
  std::vector<std::uint32_t> vorher_;
  std::vector<std::uint8_t> ist_ersetzt_;
  // Scratch of a ranking and of letting go.
  std::vector<std::uint32_t> woher_;
  std::vector<std::uint32_t> neu_;
  std::vector<std::uint32_t> stapel_;
  std::uint64_t naechste_id_ = 0;
  std::int32_t generation_ = 0;
  std::size_t gehalten_ = 0;
  std::size_t hoechstens_ = 0;
};
