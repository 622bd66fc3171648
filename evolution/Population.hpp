#pragma once

// The population store: the rows of genes, their results and the bounds of
// every gene. The run driver sizes the rows and results once for the run and
// lends them to one phase after another.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

inline constexpr int Gene = 4;

using Gen = std::int16_t;
using Individuum = std::array<Gen, Gene>;
using Grenzpaar = std::array<Gen, 2>;  // [lower, upper); the upper bound is never drawn

// For each set of genes (bit k for gene k), the bits of an individual that
// hold them, as one 64-bit word. Made from an individual, so the word has the
// genes wherever the machine's byte order puts them.
inline constexpr std::array<std::uint64_t, 1U << Gene> Genmasken = [] {
  std::array<std::uint64_t, 1U << Gene> masken{};
  for (std::size_t maske = 0; maske < masken.size(); ++maske) {
    Individuum gene{};
    for (std::size_t k = 0; k < Gene; ++k) {
      gene[k] = (maske >> k & 1U) != 0 ? Gen{-1} : Gen{0};
    }
    masken[maske] = std::bit_cast<std::uint64_t>(gene);
  }
  return masken;
}();

// The rows of the store, one value per row, used like a vector of them. The
// rows stand in a window of a longer buffer: the slack (Spielraum) around
// them lets the ranking take the rows that keep their order where they stand
// and move the window instead, so that a large population's kept rows need
// not all shift when a few rows enter near the top.
template <typename T>
class Zeilenfeld {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  Zeilenfeld() = default;
  explicit Zeilenfeld(std::size_t anzahl, const T& wert = T{}, std::size_t spielraum = 0)
      : puffer_(anzahl + spielraum, wert), zeilen_(puffer_.data()), anzahl_(anzahl) {}
  Zeilenfeld(std::initializer_list<T> werte) : puffer_(werte), zeilen_(puffer_.data()), anzahl_(werte.size()) {}
  // A copy has its window where the original has it, in a buffer of its own.
  Zeilenfeld(const Zeilenfeld& anderes)
      : puffer_(anderes.puffer_), zeilen_(puffer_.data() + anderes.fensteranfang()), anzahl_(anderes.anzahl_) {}
  Zeilenfeld(Zeilenfeld&& anderes) noexcept
      : puffer_(std::move(anderes.puffer_)),
        zeilen_(std::exchange(anderes.zeilen_, nullptr)),
        anzahl_(std::exchange(anderes.anzahl_, 0)) {}
  Zeilenfeld& operator=(const Zeilenfeld& anderes) {
    if (this != &anderes) {
      puffer_ = anderes.puffer_;
      zeilen_ = puffer_.data() + anderes.fensteranfang();
      anzahl_ = anderes.anzahl_;
    }
    return *this;
  }
  Zeilenfeld& operator=(Zeilenfeld&& anderes) noexcept {
    if (this != &anderes) {
      puffer_ = std::move(anderes.puffer_);
      zeilen_ = std::exchange(anderes.zeilen_, nullptr);
      anzahl_ = std::exchange(anderes.anzahl_, 0);
    }
    return *this;
  }
  ~Zeilenfeld() = default;

  [[nodiscard]] std::size_t size() const { return anzahl_; }
  [[nodiscard]] bool empty() const { return anzahl_ == 0; }
  T* data() { return zeilen_; }
  [[nodiscard]] const T* data() const { return zeilen_; }
  T& operator[](std::size_t zeile) { return data()[zeile]; }
  const T& operator[](std::size_t zeile) const { return data()[zeile]; }
  T& front() { return data()[0]; }
  T& back() { return data()[anzahl_ - 1]; }
  [[nodiscard]] const T& front() const { return data()[0]; }
  [[nodiscard]] const T& back() const { return data()[anzahl_ - 1]; }
  T* begin() { return data(); }
  T* end() { return data() + anzahl_; }
  [[nodiscard]] const T* begin() const { return data(); }
  [[nodiscard]] const T* end() const { return data() + anzahl_; }

  // How far the window may lie from the buffer's start, and where it lies.
  [[nodiscard]] std::size_t spielraum() const { return puffer_.size() - anzahl_; }
  [[nodiscard]] std::size_t fensteranfang() const { return static_cast<std::size_t>(zeilen_ - puffer_.data()); }
  // The buffer's row at each place from its start, for the ranking, which
  // moves rows from one window to the next.
  T* puffer() { return puffer_.data(); }
  // Only the ranking moves the window, once it has moved the rows into the
  // new one.
  void fenster_setzen(std::size_t anfang) { zeilen_ = puffer_.data() + anfang; }

  friend bool operator==(const Zeilenfeld& a, const Zeilenfeld& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<T> puffer_;
  // The window's first row, held as a pointer rather than a place, so that
  // no store to the rows can seem to change it.
  T* zeilen_ = nullptr;
  std::size_t anzahl_ = 0;
};

using Variablenfeld = Zeilenfeld<Individuum>;
using Grenzenfeld = std::array<Grenzpaar, Gene>;
// Ergebnisse[r] belongs to row r of Variablen. A row whose genes change gets
// Unbewertet as its result, which no evaluation gives (every result is
// finite), unless its new result is known at once, so Fitness knows which
// rows to compute again.
using Ergebnisfeld = Zeilenfeld<float>;

inline constexpr float Unbewertet = std::numeric_limits<float>::quiet_NaN();

// x0 and x3 start at 1 so that the evaluation never divides by zero.
inline constexpr Grenzenfeld Grenzwerte{{
    {1, 500},
    {-300, 300},
    {-500, 10},
    {1, 30000},
}};
