#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/storage/DataDirectory.h"

namespace {

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(DataDirectory, DefaultFollowsTheUserDataFolder) {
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

}  // namespace
