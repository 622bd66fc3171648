#include "console/Konsole.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <iterator>

namespace {

// The console is the process's one screen, so the operations reach it
// through one pointer, set once by main (or by a test).
Konsole* aktuelle = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

Konsole& Aktuelle() {
  assert(aktuelle != nullptr && "Konsole_verwenden first");
  return *aktuelle;
}

}  // namespace

void Konsole_verwenden(Konsole& konsole) { aktuelle = &konsole; }

void Bildschirm_loeschen() { Aktuelle().loeschen(); }

void Cursor_setzen(int spalte, int zeile) { Aktuelle().bewegen(spalte, zeile); }

void Taste_abwarten() { Aktuelle().taste_abwarten(); }

std::string_view Formatieren(std::string_view format, std::span<const Feld> felder,
                             std::array<char, Textlaenge>& puffer) {
  char* ziel = puffer.data();
  char* const ende = puffer.data() + puffer.size();
  // What does not fit is cut off; the texts of the layout all fit.
  const auto kopieren = [&ziel, ende](std::string_view text) {
    ziel = std::copy_n(text.begin(), std::min<std::ptrdiff_t>(std::ssize(text), ende - ziel), ziel);
  };
  for (const Feld& feld : felder) {
    const std::size_t platzhalter = format.find('%');
    if (platzhalter == std::string_view::npos || platzhalter + 1 == format.size()) {
      break;
    }
    kopieren(format.substr(0, platzhalter));
    const std::to_chars_result ergebnis = format[platzhalter + 1] == 'f'
                                              ? std::to_chars(ziel, ende, feld.reell, std::chars_format::fixed, 6)
                                              : std::to_chars(ziel, ende, feld.ganz);
    if (ergebnis.ec != std::errc{}) {
      return {puffer.data(), static_cast<std::size_t>(ziel - puffer.data())};
    }
    ziel = ergebnis.ptr;
    format.remove_prefix(platzhalter + 2);
  }
  kopieren(format);
  return {puffer.data(), static_cast<std::size_t>(ziel - puffer.data())};
}

void Schreiben_formatiert(std::string_view format, std::span<const Feld> felder) {
  std::array<char, Textlaenge> puffer{};
  Aktuelle().schreiben(Formatieren(format, felder, puffer));
}
