/*
 * Writes the run's population and lineage CSV files and joins several watchers into one.
 * Populationsdatei appends a line per row at each generation, reading the origin word from the
 * Stammbaum, which must already hold the ranking being reported. Ahnendatei reads the lineage of
 * row 0 only once the run ends. Both gather lines and hand them to the Zieldatei at Block bytes
 * and at the end, after vor_dem_schreiben.
 */
#include "aufzeichnung/Stammbaumdateien.hpp"

#include <string_view>
#include <utility>

#include "aufzeichnung/Csv.hpp"
#include "evolution/Fitness.hpp"

namespace {

// The rows go out in blocks of about this size, so that a long run needs no
// more memory for them than this.
constexpr std::size_t Block = 1 << 16;

}  // namespace

std::string Population_kopf() { return "generation,rank,x0,x1,x2,x3,result,origin,seed," + Parameterspalten() + "\n"; }

std::string Ahnen_kopf() {
  return "id,generation,x0,x1,x2,x3,result,parent_a,parent_b,cut,gene_changes,seed," + Parameterspalten() + "\n";
}

void Ahnen_zeile(std::string& text, const Vorfahr& v, std::uint16_t saat, const Parameter& parameter) {
  const auto id_text = [](const std::optional<std::uint64_t>& id) { return id ? std::to_string(*id) : std::string(); };
  Csv_zeile(text, std::to_string(v.id), v.generation, v.gene, Ergebnis(v.gene), id_text(v.a), id_text(v.b), v.schnitt,
            Wechsel_text(v.wechsel), int{saat}, parameter);
}

Populationsdatei::Populationsdatei(Zieldatei& datei, const Stammbaum& stammbaum, const Parameter& parameter,
                                   std::function<void()> vor_dem_schreiben)
    : datei_(datei),
      stammbaum_(stammbaum),
      parameter_(parameter),
      vor_dem_schreiben_(std::move(vor_dem_schreiben)),
      zeilen_(Population_kopf()) {
  // Fills ende_ for seed 0, so lines written before any gesaet still end with a seed and the
  // parameters.
  gesaet(0);
}

void Populationsdatei::gesaet(std::uint16_t saat) {
  ende_.clear();
  // The empty first field puts the separator first, so this text can follow the origin word
  // directly.
  Csv_zeile(ende_, std::string_view(), int{saat}, parameter_);
}

void Populationsdatei::generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) {
  for (std::size_t rang = 0; rang < Variablen.size(); ++rang) {
    Csv_zahl(zeilen_, static_cast<long long>(n));
    zeilen_ += ',';
    Csv_zahl(zeilen_, static_cast<long long>(rang));
    zeilen_ += ',';
    Csv_gene(zeilen_, Variablen[rang]);
    zeilen_ += ',';
    Csv_zahl(zeilen_, Ergebnisse[rang]);
    zeilen_ += ',';
    // Rows come in rank order, so the rank is also the row the tree is asked about.
    zeilen_ += Ursprungswort(stammbaum_.ursprung(rang));
    zeilen_ += ende_;
    // Checked after each line, so the buffer passes Block by at most one line.
    if (zeilen_.size() >= Block) {
      schreiben();
    }
  }
}

void Populationsdatei::beendet(int /*generationen*/) {
  schreiben();
  datei_.abschliessen();
}

void Populationsdatei::schreiben() {
  if (vor_dem_schreiben_) {
    vor_dem_schreiben_();
  }
  datei_.schreiben(zeilen_);
  zeilen_.clear();
}

Ahnendatei::Ahnendatei(Zieldatei& datei, const Stammbaum& stammbaum, const Parameter& parameter,
                       std::function<void()> vor_dem_schreiben)
    : datei_(datei), stammbaum_(stammbaum), parameter_(parameter), vor_dem_schreiben_(std::move(vor_dem_schreiben)) {}

void Ahnendatei::beendet(int /*generationen*/) {
  // A long run's lineage goes out in blocks, as it is read off the tree.
  std::string zeilen = Ahnen_kopf();
  const auto schreiben = [&] {
    if (vor_dem_schreiben_) {
      vor_dem_schreiben_();
    }
    datei_.schreiben(zeilen);
    zeilen.clear();
  };
  // Row 0 holds the best individual after the final ranking. The header goes first, and since
  // ancestors come smallest id first, the best individual comes last.
  stammbaum_.ahnen(0, [&](const Vorfahr& v) {
    Ahnen_zeile(zeilen, v, saat_, parameter_);
    if (zeilen.size() >= Block) {
      schreiben();
    }
  });
  schreiben();
  datei_.abschliessen();
}

Beobachter* Beobachterkette::als_beobachter() {
  // No member gives nothing and one member gives that member, so its events skip the loop; two or
  // more need the chain.
  if (glieder_.size() <= 1) {
    return glieder_.empty() ? nullptr : glieder_.front();
  }
  return this;
}

void Beobachterkette::gesaet(std::uint16_t saat) {
  for (Beobachter* b : glieder_) {
    b->gesaet(saat);
  }
}

void Beobachterkette::generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) {
  for (Beobachter* b : glieder_) {
    b->generation(n, Variablen, Ergebnisse);
  }
}

void Beobachterkette::beendet(int generationen) {
  for (Beobachter* b : glieder_) {
    b->beendet(generationen);
  }
}
