#pragma once
// Standard Base64: the alphabet with "+" and "/", "=" padding, no line breaks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Crypto {

std::string Base64Encode(std::span<const uint8_t> bytes);

// Strict: a whole number of 4-character groups of the alphabet, padding only at the end.
// Nothing for any other text.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

// Length of the Base64 text of n bytes.
constexpr size_t Base64Length(size_t n) { return (n + 2) / 3 * 4; }

}  // namespace Platform::Crypto
