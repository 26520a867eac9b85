#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace Platform::Crypto {

void RandomBytes(std::span<uint8_t> out) {
  if (out.empty()) return;
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) == 1) return;
  // The library's generator failed to seed; ask the kernel directly before giving up.
  // getentropy hands out at most 256 bytes a call; unlike getrandom it is there in every C library
  // we build with, the browser's included.
  constexpr size_t MAX_ENTROPY_CALL = 256;
  for (size_t done = 0; done < out.size();) {
    const size_t n = std::min(MAX_ENTROPY_CALL, out.size() - done);
    if (::getentropy(out.data() + done, n) != 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("no source of secure random bytes");
    }
    done += n;
  }
}

double RandomUnit() {
  uint8_t bytes[8];
  RandomBytes(bytes);
  uint64_t v = 0;
  for (uint8_t b : bytes) v = (v << 8) | b;
  // 53 bits over 2^53 - 1, so both ends of [0, 1] can come up.
  return static_cast<double>(v >> 11) / static_cast<double>((uint64_t{1} << 53) - 1);
}

}  // namespace Platform::Crypto
