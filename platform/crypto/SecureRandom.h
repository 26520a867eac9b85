#pragma once
// Unpredictable random numbers from the system's cryptographic generator. Never the game's seedable
// generator: drawing from that would change what the game does next every time it saves.
#include <cstdint>
#include <span>

namespace Platform::Crypto {

void RandomBytes(std::span<uint8_t> out);

// The same bytes for many small draws (a save's IVs, one per field): taken from a block of this
// thread's that one call to the generator fills, since each call costs locks and a fork check
// several times what the bytes do. A forked child never sees its parent's block. Draws larger than a
// quarter of the block go to the generator directly.
void RandomBytesBuffered(std::span<uint8_t> out);

// A uniform value in [0, 1] with 53 random bits.
double RandomUnit();

}  // namespace Platform::Crypto
