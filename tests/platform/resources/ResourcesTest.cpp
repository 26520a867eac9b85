// Resource paths: formatting from content patterns, and paths that must stay inside the assets.
#include <gtest/gtest.h>

#include "platform/resources/Resources.h"
#include "support/TempAssets.h"

namespace {

TEST(ResourcesTest, FormatsNumberPlaceholdersOfContentPatterns) {
  struct Case {
    const char* pattern;
    int value;
    const char* expected;
  } cases[] = {
      {"Ingame/Weapon/Weapon_{0:D3}", 2, "Ingame/Weapon/Weapon_002"},
      {"Common/Effects/EF_{0:D3}/EF_{0:D3}", 51, "Common/Effects/EF_051/EF_051"},
      {"thumbnail_hand_{0:D3}", 1234, "thumbnail_hand_1234"},
      {"Stage_{0}", 7, "Stage_7"},
      {"NoNumberHere", 3, "NoNumberHere"},
      {"Broken_{0", 3, "Broken_{0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::Resources::FormatPath(c.pattern, c.value), c.expected) << c.pattern;
}

TEST(ResourcesTest, FormatsTwoNumberPatterns) {
  using Platform::Resources::FormatPath;
  EXPECT_EQ(FormatPath("Ingame/Weapon/Weapon_{0:D3}_{1:D3}", 1, 7), "Ingame/Weapon/Weapon_001_007");
  EXPECT_EQ(FormatPath("{1}-{0:D2}-{1:D3}", 4, 56), "56-04-056");
  // One number leaves a second placeholder as written, so a pattern given too few numbers shows it.
  EXPECT_EQ(FormatPath("Weapon_{0:D3}_{1:D3}", 1), "Weapon_001_{1:D3}");
}

TEST(ResourcesTest, PathsThatLeaveTheAssetFoldersAreRefused) {
  TestSupport::TempAssets assets;
  assets.Write("Inside/File", "{}");
  EXPECT_TRUE(Platform::Resources::FindFile("Inside/File", "json"));
  for (const char* bad : {"../Inside/File", "Inside/../../etc/passwd", "/etc/passwd", "Inside\\File", ""})
    EXPECT_FALSE(Platform::Resources::FindFile(bad, "json")) << bad;
}

}  // namespace
