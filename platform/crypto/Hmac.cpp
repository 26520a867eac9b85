#include "platform/crypto/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <limits>

namespace Platform::Crypto {

Sha256Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
  Sha256Digest digest{};
  unsigned int length = 0;
  // An empty key is a valid HMAC key; the library only needs a non-null pointer for it.
  static const uint8_t kEmpty = 0;
  const uint8_t* keyBytes = key.empty() ? &kEmpty : key.data();
  const uint8_t* dataBytes = data.empty() ? &kEmpty : data.data();
  HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), dataBytes, data.size(), digest.data(), &length);
  return digest;
}

}  // namespace Platform::Crypto
