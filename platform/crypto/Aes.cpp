#include "platform/crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace Platform::Crypto {
namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// The cipher, looked up once: naming it at every call makes the library search its providers by
// name under a lock each time, a good part of what a save of many encrypted fields cost. Kept for
// the life of the process. The built-in one stands in should the lookup fail.
const EVP_CIPHER* Cipher() {
  static const EVP_CIPHER* const cipher = [] {
    const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return fetched ? fetched : EVP_aes_256_cbc();
  }();
  return cipher;
}

// The library's reason for the last failure, and a clean error queue for the next call.
std::string LibraryError(const char* fallback) {
  // The oldest queued entry is read before the queue is emptied; the other way round, code would
  // be 0 and the fallback would hide the reason.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return fallback;
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

bool Run(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> in,
         std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  if (key.size() != AES256_KEY_SIZE) {
    error = "AES-256 needs a 32-byte key";
    return false;
  }
  if (iv.size() != AES_BLOCK_SIZE) {
    error = "AES-CBC needs a 16-byte IV";
    return false;
  }
  if (in.size() > static_cast<size_t>(std::numeric_limits<int>::max() - AES_BLOCK_SIZE)) {
    error = "input too large";
    return false;
  }
  Context ctx(EVP_CIPHER_CTX_new());
  if (!ctx) {
    error = LibraryError("out of memory");
    return false;
  }
  if (EVP_CipherInit_ex(ctx.get(), Cipher(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    error = LibraryError("cipher initialisation failed");
    return false;
  }
  out.resize(in.size() + AES_BLOCK_SIZE);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1) {
    error = LibraryError("cipher update failed");
    out.clear();
    return false;
  }
  int last = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    error = LibraryError(encrypt ? "cipher finalisation failed" : "bad decrypt");
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
  return true;
}

}  // namespace

bool AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain,
                   std::vector<uint8_t>& out, std::string& error) {
  return Run(true, key, iv, plain, out, error);
}

bool AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher,
                   std::vector<uint8_t>& out, std::string& error) {
  if (cipher.empty() || cipher.size() % AES_BLOCK_SIZE != 0) {
    error = "ciphertext of " + std::to_string(cipher.size()) + " bytes is not a whole number of blocks";
    out.clear();
    return false;
  }
  return Run(false, key, iv, cipher, out, error);
}

}  // namespace Platform::Crypto
