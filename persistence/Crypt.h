#pragma once
// The save file's cipher. Every field is encrypted on its own with AES-256-CBC: the key comes from
// HMAC-SHA256 of a key base under the secret key, the IV is 16 fresh random bytes,
// and the IV travels in front of the ciphertext. The typed forms carry values as Base64 text.
//
// Failures of the cipher are logged as warnings (never with a key) and come back as nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The save file's classes keep the names their file format was documented with.
// NOLINTBEGIN(readability-identifier-naming)
namespace BaseUtil {

class Crypt {
 public:
  using Bytes = std::vector<uint8_t>;

  // Build settings (CT_SECRET_KEY, CT_KEY_BASE); defined in one place so every user agrees.
  static const std::string DefaultSecretKey;  // the secret key of the save file
  static const std::string DefaultKeyBase;    // the key base of every typed operation
  static constexpr size_t IVSize = 16;

  explicit Crypt(std::string secretKey);
  const std::string& SecretKey() const { return secretKey; }

  // HMAC-SHA256 keyed with the UTF-8 bytes of key over the UTF-8 bytes of data.
  static std::array<uint8_t, 32> GenerateSHA256Byte(std::string_view data, std::string_view key);

  // IV (16 bytes) followed by the PKCS#7-padded ciphertext.
  std::optional<Bytes> Encrypt(std::span<const uint8_t> data, std::string_view keyBaseString) const;
  // The plaintext at the start of a buffer as long as the ciphertext; the rest is zero.
  std::optional<Bytes> Decrypt(std::span<const uint8_t> data, std::string_view keyBaseString) const;

  // Base64 text of Encrypt of the value's little-endian byte form, with DefaultKeyBase.
  std::optional<std::string> Encrypt(std::string_view src) const;
  std::optional<std::string> Encrypt(const char* src) const { return Encrypt(std::string_view(src)); }
  std::optional<std::string> Encrypt(bool v) const;
  std::optional<std::string> Encrypt(char16_t v) const;  // one UTF-16 unit
  std::optional<std::string> Encrypt(double v) const;
  std::optional<std::string> Encrypt(float v) const;
  std::optional<std::string> Encrypt(int32_t v) const;
  std::optional<std::string> Encrypt(int64_t v) const;
  std::optional<std::string> Encrypt(int16_t v) const;
  std::optional<std::string> Encrypt(uint32_t v) const;
  std::optional<std::string> Encrypt(uint64_t v) const;
  std::optional<std::string> Encrypt(uint16_t v) const;

  // UTF-8 text with every trailing NUL removed (the zero tail of Decrypt cannot be told from them).
  std::optional<std::string> DecryptString(std::string_view encrypted) const;
  std::optional<std::string> DecryptString(std::span<const uint8_t> encrypted) const;

  // The value read from offset 0 of the decrypted bytes; from Base64 text or raw bytes.
  std::optional<bool> DecryptBool(std::string_view encrypted) const { return FromText<bool>(encrypted); }
  std::optional<bool> DecryptBool(std::span<const uint8_t> encrypted) const { return FromBytes<bool>(encrypted); }
  std::optional<char16_t> DecryptChar(std::string_view encrypted) const { return FromText<char16_t>(encrypted); }
  std::optional<char16_t> DecryptChar(std::span<const uint8_t> encrypted) const {
    return FromBytes<char16_t>(encrypted);
  }
  std::optional<double> DecryptDouble(std::string_view encrypted) const { return FromText<double>(encrypted); }
  std::optional<double> DecryptDouble(std::span<const uint8_t> encrypted) const { return FromBytes<double>(encrypted); }
  std::optional<float> DecryptFloat(std::string_view encrypted) const { return FromText<float>(encrypted); }
  std::optional<float> DecryptFloat(std::span<const uint8_t> encrypted) const { return FromBytes<float>(encrypted); }
  std::optional<int32_t> DecryptInt(std::string_view encrypted) const { return FromText<int32_t>(encrypted); }
  std::optional<int32_t> DecryptInt(std::span<const uint8_t> encrypted) const { return FromBytes<int32_t>(encrypted); }
  std::optional<int64_t> DecryptLong(std::string_view encrypted) const { return FromText<int64_t>(encrypted); }
  std::optional<int64_t> DecryptLong(std::span<const uint8_t> encrypted) const { return FromBytes<int64_t>(encrypted); }
  std::optional<int16_t> DecryptShort(std::string_view encrypted) const { return FromText<int16_t>(encrypted); }
  std::optional<int16_t> DecryptShort(std::span<const uint8_t> encrypted) const {
    return FromBytes<int16_t>(encrypted);
  }
  std::optional<uint32_t> DecryptUInt(std::string_view encrypted) const { return FromText<uint32_t>(encrypted); }
  std::optional<uint32_t> DecryptUInt(std::span<const uint8_t> encrypted) const {
    return FromBytes<uint32_t>(encrypted);
  }
  std::optional<uint64_t> DecryptULong(std::string_view encrypted) const { return FromText<uint64_t>(encrypted); }
  std::optional<uint64_t> DecryptULong(std::span<const uint8_t> encrypted) const {
    return FromBytes<uint64_t>(encrypted);
  }
  std::optional<uint16_t> DecryptUShort(std::string_view encrypted) const { return FromText<uint16_t>(encrypted); }
  std::optional<uint16_t> DecryptUShort(std::span<const uint8_t> encrypted) const {
    return FromBytes<uint16_t>(encrypted);
  }

 private:
  std::optional<std::string> EncryptToText(std::span<const uint8_t> plain) const;
  std::optional<Bytes> DecodeText(std::string_view encrypted) const;

  template <class T>
  std::optional<T> FromBytes(std::span<const uint8_t> encrypted) const;
  template <class T>
  std::optional<T> FromText(std::string_view encrypted) const {
    const auto bytes = DecodeText(encrypted);
    if (!bytes) return std::nullopt;
    return FromBytes<T>(*bytes);
  }

  // The AES key of a key base: the same for every field, so it is derived once, not per field (a
  // save of a hundred thousand pairs would otherwise spend half its load deriving it).
  const std::array<uint8_t, 32>& KeyFor(std::string_view keyBaseString) const;

  std::string secretKey;
  mutable std::string derivedFor;
  mutable std::optional<std::array<uint8_t, 32>> derivedKey;
};

}  // namespace BaseUtil
// NOLINTEND(readability-identifier-naming)
