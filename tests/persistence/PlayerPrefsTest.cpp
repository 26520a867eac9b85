// The store's behaviour as the play data sees it: typed getters, the change flag, the "uuid" mirror.
#include <sys/stat.h>

#include <filesystem>

#include "persistence/Crypt.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/storage/DurableWriter.h"
#include "platform/storage/PreferenceStore.h"
#include "support/PermissionsApply.h"
#include "support/PrefsTestSupport.h"

namespace {

using PrefsTestSupport::ReadAll;
using PlayerPrefsTest = PrefsTestSupport::PrefsTest;

TEST_F(PlayerPrefsTest, ValuesComeBackAfterARestart) {
  PlayerPrefs::SetInt("stageId", 5);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("name", "caf\xC3\xA9");
  PlayerPrefs::SetString("empty", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("stageId"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("stageId"), "5");
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("volume"), "0.1");
  EXPECT_EQ(PlayerPrefs::GetString("name"), "caf\xC3\xA9");
  // Present but empty is not absent.
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
}

TEST_F(PlayerPrefsTest, GettersConvertAndFallBackToTheDefault) {
  const struct {
    const char* stored;
    int asInt;      // with default -1
    float asFloat;  // with default -1
  } cases[] = {
      {"42", 42, 42.0f},
      {" -7 ", -7, -7.0f},
      {"+3", 3, 3.0f},
      {"2.5", -1, 2.5f},
      {"1e3", -1, 1000.0f},
      {"abc", -1, -1.0f},
      {"", -1, -1.0f},
      {"12abc", -1, -1.0f},
      {"99999999999", -1, 99999999999.0f},
      {"Infinity", -1, INFINITY},
      {"0x10", -1, -1.0f},
  };
  for (const auto& c : cases) {
    PlayerPrefs::SetString("k", c.stored);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), c.asInt) << '"' << c.stored << '"';
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), c.asFloat) << '"' << c.stored << '"';
  }
  // In memory an int or a float answers exactly as its written text will after a reload.
  PlayerPrefs::SetFloat("f", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("f"), "2.5");
  PlayerPrefs::SetFloat("g", 4.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("g", -1), 4);
  PlayerPrefs::SetInt("i", 16);
  EXPECT_EQ(PlayerPrefs::GetFloat("i"), 16.0f);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("g", -1), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("i"), 16.0f);
}

TEST_F(PlayerPrefsTest, OverwritingKeepsTheKeysPlace) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::SetInt("a", 10);
  PlayerPrefs::DeleteKey("b");
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);  // the keys behind a deleted one are still found
  PlayerPrefs::SetInt("b", 20);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 20);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::Data().Keys(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 10);
}

// Every write re-encrypts with fresh IVs, so unchanged bytes prove that nothing was written.
TEST_F(PlayerPrefsTest, OnlyAChangeMakesSaveWrite) {
  EXPECT_TRUE(PlayerPrefs::Save());  // nothing stored, nothing changed: no file at all
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  PlayerPrefs::SetInt("coinNumber", 10);
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto written = ReadAll(SavePath());
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(ReadAll(SavePath()), written);

  Restart();  // start-up and reads write nothing either
  EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 10);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(ReadAll(SavePath()), written);

  PlayerPrefs::DeleteKey("neverThere");  // still a change
  EXPECT_TRUE(PlayerPrefs::IsDataChanged());
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(ReadAll(SavePath()), written);
  EXPECT_FALSE(PlayerPrefs::IsDataChanged());
}

TEST_F(PlayerPrefsTest, TrailingNulsAreGoneAfterAReload) {
  PlayerPrefs::SetString("k", std::string("text\0\0", 6));
  PlayerPrefs::SetString("mid", std::string("a\0b", 3));
  EXPECT_EQ(PlayerPrefs::GetString("k").size(), 6u);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
  EXPECT_EQ(PlayerPrefs::GetString("mid"), std::string("a\0b", 3));
}

