#pragma once

#include <cstddef>
#include <string>

// The status labels as the screen shows them: each phase's text followed by
// so many blanks that it covers every longer text before it.
namespace statuslabel {
inline std::string Label(const char* text, std::size_t leerzeichen) { return text + std::string(leerzeichen, ' '); }
inline const std::string Anfangspopulation = Label("Anfangspopulation erstellen", 12);
inline const std::string Fitness = Label("Fitness berechnen", 18);
inline const std::string Sortieren = Label("Sortieren", 25);
inline const std::string Kreuzen = Label("Kreuzen", 25);
inline const std::string Mutation = Label("Mutation", 24);
inline const std::string Ausgabe = Label("Ausgabe", 23);
}  // namespace statuslabel
