/*
 * Checks that values encrypted by Crypt come back unchanged, and pins down the layout of the
 * encrypted data. Encrypt of a typed value gives text, and that text is the Base64 form of bytes
 * which the Decrypt calls take as well. Results are optionals: a failure is an empty one plus a
 * logged warning, not an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/Crypt.h"
#include "platform/crypto/Base64.h"
#include "platform/device/Log.h"

namespace {

using BaseUtil::Crypt;

// Dereferences the decoded result unchecked, so it may only be given valid Base64, such as the
// text Encrypt returns.
std::vector<uint8_t> Raw(const std::string& base64) { return *Platform::Crypto::Base64Decode(base64); }

TEST(Crypt, EveryTypedValueRoundTripsThroughTextAndBytes) {
  const Crypt crypt(Crypt::DefaultSecretKey);
  EXPECT_EQ(crypt.DecryptBool(*crypt.Encrypt(true)), true);
  EXPECT_EQ(crypt.DecryptBool(Raw(*crypt.Encrypt(false))), false);
  EXPECT_EQ(crypt.DecryptChar(*crypt.Encrypt(u'\u00E9')), u'\u00E9');
  EXPECT_EQ(crypt.DecryptDouble(*crypt.Encrypt(-1.0 / 3.0)), -1.0 / 3.0);
  EXPECT_EQ(crypt.DecryptFloat(Raw(*crypt.Encrypt(3.25f))), 3.25f);
  EXPECT_EQ(crypt.DecryptInt(*crypt.Encrypt(int32_t{-123456})), -123456);
  EXPECT_EQ(crypt.DecryptLong(*crypt.Encrypt(std::numeric_limits<int64_t>::min())),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(crypt.DecryptShort(Raw(*crypt.Encrypt(int16_t{-2}))), int16_t{-2});
  EXPECT_EQ(crypt.DecryptUInt(*crypt.Encrypt(uint32_t{0xDEADBEEF})), 0xDEADBEEFu);
  EXPECT_EQ(crypt.DecryptULong(*crypt.Encrypt(~uint64_t{0})), ~uint64_t{0});
  EXPECT_EQ(crypt.DecryptUShort(*crypt.Encrypt(uint16_t{65535})), uint16_t{65535});
  EXPECT_EQ(crypt.DecryptString(*crypt.Encrypt("caf\xC3\xA9")), "caf\xC3\xA9");
  // An empty string has to come back as a present, empty value, which differs from the empty
  // optional of a failure.
  EXPECT_EQ(crypt.DecryptString(*crypt.Encrypt("")), "");
  // NaN is unequal to itself, so it needs isnan instead of a comparison.
  EXPECT_TRUE(std::isnan(*crypt.DecryptFloat(*crypt.Encrypt(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(Crypt, ValuesAreLittleEndianFromTheStartOfAZeroFilledBuffer) {
  const Crypt crypt(Crypt::DefaultSecretKey);
  const auto encrypted = crypt.Encrypt(std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 0x99}, Crypt::DefaultKeyBase);
  ASSERT_TRUE(encrypted);
  // 16 bytes of IV and one 16-byte block: the five input bytes are followed by eleven zeros.
  ASSERT_EQ(encrypted->size(), 32u);
  const auto plain = crypt.Decrypt(*encrypted, Crypt::DefaultKeyBase);
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, (std::vector<uint8_t>{4, 3, 2, 1, 0x99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Only the first four bytes count, lowest first: 04 03 02 01 reads as 0x01020304, and the 0x99
  // behind them is ignored.
  EXPECT_EQ(crypt.DecryptInt(*encrypted), 0x01020304);
}

TEST(Crypt, KeyAndIvComeFromHmacUnderTheSecretKey) {
  const Crypt crypt("Hq7TzWmPe2Ks");
  // The message is the same and the secrets differ only in their last character, so unequal
  // results show that the secret takes part.
  const auto a = Crypt::GenerateSHA256Byte("Vn4XcJr9LyQf", crypt.SecretKey());
  const auto b = Crypt::GenerateSHA256Byte("Vn4XcJr9LyQf", "Hq7TzWmPe2Kt");
  EXPECT_NE(a, b);
  // Fresh IV every time: the same value never encrypts to the same text.
  EXPECT_NE(*crypt.Encrypt(int32_t{7}), *crypt.Encrypt(int32_t{7}));
}

TEST(Crypt, FailuresAreWarningsThatNeverShowTheKey) {
  const Crypt writer("SecretOne123");
  const Crypt reader("SecretTwo456");
  const std::string text = *writer.Encrypt("hello");
  // Capturing starts after the encryption, so the four warnings belong to the four failed calls
  // below, one each.
  Platform::Log::Capture log;
  EXPECT_FALSE(reader.DecryptString(text));
  EXPECT_FALSE(writer.DecryptString("not base64!"));
  EXPECT_FALSE(writer.Decrypt(std::vector<uint8_t>(10), Crypt::DefaultKeyBase));
  EXPECT_FALSE(writer.DecryptInt(std::vector<uint8_t>(16)));  // an IV and no block
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 4u);
  for (const auto& e : log.Entries()) {
    EXPECT_EQ(e.text.find("Secret"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(Crypt::DefaultKeyBase), std::string::npos) << e.text;
  }
}

TEST(Crypt, TextLosesOnlyTrailingNuls) {
  const Crypt crypt(Crypt::DefaultSecretKey);
  // The explicit lengths keep the NULs, at which a plain literal would end. Trailing ones cannot
  // be told from the zero fill and are dropped, while a leading one is kept.
  EXPECT_EQ(crypt.DecryptString(*crypt.Encrypt(std::string_view("ab\0\0", 4))), "ab");
  EXPECT_EQ(crypt.DecryptString(*crypt.Encrypt(std::string_view("\0a", 2))), std::string("\0a", 2));
}

}  // namespace
