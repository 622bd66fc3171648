#include "console/Konsole.hpp"

#include <cassert>
#include <charconv>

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
  auto feld = felder.begin();
  for (std::size_t i = 0; i < format.size() && ziel != ende; ++i) {
    if (format[i] != '%' || i + 1 == format.size() || feld == felder.end()) {
      *ziel++ = format[i];
      continue;
    }
    ++i;
    const std::to_chars_result ergebnis = format[i] == 'f'
                                              ? std::to_chars(ziel, ende, feld->reell, std::chars_format::fixed, 6)
                                              : std::to_chars(ziel, ende, feld->ganz);
    // A field that does not fit ends the text where it stands.
    if (ergebnis.ec != std::errc{}) {
      break;
    }
    ziel = ergebnis.ptr;
    ++feld;
  }
  return {puffer.data(), static_cast<std::size_t>(ziel - puffer.data())};
}

void Schreiben_formatiert(std::string_view format, std::span<const Feld> felder) {
  std::array<char, Textlaenge> puffer{};
  Aktuelle().schreiben(Formatieren(format, felder, puffer));
}
