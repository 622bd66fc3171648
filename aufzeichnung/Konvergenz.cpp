/*
 * Notes, for each census thread, every change of a run's leading |result| and the run's distinct
 * individuals per generation, then merges any number of collectors into per-generation figures and
 * a CSV table. A collector is driven for each run by gesaet, then one generation call per
 * generation, then beendet. Konvergenz replays all noted changes in generation order through a
 * rank counter over the distinct magnitudes. That gives the runs at zero and the median for each
 * generation.
 */
#include "aufzeichnung/Konvergenz.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

#include "aufzeichnung/Csv.hpp"
#include "aufzeichnung/Verlauf.hpp"

namespace {

// Counts of values by rank, with sums of every prefix in logarithmic time:
// enough to keep the leading magnitudes of all runs in order while they
// change, and to find the k-th of them.
class Rangzaehler {
 public:
  explicit Rangzaehler(std::size_t groesse) : baum_(groesse + 1, 0) {}

  void aendern(std::size_t rang, long long um) {
    // i & (~i + 1) is the lowest set bit of i, so each step reaches the next node that covers
    // rank; rank r sits at index r + 1.
    for (std::size_t i = rang + 1; i < baum_.size(); i += i & (~i + 1)) {
      baum_[i] += um;
    }
  }

  // The rank of the k-th value (0 is the smallest).
  [[nodiscard]] std::size_t kter(long long k) const {
    std::size_t stelle = 0;
    // Takes each step whose skipped counts still sum to at most k, so stelle ends as the 0-based
    // rank of the k-th value: with counts 2, 0, 1 at ranks 0 to 2, k = 2 gives 2 and k = 1 gives
    // 0.
    for (std::size_t schritt = std::bit_floor(baum_.size() - 1); schritt > 0; schritt /= 2) {
      if (stelle + schritt < baum_.size() && baum_[stelle + schritt] <= k) {
        stelle += schritt;
        k -= baum_[stelle];
      }
    }
    return stelle;
  }

 private:
  std::vector<long long> baum_;
};

double Betrag_aus_bits(std::uint32_t bits) { return static_cast<double>(std::bit_cast<float>(bits)); }

}  // namespace

Konvergenzsammler::Konvergenzsammler(const Parameter& parameter)
    : verschiedene_(static_cast<std::size_t>(parameter.generationen) + 1, 0),
      lauf_{.wechsel = {}, .verschiedene = std::vector<std::uint32_t>(verschiedene_.size(), 0)} {}

void Konvergenzsammler::gesaet(std::uint16_t /*saat*/) { lauf_.wechsel.clear(); }

void Konvergenzsammler::generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) {
  // fabs clears the sign bit, so -0 gives bits 0 and no magnitude can equal Keiner_betrag; each
  // run's first generation therefore always notes a change.
  const auto betrag = std::bit_cast<std::uint32_t>(std::fabs(Ergebnisse[0]));
  const std::uint32_t letzter = lauf_.wechsel.empty() ? Keiner_betrag : lauf_.wechsel.back().neu;
  if (betrag != letzter) {
    const Wechsel w{.generation = static_cast<std::uint32_t>(n), .alt = letzter, .neu = betrag};
    lauf_.wechsel.push_back(w);
    wechsel_.push_back(w);
  }
  const auto verschiedene = static_cast<std::uint32_t>(Verschiedene(Variablen, Ergebnisse, platz_));
  lauf_.verschiedene[static_cast<std::size_t>(n)] = verschiedene;
  verschiedene_[static_cast<std::size_t>(n)] += verschiedene;
}

void Konvergenzsammler::uebernehmen(const Laufkonvergenz& lauf) {
  wechsel_.insert(wechsel_.end(), lauf.wechsel.begin(), lauf.wechsel.end());
  for (std::size_t g = 0; g < verschiedene_.size(); ++g) {
    verschiedene_[g] += lauf.verschiedene[g];
  }
}

