/*
 * Collects text in a fixed 16384-byte array and writes it out when full or on senden; text longer
 * than the array goes out directly after the held bytes, so output order is kept.
 */
#include "console/Ausgabekanal.hpp"

#include <algorithm>

#include "plattform/Systemaufrufe.hpp"

void Ausgabekanal::anhaengen(std::string_view text) {
  if (text.size() > puffer_.size() - belegt_) {
    senden();
  }
  if (text.size() > puffer_.size()) {
    schreiben_ganz(text);
    return;
  }
  std::copy(text.begin(), text.end(), puffer_.begin() + static_cast<std::ptrdiff_t>(belegt_));
  belegt_ += text.size();
}

void Ausgabekanal::anhaengen(char zeichen) { anhaengen(std::string_view(&zeichen, 1)); }

void Ausgabekanal::senden() {
  if (belegt_ == 0) {
    return;
  }
  const std::size_t laenge = belegt_;
  // Emptied before the write, so a write that throws does not send these bytes again.
  belegt_ = 0;
  schreiben_ganz({puffer_.data(), laenge});
}

void Ausgabekanal::schreiben_ganz(std::string_view text) {
  if (gescheitert_) {
    return;
  }
  // Marked first: whatever is unwound after the throw writes nothing more.
  gescheitert_ = true;
  Ganz_schreiben(fd_, text, name_);
  gescheitert_ = false;
}
