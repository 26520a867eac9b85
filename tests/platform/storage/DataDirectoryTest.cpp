/*
 * Checks where the data folder lies, which modes its levels get, and what is reported or cleared
 * when it is prepared. A path given to SetPath wins over the one worked out from the environment,
 * and an empty string drops it again. Environment, data path and umask belong to the whole
 * process, so each test that changes them puts them back, mostly through scoped helpers. Create
 * makes the missing levels and returns its reason as text, while Prepare reports through the log
 * and also removes temporary files whose writer is gone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "support/TempDirectory.h"

namespace {

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  // The old value is copied before anything is set, since setenv may invalidate the pointer that
  // getenv returned. A null value removes the variable for the test.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

 private:
  // Only the pointer is kept, so the name must outlive the object, as the string literals used
  // here do.
  const char* _name;
  // Empty means that the variable was not set at all, which the destructor restores differently
  // from one set to an empty string.
  std::optional<std::string> _old;
};

TEST(DataDirectory, DefaultFollowsTheUserDataFolder) {
  // A relative, empty or unset XDG_DATA_HOME falls back to HOME, and with neither set the path is
  // relative to the working directory. A trailing slash does not end up doubled.
  const struct {
    const char *xdg, *home, *expected;
  } cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/counterthrow"},
      {"/data/xdg/", "/home/p", "/data/xdg/counterthrow"},
      {"relative/xdg", "/home/p", "/home/p/.local/share/counterthrow"},  // invalid, ignored
      {"", "/home/p", "/home/p/.local/share/counterthrow"},
      {nullptr, "/home/p", "/home/p/.local/share/counterthrow"},
      {nullptr, nullptr, "./counterthrow-data"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Platform::DataDirectory::DefaultPath(), c.expected);
  }
}

TEST(DataDirectory, OverrideWinsUntilCleared) {
  Platform::DataDirectory::SetPath("/tmp/somewhere/");
  EXPECT_EQ(Platform::DataDirectory::Path(), "/tmp/somewhere");
  Platform::DataDirectory::SetPath("");
  EXPECT_EQ(Platform::DataDirectory::Path(), Platform::DataDirectory::DefaultPath());
}

// Points the data folder somewhere for one test and back to the default after.
class ScopedDataPath {
 public:
  explicit ScopedDataPath(const std::string& path) { Platform::DataDirectory::SetPath(path); }
  // This clears the override and does not bring back an earlier one, so these objects do not nest.
  // Declared after the TempDirectory, it is destroyed first, before the folder itself goes.
  ~ScopedDataPath() { Platform::DataDirectory::SetPath(""); }
};

// A path that cannot be examined gives 0, which matches none of the modes expected below.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(DataDirectory, EveryLevelTheGameMakesIsOwnerOnly) {
  TestSupport::TempDirectory dir;
  ScopedDataPath data(dir.File("share/counterthrow"));
  const mode_t umaskBefore = ::umask(0);
  std::string error;
  // The result is kept so that the umask is restored before the ASSERT, which leaves the test when
  // it fails.
  const bool created = Platform::DataDirectory::Create(&error);
  ::umask(umaskBefore);
  ASSERT_TRUE(created) << error;
  EXPECT_EQ(ModeOf(dir.File("share")), 0700u);
  EXPECT_EQ(ModeOf(dir.File("share/counterthrow")), 0700u);
  // A folder that was there keeps the mode its owner gave it.
  ::chmod(dir.File("share/counterthrow").c_str(), 0750);
  EXPECT_TRUE(Platform::DataDirectory::Create());
  EXPECT_EQ(ModeOf(dir.File("share/counterthrow")), 0750u);
}

TEST(DataDirectory, AFileInPlaceOfTheFolderIsNamedOnce) {
  TestSupport::TempDirectory dir;
  const std::string path = dir.File("data-dir");
  std::ofstream(path) << "not a folder";
  ScopedDataPath data(path);
  Platform::Log::Capture log;
  EXPECT_FALSE(Platform::DataDirectory::Prepare());
  // The second call fails again but adds no warning: the count stays at one.
  EXPECT_FALSE(Platform::DataDirectory::Prepare());
  ASSERT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, path + ": the data folder is a regular file"));
  std::string error;
  EXPECT_FALSE(Platform::DataDirectory::Create(&error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("a regular file where a folder should be"), std::string::npos) << error;
}

TEST(DataDirectory, AFolderOthersMayWriteInIsWarnedAbout) {
  TestSupport::TempDirectory dir;
  const struct {
    mode_t mode;
    bool warned;
  } cases[] = {{0700, false}, {0755, false}, {0775, true}, {0777, true}, {0703, true}};
  for (const auto& c : cases) {
    const std::string path = dir.File("data-" + std::to_string(c.mode));
    std::filesystem::create_directory(path);
    ::chmod(path.c_str(), c.mode);
    ScopedDataPath data(path);
    Platform::Log::Capture log;
    EXPECT_TRUE(Platform::DataDirectory::Prepare());
    EXPECT_EQ(log.Contains(Platform::Log::Level::Warning, path + ": the data folder can be written by other users"),
              c.warned)
        << std::oct << c.mode;
  }
}

TEST(DataDirectory, PreparingRemovesWhatKilledRunsLeft) {
  TestSupport::TempDirectory dir;
  const std::string stale = dir.File("BaseSystemPlayerPrefs.dat.tmp-999999999-AbC123");
  // The name carries the writer's process id. This one is the running test, so its file counts as
  // a write in progress and stays.
  const std::string mine = dir.File("preferences.json.tmp-" + std::to_string(::getpid()) + "-AbC123");
  std::ofstream(stale) << "half a save";
  std::ofstream(mine) << "a write going on";
  ScopedDataPath data(dir.Path());
  EXPECT_TRUE(Platform::DataDirectory::Prepare());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(mine));
}

}  // namespace
