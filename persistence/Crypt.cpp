/*
 * Turns single values into encrypted Base64 text and back. A typed Encrypt lays the value out as
 * little-endian bytes, and EncryptToText passes them through the byte-level Encrypt, which puts
 * the IV in front, and then through Base64. Reading runs the same steps backwards through
 * DecodeText and Decrypt, ending in FromBytes or DecryptString. Both directions get their AES key
 * from KeyFor, which caches the last one derived, and a failure at any step reaches the caller as
 * an empty optional.
 */
#include "persistence/Crypt.h"

#include <cstring>

#include "platform/compat/BitCast.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/device/Log.h"
#include "platform/storage/Utf8.h"

namespace BaseUtil {
namespace {

#if !defined(CT_SECRET_KEY) || !defined(CT_KEY_BASE)
#error "The save file's cipher needs the build settings CT_SECRET_KEY and CT_KEY_BASE"
#endif
// Both values feed the AES key, so a build with a different value for either cannot recover fields
// written under the old ones.
constexpr const char* kSecretKey = CT_SECRET_KEY;
constexpr const char* kKeyBase = CT_KEY_BASE;

// A view, not a copy: the text has to outlive the returned span.
std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

template <class U>
std::array<uint8_t, sizeof(U)> LittleEndian(U v) {
  std::array<uint8_t, sizeof(U)> bytes{};
  // Shifting instead of copying memory gives the same bytes on any host: the 32-bit value
  // 0x01020304 becomes 04 03 02 01.
  for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
  return bytes;
}

template <class U>
U ReadLittleEndian(std::span<const uint8_t> bytes) {
  U v = 0;
  // Each byte is widened to U before the shift, since shifting a plain int by up to 56 bits would
  // be undefined for 64-bit values. The span must hold at least sizeof(U) bytes; FromBytes checks
  // that beforehand.
  for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
  return v;
}

}  // namespace

// These strings can be built during start-up, so static objects in other source files should not
// rely on them in their own initializers.
const std::string Crypt::DefaultSecretKey = kSecretKey;
const std::string Crypt::DefaultKeyBase = kKeyBase;

Crypt::Crypt(std::string key) : secretKey(std::move(key)) {}

std::array<uint8_t, 32> Crypt::GenerateSHA256Byte(std::string_view data, std::string_view key) {
  // The argument order is reversed here: this method takes data first, HmacSha256 takes the key
  // first.
  return Platform::Crypto::HmacSha256(BytesOf(key), BytesOf(data));
}

const std::array<uint8_t, 32>& Crypt::KeyFor(std::string_view keyBaseString) const {
  // One key is cached at a time, and alternating between two key bases derives it anew on each
  // call. The returned reference shows the new key once another base is asked for. As this const
  // method writes mutable members, threads sharing one Crypt need a lock around it.
  if (!derivedKey || derivedFor != keyBaseString) {
    derivedKey = GenerateSHA256Byte(keyBaseString, secretKey);
    derivedFor = std::string(keyBaseString);
  }
  return *derivedKey;
}

std::optional<Crypt::Bytes> Crypt::Encrypt(std::span<const uint8_t> data, std::string_view keyBaseString) const {
  // A fresh random IV for every field; the file carries it, so how it was made is the writer's
  // business. (It was once the HMAC of a random number's text, which cost a digest per field and
  // added nothing a random IV lacks.)
  std::array<uint8_t, IVSize> ivBytes{};
  Platform::Crypto::RandomBytesBuffered(ivBytes);
  const auto& key = KeyFor(keyBaseString);
  const std::span<const uint8_t> iv(ivBytes.data(), IVSize);

  Bytes cipher;
  std::string error;
  if (!Platform::Crypto::AesCbcEncrypt(key, iv, data, cipher, error)) {
    Platform::Log::Warningf("Crypt.Encrypt: {}", error);
    return std::nullopt;
  }
  Bytes out;
  // PKCS#7 adds 1 to 16 bytes, so 5 bytes of data give 16 of ciphertext and 32 in all, while 16
  // bytes of data give 32 and 48.
  out.reserve(IVSize + cipher.size());
  out.insert(out.end(), iv.begin(), iv.end());
  out.insert(out.end(), cipher.begin(), cipher.end());
  return out;
}

std::optional<Crypt::Bytes> Crypt::Decrypt(std::span<const uint8_t> data, std::string_view keyBaseString) const {
  // Exactly 16 bytes pass this test and go on with an empty ciphertext, which is left to
  // AesCbcDecrypt to judge.
  if (data.size() < IVSize) {
    Platform::Log::Warningf("Crypt.Decrypt: {} bytes hold no IV", data.size());
    return std::nullopt;
  }
  const auto& key = KeyFor(keyBaseString);
  const auto iv = data.first(IVSize);
  const auto cipher = data.subspan(IVSize);
  Bytes plain;
  std::string error;
  if (!Platform::Crypto::AesCbcDecrypt(key, iv, cipher, plain, error)) {
    Platform::Log::Warningf("Crypt.Decrypt: {}", error);
    return std::nullopt;
  }
  // Readers expect a buffer as long as the ciphertext, the plaintext at its start.
  plain.resize(cipher.size(), 0);
  // The size is therefore not the plaintext's length: 5 bytes of plaintext come back as 16, the
  // last 11 of them zero.
  return plain;
}

std::optional<std::string> Crypt::EncryptToText(std::span<const uint8_t> plain) const {
  const auto encrypted = Encrypt(plain, DefaultKeyBase);
  if (!encrypted) return std::nullopt;
  return Platform::Crypto::Base64Encode(*encrypted);
}

std::optional<Crypt::Bytes> Crypt::DecodeText(std::string_view encrypted) const {
  auto bytes = Platform::Crypto::Base64Decode(encrypted);
  if (!bytes) {
    Platform::Log::Warning("Crypt.Decrypt: the text is not valid Base64");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Crypt::Encrypt(std::string_view src) const { return EncryptToText(BytesOf(src)); }
std::optional<std::string> Crypt::Encrypt(bool v) const {
  const uint8_t byte = v ? 1 : 0;
  return EncryptToText({&byte, 1});
}
std::optional<std::string> Crypt::Encrypt(char16_t v) const { return EncryptToText(LittleEndian<uint16_t>(v)); }
std::optional<std::string> Crypt::Encrypt(double v) const {
  // The bit pattern is stored, not a rounded number, so the value survives exactly: 1.0 is
  // 0x3FF0000000000000 and is written as six zero bytes, then F0 3F.
  return EncryptToText(LittleEndian(Platform::Compat::BitCast<uint64_t>(v)));
}
std::optional<std::string> Crypt::Encrypt(float v) const {
  return EncryptToText(LittleEndian(Platform::Compat::BitCast<uint32_t>(v)));
}
std::optional<std::string> Crypt::Encrypt(int32_t v) const {
  // The cast to unsigned keeps the two's complement bits: -2 becomes 0xFFFFFFFE, written as FE FF
  // FF FF. FromBytes casts back the same way.
  return EncryptToText(LittleEndian(static_cast<uint32_t>(v)));
}
std::optional<std::string> Crypt::Encrypt(int64_t v) const {
  return EncryptToText(LittleEndian(static_cast<uint64_t>(v)));
}
std::optional<std::string> Crypt::Encrypt(int16_t v) const {
  return EncryptToText(LittleEndian(static_cast<uint16_t>(v)));
}
std::optional<std::string> Crypt::Encrypt(uint32_t v) const { return EncryptToText(LittleEndian(v)); }
std::optional<std::string> Crypt::Encrypt(uint64_t v) const { return EncryptToText(LittleEndian(v)); }
std::optional<std::string> Crypt::Encrypt(uint16_t v) const { return EncryptToText(LittleEndian(v)); }

std::optional<std::string> Crypt::DecryptString(std::string_view encrypted) const {
  const auto bytes = DecodeText(encrypted);
  if (!bytes) return std::nullopt;
  return DecryptString(std::span<const uint8_t>(*bytes));
}

std::optional<std::string> Crypt::DecryptString(std::span<const uint8_t> encrypted) const {
  const auto plain = Decrypt(encrypted, DefaultKeyBase);
  if (!plain) return std::nullopt;
  // "abc" comes back as 16 bytes, and dropping the 13 zeros at the end leaves a length of 3. A NUL
  // between other characters is kept, and a buffer of zeros only gives an empty string.
  size_t length = plain->size();
  while (length > 0 && (*plain)[length - 1] == 0) --length;
  return Platform::Utf8::Sanitize({reinterpret_cast<const char*>(plain->data()), length});
}

template <class T>
std::optional<T> Crypt::FromBytes(std::span<const uint8_t> encrypted) const {
  const auto plain = Decrypt(encrypted, DefaultKeyBase);
  if (!plain) return std::nullopt;
  // The zero tail counts towards this size, so the test does not notice a wrong type. An int32_t
  // of -1 read as int64_t passes and yields 4294967295; read each field with the type it was
  // written with.
  if (plain->size() < sizeof(T)) {
    Platform::Log::Warningf("Crypt.Decrypt: {} bytes hold no {}-byte value", plain->size(), sizeof(T));
    return std::nullopt;
  }
  // bool needs its own branch, tested first, because std::make_unsigned_t does not accept it. Any
  // nonzero byte reads as true.
  if constexpr (std::is_same_v<T, bool>) {
    return (*plain)[0] != 0;
  } else if constexpr (std::is_floating_point_v<T>) {
    using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    return Platform::Compat::BitCast<T>(ReadLittleEndian<U>(*plain));
  } else {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(ReadLittleEndian<U>(*plain));
  }
}

// The body of FromBytes lives in this source file while the header's inline readers call it, so
// each type they use needs a line here or the program will not link.
template std::optional<bool> Crypt::FromBytes<bool>(std::span<const uint8_t>) const;
template std::optional<char16_t> Crypt::FromBytes<char16_t>(std::span<const uint8_t>) const;
template std::optional<double> Crypt::FromBytes<double>(std::span<const uint8_t>) const;
template std::optional<float> Crypt::FromBytes<float>(std::span<const uint8_t>) const;
template std::optional<int32_t> Crypt::FromBytes<int32_t>(std::span<const uint8_t>) const;
template std::optional<int64_t> Crypt::FromBytes<int64_t>(std::span<const uint8_t>) const;
template std::optional<int16_t> Crypt::FromBytes<int16_t>(std::span<const uint8_t>) const;
template std::optional<uint32_t> Crypt::FromBytes<uint32_t>(std::span<const uint8_t>) const;
template std::optional<uint64_t> Crypt::FromBytes<uint64_t>(std::span<const uint8_t>) const;
template std::optional<uint16_t> Crypt::FromBytes<uint16_t>(std::span<const uint8_t>) const;

}  // namespace BaseUtil
