#pragma once
// Unpredictable random numbers from the system's cryptographic generator. Never the game's seedable
// generator: drawing from that would change what the game does next every time it saves.
#include <cstdint>
#include <span>

namespace Platform::Crypto {

void RandomBytes(std::span<uint8_t> out);

// A uniform value in [0, 1] with 53 random bits.
double RandomUnit();

}  // namespace Platform::Crypto
