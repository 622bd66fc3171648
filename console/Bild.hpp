#pragma once

// A layout that follows the window's size (the population view) is drawn
// whole, as a picture of rows, for the size the window has now: its source
// draws it anew for every size, and the console shows what changed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Fenstergroesse {
  int spalten = 0;
  int zeilen = 0;

  friend bool operator==(const Fenstergroesse&, const Fenstergroesse&) = default;
};

// Whether a window of this size holds a layout that needs at least mindestens.
inline bool Passt(Fenstergroesse fenster, Fenstergroesse mindestens) {
  return fenster.spalten >= mindestens.spalten && fenster.zeilen >= mindestens.zeilen;
}

// The least window a screen's layout needs, and the notice shown in its
// place while the window is smaller.
struct Layoutgrenze {
  Fenstergroesse mindestens;
  std::string hinweis;
};

// A whole screen of such a layout: its rows from the top, each starting in
// column 1 and never as wide as the window, and where the cursor stays. The
// rows below it are the layout's no longer.
struct Bild {
  std::vector<std::string> zeilen;
  int cursor_spalte = 1;
  int cursor_zeile = 1;

  friend bool operator==(const Bild&, const Bild&) = default;
};

// Whoever draws such a layout.
class Bildquelle {
 public:
  Bildquelle() = default;
  Bildquelle(const Bildquelle&) = delete;
  Bildquelle& operator=(const Bildquelle&) = delete;
  Bildquelle(Bildquelle&&) = delete;
  Bildquelle& operator=(Bildquelle&&) = delete;
  virtual ~Bildquelle() = default;

  // The screen for a window of this size, one that holds the layout.
  [[nodiscard]] virtual Bild bild(Fenstergroesse fenster) const = 0;
};

// How many columns the text takes on a terminal, its characters read as the
// locale's character set has them; a byte that starts no character takes one.
std::size_t Spaltenbreite(std::string_view text);

// The longest start of the text that takes at most so many columns, cut
// between two characters.
std::string_view Auf_spalten(std::string_view text, std::size_t spalten);
