/*
 * Measures and cuts multibyte text by terminal columns: Zeichenweise decodes one character at a
 * time in the current locale and hands its byte length and width to a callback; Spaltenbreite sums
 * the widths, and Auf_spalten stops before the first character that would overflow.
 */
#include "console/Bild.hpp"

#include <cwchar>

namespace {

// Walks the text character by character: zeichen(bytes, columns) for each,
// until it answers false. Returns where it stopped.
template <typename Schritt>
std::size_t Zeichenweise(std::string_view text, Schritt schritt) {
  std::mbstate_t zustand{};
  std::size_t stelle = 0;
  while (stelle < text.size()) {
    wchar_t zeichen = 0;
    const std::size_t laenge = std::mbrtowc(&zeichen, text.data() + stelle, text.size() - stelle, &zustand);
    std::size_t bytes = 1;
    std::size_t spalten = 1;
    // An invalid or truncated sequence counts as one byte of one column and resets the shift
    // state, so decoding resumes at the next byte.
    if (laenge == static_cast<std::size_t>(-1) || laenge == static_cast<std::size_t>(-2)) {
      zustand = {};
    } else {
      bytes = laenge == 0 ? 1 : laenge;
      const int breite = ::wcwidth(zeichen);
      // Non-printable characters, with negative wcwidth, count as one column; zero-width ones add
      // nothing.
      spalten = breite < 0 ? 1 : static_cast<std::size_t>(breite);
    }
    if (!schritt(bytes, spalten)) {
      break;
    }
    stelle += bytes;
  }
  return stelle;
}

}  // namespace

std::size_t Spaltenbreite(std::string_view text) {
  std::size_t summe = 0;
  Zeichenweise(text, [&summe](std::size_t /*bytes*/, std::size_t spalten) {
    summe += spalten;
    return true;
  });
  return summe;
}

std::string_view Auf_spalten(std::string_view text, std::size_t spalten) {
  std::size_t belegt = 0;
  const std::size_t ende = Zeichenweise(text, [&belegt, spalten](std::size_t /*bytes*/, std::size_t breite) {
    if (belegt + breite > spalten) {
      return false;
    }
    belegt += breite;
    return true;
  });
  return text.substr(0, ende);
}
