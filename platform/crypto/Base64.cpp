/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, and does the strict
 * checks and the trimming itself, since those functions work on whole 4-character groups.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <limits>

namespace Platform::Crypto {
namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  std::string text(Base64Length(bytes.size()) + 1, '\0');  // the library writes a terminating NUL
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  // Must come before text.back(), which is undefined on an empty view.
  if (text.empty()) return std::vector<uint8_t>{};
  // The library tolerates white space and stray padding; the file format does not, so check first.
  size_t padding = 0;
  // At least four characters are present here, so the second-last index is valid.
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!InAlphabet(text[i])) return std::nullopt;
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  const int n =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) != bytes.size()) return std::nullopt;
  // The library counts padding as zero bytes: "TQ==" decodes to 3 bytes, and dropping 2 leaves the
  // single byte of "M".
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace Platform::Crypto
