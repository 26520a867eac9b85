// The save file byte by byte: what the game writes is what a future build (or another reader) has to
// understand, so the layout is checked from the outside.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "persistence/Crypt.h"
#include "platform/crypto/Base64.h"
#include "platform/device/Log.h"
#include "platform/storage/BinaryWriter.h"
#include "platform/storage/FileStream.h"
#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/PermissionsApply.h"
#include "support/PrefsTestSupport.h"

namespace {

using PrefsTestSupport::Field;
using PrefsTestSupport::ReadAll;
using PrefsTestSupport::SplitFields;
using PrefsTestSupport::WriteAll;
using FileTest = PrefsTestSupport::PrefsTest;

TEST_F(FileTest, AnEmptyStoreIsOnlyTheEncryptedCount) {
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto bytes = ReadAll(SavePath());
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(bytes[0], 44);
  BaseUtil::Crypt crypt(BaseUtil::Crypt::DefaultSecretKey);
  EXPECT_EQ(crypt.DecryptInt(std::string(bytes.begin() + 1, bytes.end())), 0);
}

TEST_F(FileTest, FieldSizesFollowTheBlockCount) {
  // n bytes of text take 16 + 16 * (n / 16 + 1) encrypted bytes.
  const struct { size_t from, to, base64; } bands[] = {{0, 15, 44}, {16, 31, 64}, {32, 47, 88}, {48, 63, 108}};
  for (const auto& band : bands) {
    for (size_t n = band.from; n <= band.to; ++n) {
      PlayerPrefs::DeleteAll();
      PlayerPrefs::SetString("k", std::string(n, 'v'));
      ASSERT_TRUE(PlayerPrefs::Save());
      const auto fields = SplitFields(ReadAll(SavePath()));
      ASSERT_EQ(fields.size(), 3u);
      EXPECT_EQ(fields[2].text.size(), band.base64) << n;
      EXPECT_EQ(fields[2].prefix, std::vector<uint8_t>{static_cast<uint8_t>(band.base64)}) << n;
      const auto raw = Platform::Crypto::Base64Decode(fields[2].text);
      ASSERT_TRUE(raw);
      EXPECT_EQ(raw->size(), 16 + 16 * (n / 16 + 1)) << n;
    }
  }
}

TEST_F(FileTest, LongTextsGetATwoByteLengthPrefix) {
  // 64 bytes of text: 96 encrypted bytes, 128 Base64 characters, the first two-byte prefix.
  PlayerPrefs::SetString(std::string(64, 'k'), std::string(200, 'v'));
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto fields = SplitFields(ReadAll(SavePath()));
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[1].prefix, (std::vector<uint8_t>{0x80, 0x01}));
  EXPECT_EQ(fields[1].text.size(), 128u);
  EXPECT_EQ(fields[2].prefix.size(), 2u);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString(std::string(64, 'k')), std::string(200, 'v'));
}

TEST_F(FileTest, EveryWriteUsesFreshIvsAndLoadsTheSame) {
  PlayerPrefs::SetInt("coinNumber", 120);
  PlayerPrefs::SetString("handIds", "1,2,3");
  PlayerPrefs::SetFloat("volume", 0.5f);
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto first = ReadAll(SavePath());
  PlayerPrefs::DeleteKey("absent");  // a change, so the next Save writes
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto second = ReadAll(SavePath());
  ASSERT_EQ(first.size(), second.size());
  EXPECT_NE(first, second);
  // No two fields share an IV, within a file or across the two.
  std::set<std::string> ivs;
  size_t fieldCount = 0;
  for (const auto* bytes : {&first, &second}) {
    for (const Field& f : SplitFields(*bytes)) {
      const auto raw = Platform::Crypto::Base64Decode(f.text);
      ASSERT_TRUE(raw);
      ivs.insert(std::string(raw->begin(), raw->begin() + 16));
      ++fieldCount;
    }
  }
  EXPECT_EQ(ivs.size(), fieldCount);

  for (const auto* bytes : {&first, &second}) {
    WriteAll(SavePath(), *bytes);
    Restart();
    const auto& data = PlayerPrefs::Data();
    EXPECT_EQ(data.Keys(), (std::vector<std::string>{"coinNumber", "handIds", "volume"}));
    EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("handIds"), "1,2,3");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  }
}

