// Thumbnails by name, each looked up in the atlas once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/SpriteAtlas.h"
#include "vorn/util/SpriteCache.h"

namespace {

// Looks sprites up by name through SpriteCache and checks that hits and misses are both
// remembered. This helper builds an atlas with a single 4 by 4 sprite, so any other name is a
// miss.
std::shared_ptr<Platform::UI::SpriteAtlas> SmallAtlas() {
  auto texture = std::make_shared<Platform::UI::UITexture>(8, 8, Platform::UI::TextureFormat::Rgba8);
  const nlohmann::json table = {{"sprites", {{{"name", "thumbnail_hand_001"}, {"rect", {0, 0, 4, 4}}}}}};
  return Platform::UI::SpriteAtlas::FromTable("Test/Atlas", texture, table);
}

TEST(SpriteCacheTest, RemembersFoundAndMissingNames) {
  Vorn::SpriteCache cache(SmallAtlas());
  const auto& found = cache.GetSprite("thumbnail_hand_001");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->name, "thumbnail_hand_001");
  EXPECT_EQ(found->size, glm::vec2(4, 4));
  // Comparing addresses proves that the same stored entry comes back, not an equal copy.
  EXPECT_EQ(&cache.GetSprite("thumbnail_hand_001"), &found) << "the second call is served from the cache";

  EXPECT_FALSE(cache.GetSprite("thumbnail_hand_999").has_value());
  EXPECT_FALSE(cache.GetSprite("thumbnail_hand_999").has_value());
  // Four lookups of two names leave two entries, one found and one missing.
  EXPECT_EQ(cache.CachedEntryCount(), 2u) << "a missing name is stored once and not asked again";
  EXPECT_TRUE(found.has_value()) << "entries stay put as the cache grows";
}

TEST(SpriteCacheTest, NoAtlasMeansEveryNameIsMissing) {
  Vorn::SpriteCache cache(nullptr);
  EXPECT_FALSE(cache.GetSprite("anything").has_value());
  // The miss is recorded even when there is no atlas to ask.
  EXPECT_EQ(cache.CachedEntryCount(), 1u);
}

}  // namespace