// The one orders-of-the-day change: a write that fails is reported and retried, never forgotten.
TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheChangeAndTheOldFile) {
  PlayerPrefs::SetInt("coinNumber", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto old = ReadAll(SavePath());

  PlayerPrefs::SetInt("coinNumber", 2);
  {
    // A data folder that takes no new file: the temporary file cannot be created.
    TestSupport::PermissionsApply permissions;
    ASSERT_TRUE(permissions.Active());
    ::chmod(_dir.Path().c_str(), 0500);
    Platform::Log::Capture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, SavePath()));
    ::chmod(_dir.Path().c_str(), 0700);
  }
  EXPECT_TRUE(PlayerPrefs::IsDataChanged());
  EXPECT_EQ(ReadAll(SavePath()), old);

  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 2);
}

// A save during play is made durable on the writer's thread: it is on disk once the writer is done
// (or the next read, or the exit, waits for it), and one that fails there leaves the store changed
// so the next save, of either kind, writes it after all.
TEST_F(PlayerPrefsTest, ABackgroundSaveLandsAndOneThatFailsIsTriedAgain) {
  PlayerPrefs::SetInt("coinNumber", 1);
  ASSERT_TRUE(PlayerPrefs::SaveInBackground());
  EXPECT_FALSE(PlayerPrefs::IsDataChanged());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 1);

  const std::string backup = SavePath() + ".kept";
  std::filesystem::rename(SavePath(), backup);
  std::filesystem::create_directories(SavePath() + "/in-the-way");  // nothing renames over this
  PlayerPrefs::SetInt("coinNumber", 2);
  ASSERT_TRUE(PlayerPrefs::SaveInBackground()) << "the bytes were written and handed over";
  ASSERT_FALSE(Platform::DurableWriter::Flush());
  std::filesystem::remove_all(SavePath());
  std::filesystem::rename(backup, SavePath());
  {
    Platform::Log::Capture log;
    ASSERT_TRUE(PlayerPrefs::SaveInBackground()) << "no new change, but the last one never landed";
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "rename failed"));
  }
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coinNumber"), 2);
}

TEST_F(PlayerPrefsTest, TheUuidIsMirroredEncryptedInThePlatformStore) {
  PlayerPrefs::SetString("uuid", "player-123");
  const std::string mirror = Platform::PreferenceStore::GetString("uuid");
  EXPECT_EQ(mirror.find("player-123"), std::string::npos);  // never in the clear
  BaseUtil::Crypt crypt(BaseUtil::Crypt::DefaultSecretKey);
  EXPECT_EQ(crypt.DecryptString(mirror), "player-123");
  ASSERT_TRUE(PlayerPrefs::Save());

  // The mirror lost: reading the file's value writes the mirror again.
  Platform::PreferenceStore::DeleteKey("uuid");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("uuid"), "player-123");
  EXPECT_EQ(crypt.DecryptString(Platform::PreferenceStore::GetString("uuid")), "player-123");

  // The save file lost: the mirror still knows the player.
  std::filesystem::remove(SavePath());
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("uuid"));
  EXPECT_EQ(PlayerPrefs::GetString("uuid"), "player-123");

  PlayerPrefs::DeleteKey("uuid");
  EXPECT_FALSE(PlayerPrefs::HasKey("uuid"));
  EXPECT_FALSE(Platform::PreferenceStore::HasKey("uuid"));
  EXPECT_EQ(PlayerPrefs::GetString("uuid", ""), "");

  // A default given to an unknown uuid becomes the player's uuid.
  EXPECT_EQ(PlayerPrefs::GetString("uuid", "fresh"), "fresh");
  EXPECT_TRUE(Platform::PreferenceStore::HasKey("uuid"));
  Platform::PreferenceStore::SetString("other", "kept");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(Platform::PreferenceStore::HasKey("uuid"));
  EXPECT_TRUE(Platform::PreferenceStore::HasKey("other"));
}

TEST_F(PlayerPrefsTest, APauseSavesAndAResumeDoesNot) {
  Platform::World world;
  world.CreateScene("Boot");
  PlayerPrefs* host = PlayerPrefs::AttachTo(nullptr);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetNode()->Name(), "PlayerPrefs");
  EXPECT_EQ(PlayerPrefs::AttachTo(nullptr), host);  // one per process

  PlayerPrefs::SetInt("stageId", 9);
  world.BroadcastApplicationPause(false);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  world.BroadcastApplicationPause(true);
  EXPECT_FALSE(PlayerPrefs::IsDataChanged());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("stageId"), 9);
}

}  // namespace
