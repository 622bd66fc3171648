#pragma once

#include <cstdint>

// The same run as the engine's, written as directly as it can be: one
// function, plain arrays, no console. Returns the last leading result so that
// nothing can be optimised away.
float Grundlinie_lauf(std::uint16_t saat);