TEST_F(FileTest, ATruncatedFileKeepsThePairsBeforeTheDamage) {
  for (int i = 1; i <= 4; ++i) PlayerPrefs::SetString("key" + std::to_string(i), "value" + std::to_string(i));
  ASSERT_TRUE(PlayerPrefs::Save());
  auto bytes = ReadAll(SavePath());
  const auto fields = SplitFields(bytes);
  ASSERT_EQ(fields.size(), 9u);
  // Cut inside the third pair's value.
  bytes.resize(fields[6].offset + 10);
  WriteAll(SavePath(), bytes);
  Restart();
  Platform::Log::Capture log;
  EXPECT_EQ(PlayerPrefs::Data().Keys(), (std::vector<std::string>{"key1", "key2"}));
  EXPECT_EQ(PlayerPrefs::GetString("key2"), "value2");
  EXPECT_FALSE(PlayerPrefs::HasKey("key3"));
  EXPECT_EQ(log.Count(Platform::Log::Level::Error), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "PlayerPrefs Load Error."));
  // The damaged file stays until the next write replaces it, and nothing counts as changed.
  EXPECT_FALSE(PlayerPrefs::IsDataChanged());
  EXPECT_EQ(ReadAll(SavePath()), bytes);
}

TEST_F(FileTest, ADamagedSaveIsKeptBesideTheOneThatReplacesIt) {
  for (int i = 1; i <= 3; ++i) PlayerPrefs::SetString("key" + std::to_string(i), "value" + std::to_string(i));
  ASSERT_TRUE(PlayerPrefs::Save());
  auto damaged = ReadAll(SavePath());
  damaged.resize(damaged.size() - 7);
  WriteAll(SavePath(), damaged);
  const std::string copy = SavePath() + std::string(PlayerPrefs::DAMAGED_COPY_SUFFIX);
  // A link planted under the copy's name must not redirect the copy.
  const std::string victim = _dir.File("victim.txt");
  WriteAll(victim, {'v'});
  ASSERT_EQ(::symlink(victim.c_str(), copy.c_str()), 0);
  Restart();
  Platform::Log::Capture log;
  PlayerPrefs::SetInt("coinNumber", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, copy));
  EXPECT_EQ(ReadAll(copy), damaged) << "the damaged bytes, as they were";
  EXPECT_EQ(ReadAll(victim), std::vector<uint8_t>{'v'});
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 5) << "the new save is whole";
  EXPECT_EQ(PlayerPrefs::GetString("key1"), "value1");
}

TEST_F(FileTest, DamagedFilesNeverCrashAndSayWhatFailed) {
  PlayerPrefs::SetString("a", "1");
  PlayerPrefs::SetString("b", "2");
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto good = ReadAll(SavePath());
  const auto fields = SplitFields(good);
  ASSERT_EQ(fields.size(), 5u);

  // The second key's field with only its IV left: valid Base64, nothing to decrypt.
  auto ivOnly = std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(fields[3].offset));
  {
    auto raw = *Platform::Crypto::Base64Decode(fields[3].text);
    raw.resize(16);
    const std::string text = Platform::Crypto::Base64Encode(raw);
    ivOnly.push_back(static_cast<uint8_t>(text.size()));
    ivOnly.insert(ivOnly.end(), text.begin(), text.end());
  }
  auto notBase64 = good;
  notBase64[fields[3].offset + 5] = '*';
  auto hugeLength = good;
  hugeLength.resize(fields[3].offset);
  for (int b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07}) hugeLength.push_back(static_cast<uint8_t>(b));
  std::vector<uint8_t> foreign(300);
  for (size_t i = 0; i < foreign.size(); ++i) foreign[i] = static_cast<uint8_t>(i * 31 + 7);

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t pairsKept;
  } cases[] = {
      {"a field without ciphertext", ivOnly, 1},
      {"not Base64", notBase64, 1},
      {"length prefix past the end", hugeLength, 1},
      {"a foreign file", foreign, 0},
      {"an empty file", {}, 0},
  };
  for (const auto& c : cases) {
    WriteAll(SavePath(), c.bytes);
    Restart();
    Platform::Log::Capture log;
    EXPECT_EQ(PlayerPrefs::Data().GetCount(), c.pairsKept) << c.what;
    EXPECT_EQ(log.Count(Platform::Log::Level::Error), 1u) << c.what;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, SavePath())) << c.what;  // where it failed
    EXPECT_EQ(PlayerPrefs::GetString("b", "default"), "default") << c.what;
  }
}

