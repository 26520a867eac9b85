#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace Platform::Crypto {

void RandomBytes(std::span<uint8_t> out) {
  if (out.empty()) return;
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) == 1) return;
  // The library's generator failed to seed; ask the kernel directly before giving up.
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("no source of secure random bytes");
    }
    done += static_cast<size_t>(n);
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
