#include "platform/crypto/Hmac.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>

#include <limits>
#include <memory>

namespace Platform::Crypto {
namespace {

struct MacContextDeleter {
  void operator()(EVP_MAC_CTX* ctx) const { EVP_MAC_CTX_free(ctx); }
};
using MacContext = std::unique_ptr<EVP_MAC_CTX, MacContextDeleter>;

// An HMAC-SHA256 context set up once, copied for each digest: the one-shot call looks the MAC and
// the digest up by name every time, under the library's locks, which was half the cost of
// encrypting a field. Null when the library has no such MAC (the one-shot call is used then).
const EVP_MAC_CTX* Prototype() {
  static const EVP_MAC_CTX* const prototype = []() -> EVP_MAC_CTX* {
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!mac) return nullptr;
    EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(mac);
    EVP_MAC_free(mac);  // the context keeps its own reference
    if (!ctx) return nullptr;
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    if (EVP_MAC_CTX_set_params(ctx, params) != 1) {
      EVP_MAC_CTX_free(ctx);
      return nullptr;
    }
    return ctx;
  }();
  return prototype;
}

}  // namespace

Sha256Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
  Sha256Digest digest{};
  // An empty key is a valid HMAC key; the library only needs a non-null pointer for it.
  static const uint8_t kEmpty = 0;
  const uint8_t* keyBytes = key.empty() ? &kEmpty : key.data();
  const uint8_t* dataBytes = data.empty() ? &kEmpty : data.data();
  if (const EVP_MAC_CTX* prototype = Prototype()) {
    MacContext ctx(EVP_MAC_CTX_dup(prototype));
    size_t length = 0;
    if (ctx && EVP_MAC_init(ctx.get(), keyBytes, key.size(), nullptr) == 1 &&
        EVP_MAC_update(ctx.get(), dataBytes, data.size()) == 1 &&
        EVP_MAC_final(ctx.get(), digest.data(), &length, digest.size()) == 1 && length == digest.size())
      return digest;
    digest = {};
  }
  unsigned int length = 0;
  HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), dataBytes, data.size(), digest.data(), &length);
  return digest;
}

}  // namespace Platform::Crypto
