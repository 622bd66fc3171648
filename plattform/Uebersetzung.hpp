#pragma once

// The program's texts in the user's language, through gettext: English as
// the code writes them, and translated where the locale asks for a language
// that the program's catalogue (po/) has. Only the language (LC_MESSAGES)
// and the character set (LC_CTYPE) follow the locale; numbers are written
// alike in every locale.

#include <initializer_list>
#include <string>
#include <string_view>

// The catalogue's name, gensuche.mo under LANGUAGE/LC_MESSAGES/.
inline constexpr const char* Textdomaene = "gensuche";

// Takes the language and the character set from the environment and finds
// the catalogue. Called once, first thing in main.
void Uebersetzung_einrichten();

// Where the catalogue of the program at this path lies: in the build tree
// for the program built there, else where the installation puts it beside
// the program's directory (bin/../share/locale).
std::string Katalogverzeichnis(std::string_view programm);

// The text in the locale's language, or the text itself where the catalogue
// has no translation of it.
const char* Uebersetzt(const char* text);

// Marks a text for the catalogue where it is translated later, by
// Uebersetzt, once the locale is known.
constexpr const char* Uebersetzbar(const char* text) { return text; }

// The template with its placeholders replaced: %s by the next value, %N$s by
// the Nth (which lets a translation put the values in another order), %% by
// %. A placeholder without a value stays as it is.
std::string Einsetzen(std::string_view vorlage, std::initializer_list<std::string_view> werte);