// The pair count's first byte sits, encrypted, right behind the field's IV: a flipped IV bit flips
// the same bit of the count. The file format has no room for a checksum, so what the count and the
// file's length disagree on is all there is to catch it, and it must be caught.
TEST_F(FileTest, ACountThatDisagreesWithTheFileIsDamage) {
  for (int i = 1; i <= 4; ++i) PlayerPrefs::SetString("key" + std::to_string(i), "value" + std::to_string(i));
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto good = ReadAll(SavePath());
  const auto fields = SplitFields(good);
  ASSERT_EQ(fields.size(), 9u);
  const auto withCountBitFlipped = [&](int bit) {
    auto raw = *Platform::Crypto::Base64Decode(fields[0].text);
    raw[0] = static_cast<uint8_t>(raw[0] ^ (1u << bit));
    const std::string text = Platform::Crypto::Base64Encode(raw);
    auto bytes = good;
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(fields[0].prefix.size()));
    return bytes;
  };
  auto appended = good;
  for (char c : std::string("tail")) appended.push_back(static_cast<uint8_t>(c));
  const std::string end = std::to_string(good.size());
  const std::string secondField = std::to_string(fields[1].offset);

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t pairsKept;
    std::string message;
  } cases[] = {
      {"count 4 flipped to 0", withCountBitFlipped(2), 0,
       ": " + std::to_string(good.size() - fields[1].offset) +
           " bytes after the last of the 0 declared pairs, from byte " + secondField},
      {"count 4 flipped to 5", withCountBitFlipped(0), 4,
       ": the pair count says 5 but the file ends after 4 pairs, at byte " + end},
      {"count 4 flipped to 6", withCountBitFlipped(1), 4,
       ": the pair count says 6 but the file ends after 4 pairs, at byte " + end},
      {"bytes after the last pair", appended, 4, ": 4 bytes after the last of the 4 declared pairs, from byte " + end},
  };
  for (const auto& c : cases) {
    WriteAll(SavePath(), c.bytes);
    Restart();
    Platform::Log::Capture log;
    EXPECT_EQ(PlayerPrefs::Data().GetCount(), c.pairsKept) << c.what;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, SavePath() + c.message)) << c.what;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "PlayerPrefs Load Error.")) << c.what;
    EXPECT_FALSE(PlayerPrefs::IsDataChanged()) << c.what;
    EXPECT_EQ(ReadAll(SavePath()), c.bytes) << c.what;  // kept until the next write, as any damage
  }
}

// A save that is there but cannot be read used to start the game afresh without a word, and the
// next save replaced it. Now the reason is named and nothing is written over it.
TEST_F(FileTest, ASaveThatCannotBeReadIsNamedAndNeverWrittenOver) {
  TestSupport::HangGuard guard;
  TestSupport::PermissionsApply permissions;
  ASSERT_TRUE(permissions.Active());
  for (const auto& c : TestSupport::ODD_CASES) {
    ASSERT_TRUE(TestSupport::Plant(c.kind, SavePath())) << c.what;
    const mode_t kind = TestSupport::KindAt(SavePath());
    Restart();
    {
      Platform::Log::Capture log;
      EXPECT_EQ(PlayerPrefs::GetInt("coinNumber", 7), 7) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, SavePath() + ": ")) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, c.reason)) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "PlayerPrefs Load Error.")) << c.what;
    }
    PlayerPrefs::SetInt("coinNumber", 9);
    {
      Platform::Log::Capture log;
      EXPECT_FALSE(PlayerPrefs::Save()) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "not saved")) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, SavePath())) << c.what;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 9) << c.what;  // the run goes on with its changes
    EXPECT_EQ(TestSupport::KindAt(SavePath()), kind) << c.what;
    TestSupport::Unplant(c.kind, SavePath());
  }
  // Once the cause is gone, the next run saves as ever.
  Restart();
  PlayerPrefs::SetInt("coinNumber", 9);
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(FileTest, ADataFolderThatCannotHoldTheSaveIsNamed) {
  TestSupport::PermissionsApply permissions;
  ASSERT_TRUE(permissions.Active());
  PlayerPrefs::SetInt("coinNumber", 120);
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto saved = ReadAll(SavePath());
  const std::string regularFile = _dir.File("data-dir");
  std::ofstream(regularFile) << "a file named as the data folder";

  const struct {
    const char* what;
    std::string folder;
    mode_t folderMode;  // 0: leave it as it is
    const char* reason;
  } cases[] = {
      {"a data folder that cannot be entered", _dir.Path(), 0600, "Permission denied"},
      {"a regular file named as the data folder", regularFile, 0, "Not a directory"},
  };
  for (const auto& c : cases) {
    Platform::DataDirectory::SetPath(c.folder);
    if (c.folderMode) ::chmod(c.folder.c_str(), c.folderMode);
    Restart();
    const std::string save = c.folder + "/" + std::string(PlayerPrefs::FileName);
    {
      Platform::Log::Capture log;
      EXPECT_EQ(PlayerPrefs::GetInt("coinNumber", 7), 7) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, save + ": " + c.reason)) << c.what;
    }
    PlayerPrefs::SetInt("coinNumber", 9);
    {
      Platform::Log::Capture log;
      EXPECT_FALSE(PlayerPrefs::Save()) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, save)) << c.what;
    }
    if (c.folderMode) ::chmod(c.folder.c_str(), 0700);
  }
  Platform::DataDirectory::SetPath(_dir.Path());
  EXPECT_EQ(ReadAll(SavePath()), saved);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 120);
}

