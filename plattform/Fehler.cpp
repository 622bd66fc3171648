/*
 * Builds a system error's message from the action and strerror, keeping the number.
 */
#include "plattform/Fehler.hpp"

#include <cstring>

Systemfehler::Systemfehler(const std::string& was, int nummer)
    : Fehler(was.empty() ? std::string(std::strerror(nummer)) : was + ": " + std::strerror(nummer)), nummer_(nummer) {}