void Konvergenzsammler::beendet(int generationen) {
  // With parameter.generationen 8 and a stop after generation 5, entries 6 to 8 take generation
  // 5's count. Changes need no filling, because the leading magnitude stays as last noted.
  const std::uint32_t letzte = lauf_.verschiedene[static_cast<std::size_t>(generationen)];
  for (std::size_t g = static_cast<std::size_t>(generationen) + 1; g < verschiedene_.size(); ++g) {
    lauf_.verschiedene[g] = letzte;
    verschiedene_[g] += letzte;
  }
}

std::vector<Generationszahlen> Konvergenz(std::span<const Konvergenzsammler* const> sammler, long long laeufe) {
  if (sammler.empty() || laeufe == 0) {
    return {};
  }
  std::vector<Wechsel> alle;
  std::vector<std::uint32_t> werte;
  for (const Konvergenzsammler* s : sammler) {
    alle.insert(alle.end(), s->wechsel().begin(), s->wechsel().end());
  }
  werte.reserve(alle.size());
  for (const Wechsel& w : alle) {
    werte.push_back(w.neu);
  }
  // The magnitudes' bits are ordered as the magnitudes are.
  std::sort(werte.begin(), werte.end());
  werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
  // Generation order puts each run's removal of alt after the earlier change that added it to the
  // counter.
  std::stable_sort(alle.begin(), alle.end(),
                   [](const Wechsel& a, const Wechsel& b) { return a.generation < b.generation; });
  const auto rang = [&werte](std::uint32_t bits) {
    return static_cast<std::size_t>(std::lower_bound(werte.begin(), werte.end(), bits) - werte.begin());
  };

  const std::size_t generationen = sammler.front()->verschiedene().size();
  std::vector<Generationszahlen> zahlen(generationen);
  Rangzaehler zaehler(werte.size());
  long long bei_null = 0;
  std::size_t naechster = 0;
  for (std::size_t g = 0; g < generationen; ++g) {
    for (; naechster < alle.size() && alle[naechster].generation == g; ++naechster) {
      const Wechsel& w = alle[naechster];
      if (w.alt != Keiner_betrag) {
        zaehler.aendern(rang(w.alt), -1);
        // bei_null counts the runs whose current magnitude has bits 0, that is exactly 0.
        bei_null -= w.alt == 0 ? 1 : 0;
      }
      zaehler.aendern(rang(w.neu), 1);
      bei_null += w.neu == 0 ? 1 : 0;
    }
    // The counter holds one magnitude per run. Odd laeufe take 0-based rank laeufe/2; even laeufe
    // average ranks laeufe/2 - 1 and laeufe/2, so 4 runs average the 2nd and 3rd smallest.
    const double oben = Betrag_aus_bits(werte[zaehler.kter(laeufe / 2)]);
    const double median = laeufe % 2 == 1 ? oben : (Betrag_aus_bits(werte[zaehler.kter(laeufe / 2 - 1)]) + oben) / 2.0;
    std::uint64_t summe = 0;
    for (const Konvergenzsammler* s : sammler) {
      summe += s->verschiedene()[g];
    }
    zahlen[g] = {.laeufe_bei_null = bei_null,
                 .median_betrag = median,
                 .mittel_verschiedene = static_cast<double>(summe) / static_cast<double>(laeufe)};
  }
  return zahlen;
}

std::string Konvergenz_csv(std::span<const Generationszahlen> zahlen, long long laeufe, const Parameter& parameter) {
  std::string parameterspalten;
  Csv_parameter(parameterspalten, parameter);
  std::string text = "generation,runs_at_zero,median_abs,mean_distinct,runs," + Parameterspalten() + "\n";
  for (std::size_t g = 0; g < zahlen.size(); ++g) {
    Csv_zeile(text, static_cast<long long>(g), zahlen[g].laeufe_bei_null, zahlen[g].median_betrag,
              zahlen[g].mittel_verschiedene, laeufe, std::string_view(parameterspalten));
  }
  return text;
}
