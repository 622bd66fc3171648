#include "console/Mitschrift.hpp"

void Mitschrift::schreiben(std::string_view text) {
  const std::size_t ende = text.find_last_not_of(' ');
  aus_.anhaengen(text.substr(0, ende == std::string_view::npos ? 0 : ende + 1));
  aus_.anhaengen('\n');
  if (sofort_) {
    aus_.senden();
  }
}

void Mitschrift::taste_abwarten() {
  aus_.senden();
  tasten_.abwarten();
}
