/*
 * Checks string preferences kept in a JSON file in the data folder: what survives a reload and
 * what happens when the file is damaged or cannot be read. The store is reached through static
 * calls and its state outlasts a single test, so the tests switch the data path away and back to
 * have it loaded from disk again. A damaged file gives way to the next write, whereas something
 * unreadable stays in place and new values live only in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceStore.h"
#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/PermissionsApply.h"
#include "support/TempDirectory.h"

namespace {

using Platform::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::DataDirectory::SetPath(_dir.Path()); }
  // TearDown runs before _dir is destroyed, so the path no longer points into the folder when that
  // goes.
  void TearDown() override { Platform::DataDirectory::SetPath(""); }
  TestSupport::TempDirectory _dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReloadAndTheFileIsOwnerOnly) {
  EXPECT_FALSE(PreferenceStore::HasKey("uuid"));
  EXPECT_EQ(PreferenceStore::GetString("uuid", "none"), "none");
  PreferenceStore::SetString("uuid", "abc");
  // The quote has to be escaped in the JSON file and must come back unchanged.
  PreferenceStore::SetString("other", "x\"y");

  // Another folder and back: the store is read from the file again.
  TestSupport::TempDirectory elsewhere;
  Platform::DataDirectory::SetPath(elsewhere.Path());
  EXPECT_FALSE(PreferenceStore::HasKey("uuid"));
  Platform::DataDirectory::SetPath(_dir.Path());
  EXPECT_EQ(PreferenceStore::GetString("uuid"), "abc");
  EXPECT_EQ(PreferenceStore::GetString("other"), "x\"y");

  struct stat st {};
  ASSERT_EQ(::stat(PreferenceStore::FilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  PreferenceStore::DeleteKey("uuid");
  // Deleting a key that is not there is allowed and leaves the others alone.
  PreferenceStore::DeleteKey("absent");
  EXPECT_FALSE(PreferenceStore::HasKey("uuid"));
  EXPECT_TRUE(PreferenceStore::HasKey("other"));
  PreferenceStore::DeleteAll();
  EXPECT_FALSE(PreferenceStore::HasKey("other"));
}

TEST_F(PreferenceStoreTest, ADamagedFileIsNamedAndReplacedOnTheNextWrite) {
  {
    // The inner block closes the file, so its content is on disk before the store looks at it. The
    // uuid entry is complete, yet the test expects the default: nothing is salvaged from a file
    // that does not parse.
    std::ofstream(_dir.File("preferences.json")) << "{\"uuid\": \"abc\", \"n\": 5, ";  // cut short
  }
  {
    Platform::Log::Capture log;
    EXPECT_EQ(PreferenceStore::GetString("uuid", "d"), "d");
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "preferences.json"));
  }
  PreferenceStore::SetString("uuid", "new");
  TestSupport::TempDirectory elsewhere;
  Platform::DataDirectory::SetPath(elsewhere.Path());
  Platform::DataDirectory::SetPath(_dir.Path());
  EXPECT_EQ(PreferenceStore::GetString("uuid"), "new");
}

// Something in place of the store that cannot be read is named with the reason, never written over,
// and the run goes on with its values in memory.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeReadIsNamedAndLeftAlone) {
  // Opening a FIFO for reading normally waits for a writer, so a store that did so would hang the
  // run without this guard.
  TestSupport::HangGuard guard;
  TestSupport::PermissionsApply permissions;
  TestSupport::TempDirectory other;
  const std::string path = _dir.File("preferences.json");
  for (const auto& c : TestSupport::ODD_CASES) {
    if (c.kind == TestSupport::Odd::Unreadable && !permissions.Active()) continue;
    ASSERT_TRUE(TestSupport::Plant(c.kind, path)) << c.what;
    // The file type is noted before the store touches the path, so the check at the end can tell
    // whether a write put a regular file there.
    const mode_t kind = TestSupport::KindAt(path);
    Platform::DataDirectory::SetPath(other.Path());  // away and back: the store is read afresh
    (void)PreferenceStore::HasKey("uuid");
    Platform::DataDirectory::SetPath(_dir.Path());
    {
      Platform::Log::Capture log;
      // From the second case on, memory held "new" before the switch, so the default here also
      // shows that the store was loaded again.
      EXPECT_EQ(PreferenceStore::GetString("uuid", "d"), "d") << c.what;
      EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, path + ": ")) << c.what;
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, c.reason)) << c.what;
    }
    {
      Platform::Log::Capture log;
      PreferenceStore::SetString("uuid", "new");
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Preferences not saved: " + path)) << c.what;
    }
    EXPECT_EQ(PreferenceStore::GetString("uuid"), "new") << c.what;  // kept for the run
    EXPECT_EQ(TestSupport::KindAt(path), kind) << c.what;            // and the file left as it was
    // All cases share one path, so it has to be free before the next kind is planted.
    TestSupport::Unplant(c.kind, path);
  }
}

}  // namespace
