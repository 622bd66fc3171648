#pragma once

// Text from outside the program (arguments, file names, files, keys): its
// numbers read in one way, its UTF-8 characters told apart, and the form in
// which a message may show it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How many bytes the UTF-8 character that starts with this byte has; 1 for a
// byte that starts none (an ASCII character, a continuation byte, a byte that
// UTF-8 never uses).
std::size_t Utf8_laenge(unsigned char erstes);

// Whether the byte continues a UTF-8 character (10xxxxxx).
inline bool Utf8_folgebyte(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// The length of the whole UTF-8 character at text[stelle], or 0 where no
// well-formed character starts there.
std::size_t Utf8_zeichen(std::string_view text, std::size_t stelle);

// Whether a number may be written with zeros before its first digit (0007),
// as a person may type it, or only as a program writes it (7, and 0 for
// zero).
enum class Nullen { Erlaubt, Verboten };

// Decimal digits, a minus sign before them where von is negative, and
// nothing else: no plus sign, no blanks, no base prefix, never -0. Nothing
// when the text is no such number or the number lies outside von to bis.
std::optional<long long> Ganzzahl_lesen(std::string_view text, long long von, long long bis,
                                        Nullen nullen = Nullen::Verboten);

// A text from outside (an argument, a file name) as a message may show it:
// control characters (C0, DEL and the C1 controls U+0080 to U+009F) and
// bytes that are no UTF-8 written as escapes, so that the message stays one
// line and cannot steer the terminal.
std::string Sichtbar(std::string_view text);
