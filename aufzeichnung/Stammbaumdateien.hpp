#pragma once

// The two files of a run's family tree (see Stammbaum.hpp):
//
// - the population: after every ranking, every row in rank order,
//   generation,rank,x0,x1,x2,x3,result,origin,seed and the parameters, with
//   origin first, kept, child or mutated;
// - the lineage of the final best individual: every ancestor, itself
//   included, one line each, the smallest id first and so the best last:
//   id,generation,x0,x1,x2,x3,result,parent_a,parent_b,cut,gene_changes,seed
//   and the parameters, a field left empty where there is nothing to say.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "aufzeichnung/Stammbaum.hpp"
#include "aufzeichnung/Zieldatei.hpp"
#include "evolution/Parameter.hpp"
#include "evolution/Suche.hpp"

std::string Population_kopf();
std::string Ahnen_kopf();
// The line of one ancestor.
void Ahnen_zeile(std::string& text, const Vorfahr& v, std::uint16_t saat, const Parameter& parameter);

// The population, written generation by generation while the run goes on
// and completed when it ends. vor_dem_schreiben runs before anything is
// written, as for Verlaufsdatei.
class Populationsdatei final : public Beobachter {
 public:
  Populationsdatei(Zieldatei& datei, const Stammbaum& stammbaum, const Parameter& parameter,
                   std::function<void()> vor_dem_schreiben);

  void gesaet(std::uint16_t saat) override;
  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override;
  void beendet(int generationen) override;

 private:
  void schreiben();

  Zieldatei& datei_;
  const Stammbaum& stammbaum_;
  Parameter parameter_;
  std::function<void()> vor_dem_schreiben_;
  std::string zeilen_;
  // ",seed,parameters\n": the same at the end of every line.
  std::string ende_;
};

// The lineage of the individual in row 0 once the run has ended.
class Ahnendatei final : public Beobachter {
 public:
  Ahnendatei(Zieldatei& datei, const Stammbaum& stammbaum, const Parameter& parameter,
             std::function<void()> vor_dem_schreiben);

  void gesaet(std::uint16_t saat) override { saat_ = saat; }
  void generation(int /*n*/, const Variablenfeld& /*Variablen*/, const Ergebnisfeld& /*Ergebnisse*/) override {}
  void beendet(int generationen) override;

 private:
  Zieldatei& datei_;
  const Stammbaum& stammbaum_;
  Parameter parameter_;
  std::function<void()> vor_dem_schreiben_;
  std::uint16_t saat_ = 0;
};

// Several watchers as one, told in the order they were added.
class Beobachterkette final : public Beobachter {
 public:
  void hinzufuegen(Beobachter& beobachter) { glieder_.push_back(&beobachter); }
  // Nothing where nobody watches, the one watcher where there is one.
  Beobachter* als_beobachter();

  void gesaet(std::uint16_t saat) override;
  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override;
  void beendet(int generationen) override;

 private:
  std::vector<Beobachter*> glieder_;
};
