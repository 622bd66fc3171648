#pragma once

#include <string_view>

// The status labels exactly as the screen shows them, padding included; the
// one place the tests spell them out.
namespace statuslabel {
inline constexpr std::string_view Anfangspopulation = "Anfangspopulation erstellen            ";
inline constexpr std::string_view Fitness = "Fitness berechnen                  ";
inline constexpr std::string_view Sortieren = "Sortieren                         ";
inline constexpr std::string_view Kreuzen = "Kreuzen                         ";
inline constexpr std::string_view Mutation = "Mutation                        ";
inline constexpr std::string_view Ausgabe = "Ausgabe                       ";
}  // namespace statuslabel
