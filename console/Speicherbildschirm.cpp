/*
 * Keeps the screen as one blank-filled string per row with a 1-based cursor; bewegen places the
 * cursor, schreiben overwrites cells from there rightward, and the key methods count calls and
 * hand out typed-ahead characters.
 */
#include "console/Speicherbildschirm.hpp"

Speicherbildschirm::Speicherbildschirm(int spalten, int zeilen, bool texte_merken)
    : spalten_(spalten),
      zeilen_(zeilen),
      zellen_(static_cast<std::size_t>(zeilen), std::string(static_cast<std::size_t>(spalten), ' ')),
      texte_merken_(texte_merken) {}

void Speicherbildschirm::loeschen() {
  for (std::string& zeile : zellen_) {
    zeile.assign(zeile.size(), ' ');
  }
  spalte_ = 1;
  zeile_ = 1;
}

// A position off the screen is ignored, so the cursor stays where it was.
void Speicherbildschirm::bewegen(int spalte, int zeile) {
  if (spalte < 1 || spalte > spalten_ || zeile < 1 || zeile > zeilen_) {
    return;
  }
  spalte_ = spalte;
  zeile_ = zeile;
}

void Speicherbildschirm::schreiben(std::string_view text) {
  if (texte_merken_) {
    texte_.emplace_back(text);
  }
  std::string& zeile = zellen_.at(static_cast<std::size_t>(zeile_ - 1));
  for (const char zeichen : text) {
    // The layout never reaches the right edge; a text that would is clipped there.
    if (spalte_ <= spalten_) {
      zeile[static_cast<std::size_t>(spalte_ - 1)] = zeichen;
    }
    ++spalte_;
  }
  // A text running past the edge leaves the cursor on the last column: 10 characters from column
  // 75 of 80 fill columns 75 to 80, then 85 becomes 80.
  spalte_ = spalte_ > spalten_ ? spalten_ : spalte_;
}

void Speicherbildschirm::taste_abwarten() { ++tasten_; }

Tastendruck Speicherbildschirm::taste_lesen() {
  ++gelesen_;
  if (getippt_.empty()) {
    // With nothing typed ahead, the default Tastendruck, whose art is Ende.
    return {};
  }
  const char zeichen = getippt_.front();
  getippt_.pop_front();
  return {.art = Tastendruck::Art::Zeichen, .zeichen = zeichen};
}

const std::string& Speicherbildschirm::zeile(int nummer) const {
  return zellen_.at(static_cast<std::size_t>(nummer - 1));
}
