#pragma once

// A screen held in memory: what a terminal of the same size would show after
// the same operations, readable row by row. Tests and benchmarks draw on it.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/Konsole.hpp"

class Speicherbildschirm final : public Konsole {
 public:
  // texte_merken: keep every text for texte(); a screen that lives as long
  // as a run without reading them back does without.
  explicit Speicherbildschirm(int spalten = 80, int zeilen = 25, bool texte_merken = true);

  void loeschen() override;
  void bewegen(int spalte, int zeile) override;
  void schreiben(std::string_view text) override;
  void taste_abwarten() override;
  // The next key of those given by tippen, each a character; the end of
  // input once they are all taken.
  Tastendruck taste_lesen() override;
  [[nodiscard]] Fenstergroesse groesse() const override { return {spalten_, zeilen_}; }

  // Keys for taste_lesen, as if typed ahead.
  void tippen(std::string_view tasten) { getippt_.insert(getippt_.end(), tasten.begin(), tasten.end()); }

  // Row 1 is the top row; the whole row, blanks included.
  [[nodiscard]] const std::string& zeile(int nummer) const;
  [[nodiscard]] int spalten() const { return spalten_; }
  [[nodiscard]] int zeilen() const { return zeilen_; }
  [[nodiscard]] int cursor_spalte() const { return spalte_; }
  [[nodiscard]] int cursor_zeile() const { return zeile_; }
  // Every text written, in order, as the operations handed it over.
  [[nodiscard]] const std::vector<std::string>& texte() const { return texte_; }
  [[nodiscard]] int tasten_abgewartet() const { return tasten_; }
  [[nodiscard]] int tasten_gelesen() const { return gelesen_; }

 private:
  int spalten_;
  int zeilen_;
  std::vector<std::string> zellen_;
  std::vector<std::string> texte_;
  bool texte_merken_;
  int spalte_ = 1;
  int zeile_ = 1;
  int tasten_ = 0;
  std::deque<char> getippt_;
  int gelesen_ = 0;
};
