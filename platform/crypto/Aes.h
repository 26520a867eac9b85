#pragma once
// AES-256 in CBC mode with PKCS#7 padding. Failures come back as text (the cipher library's own
// reason, never the key), so callers can log them and go on.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Platform::Crypto {

constexpr size_t AES_BLOCK_SIZE = 16;
constexpr size_t AES256_KEY_SIZE = 32;

// out = the padded ciphertext (a whole block more when plain is already a multiple of 16).
bool AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain,
                   std::vector<uint8_t>& out, std::string& error);

// out = the plaintext with its padding removed. Fails on a wrong key, damaged padding or a
// ciphertext that is not a whole, non-empty number of blocks.
bool AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher,
                   std::vector<uint8_t>& out, std::string& error);

}  // namespace Platform::Crypto
