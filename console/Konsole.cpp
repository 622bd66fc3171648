/*
 * Supplies a Konsole's default pause, key, size and picture behaviour, and the formatting behind
 * Schreiben: the fields fill a stack buffer of Textlaenge bytes through Formatieren, and the text
 * goes out in one schreiben call.
 */
#include "console/Konsole.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <ctime>
#include <iterator>
#include <string>

void Konsole::pausieren(int millisekunden) {
  // timespec needs the nanoseconds under one billion, so the value is split: 1500 ms gives 1 s and
  // 500000000 ns.
  timespec rest{.tv_sec = millisekunden / 1000, .tv_nsec = static_cast<long>(millisekunden % 1000) * 1000000L};
  // A signal that does not end the program only shortens the sleep; the rest
  // is slept after it.
  while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

Tastendruck Konsole::taste_lesen() { return {}; }

Fenstergroesse Konsole::groesse() const { return {.spalten = 80, .zeilen = 25}; }

void Konsole::bild_zeigen() {
  if (quelle_ == nullptr) {
    return;
  }
  const Fenstergroesse fenster = groesse();
  const Bild bild = quelle_->bild(fenster);
  for (std::size_t n = 0; n < bild.zeilen.size(); ++n) {
    bewegen(1, static_cast<int>(n) + 1);
    // Blanks to the edge wipe what a longer row left there before.
    std::string zeile = bild.zeilen[n];
    // Padding counts terminal columns, not bytes: a 30-column row in an 80-column window gets 50
    // blanks, and the min keeps a wider row from making the count negative.
    zeile.append(static_cast<std::size_t>(fenster.spalten) -
                     std::min(Spaltenbreite(zeile), static_cast<std::size_t>(fenster.spalten)),
                 ' ');
    schreiben(zeile);
  }
  bewegen(bild.cursor_spalte, bild.cursor_zeile);
}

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
    // The loop stops at a field with no placeholder left or at a lone '%' at the end, and the rest
    // of the format is then copied as it stands.
    if (platzhalter == std::string_view::npos || platzhalter + 1 == format.size()) {
      break;
    }
    kopieren(format.substr(0, platzhalter));
    const std::to_chars_result ergebnis = format[platzhalter + 1] == 'f'
                                              ? std::to_chars(ziel, ende, feld.reell, std::chars_format::fixed, 6)
                                              : std::to_chars(ziel, ende, feld.ganz);
    // to_chars fails only when the number does not fit; the text up to there is returned without
    // it.
    if (ergebnis.ec != std::errc{}) {
      return {puffer.data(), static_cast<std::size_t>(ziel - puffer.data())};
    }
    ziel = ergebnis.ptr;
    // Skips the '%' and its letter; any letter but 'f' took the integer.
    format.remove_prefix(platzhalter + 2);
  }
  kopieren(format);
  return {puffer.data(), static_cast<std::size_t>(ziel - puffer.data())};
}

void Schreiben_formatiert(Konsole& konsole, std::string_view format, std::span<const Feld> felder) {
  std::array<char, Textlaenge> puffer{};
  konsole.schreiben(Formatieren(format, felder, puffer));
}
