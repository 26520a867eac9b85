// The cipher wrappers against published test vectors, so the save file's encryption is the real
// algorithm and not merely self-consistent.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include <set>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/SecureRandom.h"

namespace {

using namespace Platform::Crypto;

// Reads two digits per byte. The i + 1 bound ignores an odd last digit, so "0a0" gives the single
// byte 0x0a, and empty text gives an empty vector.
std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Each char is converted to uint8_t, so "\xfb" becomes 0xfb even where char is signed.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Crypto, HmacSha256MatchesRfc4231) {
  const auto digest = HmacSha256(Bytes("Jefe"), Bytes("what do ya want for nothing?"));
  EXPECT_EQ(std::vector<uint8_t>(digest.begin(), digest.end()),
            Hex("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
}

TEST(Crypto, Aes256CbcMatchesSp800_38aAndPadsWithPkcs7) {
  const auto key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  std::vector<uint8_t> cipher, back;
  std::string error;
  ASSERT_TRUE(AesCbcEncrypt(key, iv, plain, cipher, error)) << error;
  ASSERT_EQ(cipher.size(), 32u);  // a whole padding block after a full one
  // Only the first block is compared with the published value. The padding block after it is
  // covered by decrypting back to plain.
  EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 16), Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  ASSERT_TRUE(AesCbcDecrypt(key, iv, cipher, back, error)) << error;
  EXPECT_EQ(back, plain);

  // Sizes on either side of a block edge: 0, 1 and 15 bytes give 16, and 17 gives 16 * (1 + 1) =
  // 32. cipher still holds the previous result each time, so the size also shows that output is
  // replaced, not appended.
  for (size_t n : {0u, 1u, 15u, 17u}) {
    ASSERT_TRUE(AesCbcEncrypt(key, iv, std::vector<uint8_t>(n, 7), cipher, error));
    EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1)) << n;
  }
}

TEST(Crypto, AesRefusesWhatItCannotDecrypt) {
  const auto key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  std::vector<uint8_t> cipher, out;
  std::string error;
  ASSERT_TRUE(AesCbcEncrypt(key, iv, Bytes("some text"), cipher, error));
  auto wrongKey = key;
  // CBC carries no checksum, so a refusal rests on the decrypted padding being malformed. That
  // depends on the exact key, IV and text: changing any of them can change this outcome.
  wrongKey[0] ^= 1;
  EXPECT_FALSE(AesCbcDecrypt(wrongKey, iv, cipher, out, error));
  EXPECT_FALSE(error.empty());
  // The 9 bytes of text pad to 16, so dropping one leaves 15, which is not a whole block.
  EXPECT_FALSE(AesCbcDecrypt(key, iv, std::vector<uint8_t>(cipher.begin(), cipher.end() - 1), out, error));
  // Even an empty plaintext encrypts to 16 bytes, so empty input cannot be a ciphertext.
  EXPECT_FALSE(AesCbcDecrypt(key, iv, {}, out, error));
  EXPECT_FALSE(AesCbcDecrypt(std::vector<uint8_t>(16), iv, cipher, out, error));  // not a 256-bit key
}

TEST(Crypto, Base64IsStandardAndStrict) {
  // The lengths run through every remainder modulo 3, hence two, one or no padding signs. The last
  // row yields the values 62, 63 and 60, which pins '+' and '/' as the alphabet's final two
  // characters.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& [plain, text] : vectors) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), text);
    const auto back = Base64Decode(text);
    // Tells a successful empty result, as for "", from a refusal.
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, Bytes(plain));
  }
  const std::string big(1000, 'z');
  EXPECT_EQ(Base64Encode(Bytes(big)).find('\n'), std::string::npos);  // no line breaks
  // Covers short or missing padding, padding in place of data, whitespace, a foreign character,
  // and two complete encodings joined together.
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", " Zm9v", "Zm=v", "Zm9*", "====", "Zg==Zg=="})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Crypto, SecureRandomValuesDiffer) {
  std::set<double> seen;
  for (int i = 0; i < 100; ++i) {
    const double v = RandomUnit();
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 1.0);
    seen.insert(v);
  }
  // Equal draws would collapse into one entry and leave fewer than 100.
  EXPECT_EQ(seen.size(), 100u);
}

// Buffered draws (a save's IVs) never repeat: not across refills of the block, and not between a
// parent and the child it forks, which starts with a copy of the block.
TEST(Crypto, BufferedRandomBytesNeverRepeatAcrossRefillsOrForks) {
  using Iv = std::array<uint8_t, 16>;
  // Kept beyond the loop, so the child's draw can be checked against all the parent's earlier
  // ones.
  std::set<Iv> seen;
  for (int i = 0; i < 300; ++i) {  // several blocks' worth
    Iv iv{};
    RandomBytesBuffered(iv);
    EXPECT_TRUE(seen.insert(iv).second) << "draw " << i;
  }
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child makes no assertions, as a failure recorded in its copy of the process would not
  // reach the parent. It leaves through _exit, which skips the exit handlers and stream buffers
  // inherited from the test runner.
  if (child == 0) {
    Iv iv{};
    RandomBytesBuffered(iv);
    const bool written = ::write(pipeFds[1], iv.data(), iv.size()) == static_cast<ssize_t>(iv.size());
    ::_exit(written ? 0 : 1);
  }
  Iv fromChild{}, mine{};
  // Sixteen bytes are within what a pipe writes atomically, so a single read gets the whole IV.
  ASSERT_EQ(::read(pipeFds[0], fromChild.data(), fromChild.size()), static_cast<ssize_t>(fromChild.size()));
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  // This is the parent's first draw since the fork, as the child's was. Had both continued from
  // the same copied block, the two would be equal.
  RandomBytesBuffered(mine);
  EXPECT_NE(fromChild, mine) << "the child handed out the parent's next bytes";
  EXPECT_FALSE(seen.count(fromChild));
}

}  // namespace
