#include "evolution/Zensus.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

#include "evolution/Anzeige.hpp"
#include "evolution/Lauf.hpp"

namespace {

// Keeps the leading row's smallest |result| of a run and the first generation
// with it, and passes every ranking on to whoever else watches.
class Bestwert final : public Beobachter {
 public:
  explicit Bestwert(Beobachter* weiter) : weiter_(weiter) {}

  void gesaet(std::uint16_t saat) override {
    if (weiter_ != nullptr) {
      weiter_->gesaet(saat);
    }
  }

  void generation(int n, const Variablenfeld& Variablen, const Ergebnisfeld& Ergebnisse) override {
    const float betrag = std::fabs(Ergebnisse[0]);
    if (n == 0 || betrag < bester_betrag_) {
      bester_betrag_ = betrag;
      beste_generation_ = n;
    }
    if (weiter_ != nullptr) {
      weiter_->generation(n, Variablen, Ergebnisse);
    }
  }

  void beendet(int generationen) override {
    if (weiter_ != nullptr) {
      weiter_->beendet(generationen);
    }
  }

  [[nodiscard]] float bester_betrag() const { return bester_betrag_; }
  [[nodiscard]] int beste_generation() const { return beste_generation_; }

 private:
  Beobachter* weiter_;
  float bester_betrag_ = 0.0F;
  int beste_generation_ = 0;
};

// One run after another on the same store: the store is sized once.
struct Arbeitsplatz {
  Arbeitsplatz(const Parameter& parameter, std::stop_token halt, Rangweg weg)
      : lauf(Lauf_anlegen(parameter, anzeige, std::move(halt), weg)),
        Variablen(Variablen_anlegen(parameter)),
        Ergebnisse(Ergebnisse_anlegen(parameter)) {}

  // False when the run was stopped before its end.
  bool laufen(std::uint16_t saat, Beobachter* beobachter, Endstand& ende) {
    Bestwert bestwert(beobachter);
    Zufall_setzen(lauf.zufall, saat);
    bestwert.gesaet(saat);
    const std::optional<int> generationen = Suche(Variablen, Grenzwerte, Ergebnisse, lauf, &bestwert);
    if (!generationen) {
      return false;
    }
    ende = {.gene = Variablen[0],
            .ergebnis = Ergebnisse[0],
            .bester_betrag = bestwert.bester_betrag(),
            .beste_generation = bestwert.beste_generation(),
            .generationen = *generationen};
    return true;
  }

  Keine_anzeige anzeige;
  Lauf lauf;
  Variablenfeld Variablen;
  Ergebnisfeld Ergebnisse;
};

// Seeds are handed out in blocks: small enough to keep every thread busy to
// the end, large enough that the counters are rarely touched.
int Blockgroesse(int anzahl, int threads) { return std::clamp(anzahl / (threads * 16), 1, 64); }

}  // namespace

std::vector<std::uint16_t> Saatliste(Saatbereich saaten) {
  std::vector<std::uint16_t> liste(static_cast<std::size_t>(saaten.anzahl()));
  std::iota(liste.begin(), liste.end(), static_cast<std::uint16_t>(saaten.erste));
  return liste;
}

std::jthread Thread_starten(std::function<void()> arbeit) { return std::jthread(std::move(arbeit)); }

int Genutzte_threads(int threads, std::size_t laeufe) {
  return static_cast<int>(std::min(static_cast<std::size_t>(threads), laeufe));
}

Zensus::Zensus(const Parameter& parameter, std::span<const std::uint16_t> saaten, int threads,
               std::span<Endstand> endstaende, std::span<Beobachter* const> beobachter, Threadstart starten,
               Haltfrage vor_jedem_lauf, Laufende nach_jedem_lauf, Rangweg weg)
    : parameter_(parameter),
      weg_(weg),
      saaten_(saaten),
      vor_jedem_lauf_(std::move(vor_jedem_lauf)),
      nach_jedem_lauf_(std::move(nach_jedem_lauf)),
      endstaende_(endstaende),
      block_(Blockgroesse(static_cast<int>(saaten.size()), std::max(threads, 1))) {
  threads = Genutzte_threads(threads, saaten.size());
  threads_.reserve(static_cast<std::size_t>(threads));
  try {
    for (int t = 0; t < threads; ++t) {
      Beobachter* eigener = beobachter.empty() ? nullptr : beobachter[static_cast<std::size_t>(t)];
      aktiv_.fetch_add(1);
      try {
        threads_.push_back(starten([this, t, eigener] { arbeiten(t, eigener); }));
      } catch (...) {
        aktiv_.fetch_sub(1);
        throw;
      }
    }
  } catch (...) {
    halt_.request_stop();
    losgehen();
    threads_.clear();
    throw;
  }
  losgehen();
}

void Zensus::losgehen() {
  los_.store(true);
  los_.notify_all();
}

Zensus::~Zensus() {
  halt_.request_stop();
  threads_.clear();
}

void Zensus::arbeiten(int thread, Beobachter* beobachter) {
  // Only once every thread is started: threads that computed at once would
  // compete for the processors with the one that starts the rest, and with a
  // thousand of them the start alone would take seconds.
  los_.wait(false);
  Arbeitsplatz platz(parameter_, halt_.get_token(), weg_);
  const auto anzahl = static_cast<int>(saaten_.size());
  bool weiter = true;
  while (weiter) {
    const int anfang = naechste_.fetch_add(block_, std::memory_order_relaxed);
    if (anfang >= anzahl) {
      break;
    }
    const int ende = std::min(anfang + block_, anzahl);
    int gelaufen = 0;
    for (int i = anfang; i < ende && weiter; ++i) {
      if (vor_jedem_lauf_ && vor_jedem_lauf_()) {
        anhalten();
      }
      const auto index = static_cast<std::size_t>(i);
      weiter = platz.laufen(saaten_[index], beobachter, endstaende_[index]);
      gelaufen += weiter ? 1 : 0;
      if (weiter && nach_jedem_lauf_ && !nach_jedem_lauf_(index, thread)) {
        anhalten();
      }
    }
    if (fertig_.fetch_add(gelaufen, std::memory_order_acq_rel) + gelaufen == anzahl) {
      melden();
    }
  }
  if (aktiv_.fetch_sub(1) == 1) {
    melden();
  }
}

void Zensus::melden() {
  // Under the lock, so that a waiter between its look and its sleep cannot
  // miss it.
  { const std::lock_guard<std::mutex> sperre(mutex_); }
  gemeldet_.notify_all();
}

bool Zensus::warten(std::chrono::milliseconds hoechstens) {
  std::unique_lock<std::mutex> sperre(mutex_);
  const auto anzahl = static_cast<int>(saaten_.size());
  gemeldet_.wait_for(sperre, hoechstens, [&] { return fertig_.load() == anzahl || aktiv_.load() == 0; });
  return fertig_.load() == anzahl;
}

int Zensus::fertig() const { return fertig_.load(std::memory_order_acquire); }

bool Zensus::laeuft() const { return aktiv_.load() > 0; }

void Zensus::anhalten() { halt_.request_stop(); }
