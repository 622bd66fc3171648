#pragma once

// The fields of a plain struct (an aggregate of numbers and arrays of
// numbers, such as Endstand), one after the other, without naming them: what
// is written of such a struct field by field needs no change when a field is
// added to it.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace felder {

// Stands for a value of any type, where only the type matters.
struct Beliebig {
  template <typename T>
  // NOLINTNEXTLINE(google-explicit-constructor): converts to any field's type by design
  operator T() const;
};

template <typename T, std::size_t... I>
constexpr bool Mit_so_vielen(std::index_sequence<I...> /*felder*/) {
  return requires { T{(static_cast<void>(I), Beliebig{})...}; };
}

}  // namespace felder

// How many fields the aggregate T has: the most values it can be
// initialised with.
template <typename T, std::size_t N = 0>
constexpr std::size_t Felderzahl() {
  if constexpr (felder::Mit_so_vielen<T>(std::make_index_sequence<N + 1>{})) {
    return Felderzahl<T, N + 1>();
  } else {
    return N;
  }
}

// Calls tun with every field of wert, in the order of their declaration.
template <typename T, typename Tun>
void Jedes_feld(T& wert, Tun&& tun) {
  constexpr std::size_t n = Felderzahl<std::remove_const_t<T>>();
  static_assert(n >= 1 && n <= 8, "Jedes_feld takes aggregates of one to eight fields");
  if constexpr (n == 1) {
    auto& [a] = wert;
    tun(a);
  } else if constexpr (n == 2) {
    auto& [a, b] = wert;
    tun(a);
    tun(b);
  } else if constexpr (n == 3) {
    auto& [a, b, c] = wert;
    tun(a);
    tun(b);
    tun(c);
  } else if constexpr (n == 4) {
    auto& [a, b, c, d] = wert;
    tun(a);
    tun(b);
    tun(c);
    tun(d);
  } else if constexpr (n == 5) {
    auto& [a, b, c, d, e] = wert;
    tun(a);
    tun(b);
    tun(c);
    tun(d);
    tun(e);
  } else if constexpr (n == 6) {
    auto& [a, b, c, d, e, f] = wert;
    tun(a);
    tun(b);
    tun(c);
    tun(d);
    tun(e);
    tun(f);
  } else if constexpr (n == 7) {
    auto& [a, b, c, d, e, f, g] = wert;
    tun(a);
    tun(b);
    tun(c);
    tun(d);
    tun(e);
    tun(f);
    tun(g);
  } else {
    auto& [a, b, c, d, e, f, g, h] = wert;
    tun(a);
    tun(b);
    tun(c);
    tun(d);
    tun(e);
    tun(f);
    tun(g);
    tun(h);
  }
}
