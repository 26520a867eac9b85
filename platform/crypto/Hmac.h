/*
 * Declares a one-call keyed hash that returns its 32-byte digest by value.
 */
#pragma once
// HMAC-SHA256.
#include <array>
#include <cstdint>
#include <span>

namespace Platform::Crypto {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);

}  // namespace Platform::Crypto
