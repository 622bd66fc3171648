#pragma once

// The four console operations the screen is drawn with, and the seam behind
// them: a run is handed the Konsole it shows itself on, so it can draw on a
// real terminal, into a plain transcript or onto an in-memory screen. A
// layout that follows the window's size is drawn whole instead, from its
// source (see Bild.hpp).

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "console/Bild.hpp"
#include "console/Tastatur.hpp"

class Konsole {
 public:
  Konsole() = default;
  Konsole(const Konsole&) = delete;
  Konsole& operator=(const Konsole&) = delete;
  Konsole(Konsole&&) = delete;
  Konsole& operator=(Konsole&&) = delete;
  virtual ~Konsole() = default;

  // Blanks the whole screen; the cursor goes to column 1, row 1.
  virtual void loeschen() = 0;
  // 1-based, column first; a position off the screen leaves the cursor alone.
  virtual void bewegen(int spalte, int zeile) = 0;
  // The text has reached the screen when this returns.
  virtual void schreiben(std::string_view text) = 0;
  // Takes one whole key press, the earliest one typed, without echo.
  virtual void taste_abwarten() = 0;
  // Lets the given time pass with the screen as it is, so that a person can
  // watch the run; keys typed meanwhile stay queued for the closing wait.
  virtual void pausieren(int millisekunden);
  // Takes one whole key press, as the closing wait does, and tells which it
  // was. A console that cannot tell keys apart answers the end of input.
  virtual Tastendruck taste_lesen();

  // The window a layout that follows its size is drawn for.
  [[nodiscard]] virtual Fenstergroesse groesse() const;
  // The source of such a layout, which bild_zeigen shows and a console whose
  // window can change draws anew from; nullptr once there is none.
  void bildquelle_setzen(const Bildquelle* quelle) { quelle_ = quelle; }
  // Shows the source's screen for the window as it is now, row by row
  // through the operations above; a console that keeps what it shows sends
  // only the rows that changed.
  virtual void bild_zeigen();

 protected:
  [[nodiscard]] const Bildquelle* quelle() const { return quelle_; }

 private:
  const Bildquelle* quelle_ = nullptr;
};

// One argument of a format: %i takes an integer, %f a real.
struct Feld {
  long long ganz = 0;
  double reell = 0.0;
};

// The longest text of the layout has 47 characters.
inline constexpr std::size_t Textlaenge = 96;

// %i as a signed decimal, %f as a fixed-point real with six decimals, rounded
// to nearest (ties to even) from the exact binary value; never an exponent and
// never a locale's separators.
std::string_view Formatieren(std::string_view format, std::span<const Feld> felder,
                             std::array<char, Textlaenge>& puffer);

void Schreiben_formatiert(Konsole& konsole, std::string_view format, std::span<const Feld> felder);

// A format string whose placeholders are checked against the arguments' types
// when the program is compiled.
template <typename... Werte>
class Format {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor,hicpp-explicit-conversions): stands in for a literal
  consteval Format(const char* text) : text_(text) {
    constexpr std::array<char, sizeof...(Werte)> erwartet{Platzhalter<Werte>()...};
    std::size_t gefunden = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] != '%') {
        continue;
      }
      ++i;
      if (i == text_.size() || gefunden == erwartet.size() || text_[i] != erwartet.at(gefunden)) {
        Formatfehler();
      }
      ++gefunden;
    }
    if (gefunden != erwartet.size()) {
      Formatfehler();
    }
  }

  [[nodiscard]] constexpr std::string_view text() const { return text_; }

 private:
  template <typename Wert>
  static consteval char Platzhalter() {
    if constexpr (std::integral<Wert>) {
      return 'i';
    } else {
      static_assert(std::floating_point<Wert>, "%i takes integers, %f reals");
      return 'f';
    }
  }
  // Not constexpr: reaching it stops the compilation at the faulty format.
  static void Formatfehler() {}

  std::string_view text_;
};

template <typename Wert>
constexpr Feld Zu_feld(Wert wert) {
  if constexpr (std::integral<Wert>) {
    return Feld{.ganz = wert};
  }
  return Feld{.reell = static_cast<double>(wert)};
}

template <typename... Werte>
void Schreiben(Konsole& konsole, Format<std::type_identity_t<Werte>...> format, Werte... werte) {
  const std::array<Feld, sizeof...(Werte)> felder{Zu_feld(werte)...};
  Schreiben_formatiert(konsole, format.text(), felder);
}
