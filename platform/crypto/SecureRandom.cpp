#include "platform/crypto/SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#ifndef __EMSCRIPTEN__
#include <pthread.h>
#endif
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace Platform::Crypto {
namespace {

constexpr size_t BLOCK_BYTES = 1024;

struct Block {
  std::array<uint8_t, BLOCK_BYTES> bytes{};
  size_t used = BLOCK_BYTES;  // nothing left: the first draw fills it
};
thread_local Block g_block;

// A child of fork() starts with a copy of the block; handing the same bytes out in both processes
// would repeat IVs, so the child forgets it.
[[maybe_unused]] void ForgetInChild() {
  OPENSSL_cleanse(g_block.bytes.data(), g_block.bytes.size());
  g_block.used = BLOCK_BYTES;
}

}  // namespace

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

void RandomBytesBuffered(std::span<uint8_t> out) {
#ifndef __EMSCRIPTEN__  // a browser page never forks
  static std::once_flag watchForks;
  std::call_once(watchForks, [] { pthread_atfork(nullptr, nullptr, ForgetInChild); });
#endif
  if (out.size() > BLOCK_BYTES / 4) return RandomBytes(out);
  if (BLOCK_BYTES - g_block.used < out.size()) {
    RandomBytes(g_block.bytes);
    g_block.used = 0;
  }
  uint8_t* from = g_block.bytes.data() + g_block.used;
  std::memcpy(out.data(), from, out.size());
  OPENSSL_cleanse(from, out.size());  // handed out once: what stays behind is only what is still to come
  g_block.used += out.size();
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
