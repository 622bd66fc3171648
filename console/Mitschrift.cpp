#include "console/Mitschrift.hpp"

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
