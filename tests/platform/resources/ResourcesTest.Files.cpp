// Reading an asset's raw bytes: a file that is found but cannot be read is named with the reason,
// and nothing in the asset folders can make a read wait for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "support/HangGuard.h"
#include "support/OddFiles.h"
#include "support/PermissionsApply.h"
#include "support/TempAssets.h"

namespace {

namespace Resources = Platform::Resources;

TEST(ResourceFiles, RawReadsTakeOnlyReadableRegularFiles) {
  TestSupport::HangGuard guard;
  TestSupport::PermissionsApply permissions;
  ASSERT_TRUE(permissions.Active());
  TestSupport::TempAssets assets;
  assets.Write("Cases/table", "id,name\n1,a\n", "csv");
  EXPECT_EQ(Resources::LoadText("Cases/table", "csv"), "id,name\n1,a\n");
  EXPECT_EQ(Resources::LoadBytes("Cases/table", "csv")->size(), 12u);

  const struct {
    TestSupport::Odd kind;
    const char* what;
    const char* warning;  // nullptr: not found at all, which callers word themselves
  } cases[] = {
      {TestSupport::Odd::Unreadable, "a file without permission", "Permission denied"},
      {TestSupport::Odd::Fifo, "a FIFO", nullptr},
      {TestSupport::Odd::LinkToFifo, "a link to a FIFO", nullptr},
      {TestSupport::Odd::Device, "a device", nullptr},
      {TestSupport::Odd::Folder, "a folder", nullptr},
  };
  for (const auto& c : cases) {
    const std::string path = (assets.Dir() / "Cases/odd.csv").string();
    ASSERT_TRUE(TestSupport::Plant(c.kind, path)) << c.what;
    Platform::Log::Capture log;
    EXPECT_FALSE(Resources::LoadText("Cases/odd", "csv")) << c.what;
    EXPECT_FALSE(Resources::LoadBytes("Cases/odd", "csv")) << c.what;
    if (c.warning) {
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, path + ": " + c.warning)) << c.what;
    } else {
      EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 0u) << c.what;
    }
    TestSupport::Unplant(c.kind, path);
  }
}

}  // namespace