TEST_F(FileTest, ARepeatedKeyKeepsItsFirstValue) {
  {
    Platform::FileStream stream;
    ASSERT_TRUE(stream.Open(SavePath(), Platform::FileStream::Mode::Replace));
    Platform::BinaryWriter writer(stream);
    writer.WriteInt32(4);
    for (const char* text : {"a", "1", "b", "2", "a", "3", "c", "4"}) writer.WriteString(text);
    ASSERT_TRUE(stream.Commit());
  }
  PlayerPrefs::PlayerPrefsData data;
  Platform::Log::Capture log;
  ASSERT_EQ(data.Load(SavePath(), false), PlayerPrefs::PlayerPrefsData::LoadStatus::Loaded);
  EXPECT_EQ(data.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(std::get<std::string>(*data.Get("a")), "1");
  EXPECT_EQ(std::get<std::string>(*data.Get("c")), "4");
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, SavePath() + ": key \"a\" appears twice"));
}

TEST_F(FileTest, AFileWithAnotherKeyIsDamage) {
  PlayerPrefs::SetString("a", "1");
  ASSERT_TRUE(PlayerPrefs::Save());
  // Re-encrypt the file's first field with a different secret key.
  auto bytes = ReadAll(SavePath());
  const auto fields = SplitFields(bytes);
  BaseUtil::Crypt other("AnotherKey12");
  const auto count = other.Encrypt(int32_t{1});
  ASSERT_TRUE(count);
  std::vector<uint8_t> forged{static_cast<uint8_t>(count->size())};
  forged.insert(forged.end(), count->begin(), count->end());
  forged.insert(forged.end(), bytes.begin() + static_cast<std::ptrdiff_t>(fields[1].offset), bytes.end());
  WriteAll(SavePath(), forged);
  Restart();
  Platform::Log::Capture log;
  const size_t loaded = PlayerPrefs::Data().GetCount();  // the first use loads the file
  // Most wrong keys fail the padding check ("Crypt.Decrypt") and nothing is read. About one in 256
  // random IVs pads validly and decrypts to a garbage pair count; then the pairs the file really
  // holds are salvaged. Either way the file is damage.
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "PlayerPrefs Load Error."));
  ASSERT_LE(loaded, 1u);
  if (loaded == 1u) {
    EXPECT_EQ(PlayerPrefs::GetString("a", ""), "1");
  }
}

TEST_F(FileTest, TheSaveFileIsOwnerOnly) {
  PlayerPrefs::SetInt("stageId", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  struct stat st {};
  ASSERT_EQ(::stat(SavePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Decrypts one field with the openssl command-line tool, deriving the key as the format says:
// HMAC-SHA256 of the key base under the secret key. Agreement here means the file is standard
// AES-256-CBC that any implementation can read, not merely something our own code reads back.
TEST_F(FileTest, TheOpensslToolDecryptsAField) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl tool";
  const std::string key = "stageProgress\xE2\x80\x94\xC3\xA9";  // UTF-8 beyond ASCII on purpose
  PlayerPrefs::SetString(key, "7");
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto fields = SplitFields(ReadAll(SavePath()));
  ASSERT_EQ(fields.size(), 3u);

  const std::string script = _dir.File("decrypt.sh");
  {
    std::ofstream out(script);
    out << "set -e\ncd '" << _dir.Path() << "'\n"
        << "printf '%s' \"$FIELD\" | openssl base64 -d -A > field.bin\n"
        << "head -c 16 field.bin | od -An -tx1 -v | tr -d ' \\n' > iv.hex\n"
        << "tail -c +17 field.bin > cipher.bin\n"
        << "KEY=$(printf '%s' \"$KEYBASE\" | openssl dgst -sha256 -hmac \"$SECRET\" -r | cut -d' ' -f1)\n"
        << "openssl enc -d -aes-256-cbc -K \"$KEY\" -iv \"$(cat iv.hex)\" -in cipher.bin -out plain.bin\n";
  }
  ::setenv("FIELD", fields[1].text.c_str(), 1);
  ::setenv("KEYBASE", BaseUtil::Crypt::DefaultKeyBase.c_str(), 1);
  ::setenv("SECRET", BaseUtil::Crypt::DefaultSecretKey.c_str(), 1);
  const int rc = std::system(("sh '" + script + "'").c_str());
  ::unsetenv("FIELD");
  ::unsetenv("KEYBASE");
  ::unsetenv("SECRET");
  ASSERT_EQ(rc, 0);
  const auto plain = ReadAll(_dir.File("plain.bin"));
  EXPECT_EQ(std::string(plain.begin(), plain.end()), key);
}

}  // namespace
