/*
 * Writes the console output as plain lines into an Ausgabekanal, sending each line at once only
 * where a keyboard is given, and sending what is pending before every wait or pause.
 */
#include "console/Mitschrift.hpp"

#include <utility>

void Mitschrift::schreiben(std::string_view text) {
  const std::size_t ende = text.find_last_not_of(' ');
  aus_.anhaengen(text.substr(0, ende == std::string_view::npos ? 0 : ende + 1));
  aus_.anhaengen('\n');
  if (tasten_ != nullptr) {
    aus_.senden();
  }
}

void Mitschrift::taste_abwarten() {
  aus_.senden();
  if (tasten_ != nullptr) {
    tasten_->abwarten();
  }
}

void Mitschrift::pausieren(int millisekunden) {
  aus_.senden();
  Konsole::pausieren(millisekunden);
}

Tastendruck Mitschrift::taste_lesen() {
  aus_.senden();
  return tasten_ != nullptr ? tasten_->lesen() : Tastendruck{};
}

void Mitschrift::bild_zeigen() {
  if (quelle() == nullptr) {
    return;
  }
  Bild bild = quelle()->bild(groesse());
  for (std::size_t n = 0; n < bild.zeilen.size(); ++n) {
    const std::string& zeile = bild.zeilen[n];
    // Only rows that differ from the last picture and are not all blanks give a line; zeilen_ then
    // keeps this picture for the next comparison.
    const bool neu = n >= zeilen_.size() || zeilen_[n] != zeile;
    if (neu && zeile.find_first_not_of(' ') != std::string::npos) {
      schreiben(zeile);
    }
  }
  zeilen_ = std::move(bild.zeilen);
}
