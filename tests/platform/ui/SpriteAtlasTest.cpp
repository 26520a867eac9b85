// Sprite atlases by resource path: the rectangle table read right, and every way content can be
// broken reported once with the path, leaving images to draw as plain colour.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/ui/SpriteAtlas.h"
#include "support/TempAssets.h"

namespace {
using namespace Platform::UI;
using Platform::Log::Level;

// Writes small picture and table files into temporary assets, loads them as an atlas and compares
// the resulting sprites and log messages. A picture and its table share one resource path and
// differ only in extension. Loaded atlases stay in a cache shared by the whole process, failed
// ones included, so the fixture empties it before and after each test. A log capture is opened
// before loading, because the warnings are issued during the load.
class SpriteAtlasTest : public ::testing::Test {
 protected:
  // Several tests write different content under the same path; a cached atlas would hand one test
  // the sprites of another.
  SpriteAtlasTest() { SpriteAtlas::ClearCache(); }
  ~SpriteAtlasTest() override { SpriteAtlas::ClearCache(); }
  // A 64 x 32 picture: its left half opaque red, its right half half-transparent white.
  void WritePng(const std::string& resourcePath) {
    std::vector<unsigned char> px(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) {
        // Rows run from the top with four bytes a pixel, so pixel (40, 0) starts at byte 160.
        unsigned char* p = &px[(y * 64 + x) * 4];
        const bool left = x < 32;
        p[0] = 255;
        p[1] = p[2] = left ? 0 : 255;
        p[3] = left ? 255 : 128;
      }
    std::string png;
    // The encoder hands its bytes to the callback, which appends them to the string passed as
    // context, so the PNG never touches the disk before the asset is written.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
          static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, 64, 32, 4, px.data(), 64 * 4);
    _assets.Write(resourcePath, png, "png");
  }
  TestSupport::TempAssets _assets;
};

TEST_F(SpriteAtlasTest, ReadsRectanglesPivotsAndBorders) {
  WritePng("Test/UI/Atlas");
  _assets.Write("Test/UI/Atlas", R"({"sprites": [
    {"name": "red", "rect": [0, 0, 32, 32], "pivot": [0.5, 0], "border": [4, 5, 6, 7]},
    {"name": "white", "rect": [32, 8, 32, 16]}]})");
  Platform::Log::Capture log;
  const auto atlas = SpriteAtlas::Load("Test/UI/Atlas");
  ASSERT_TRUE(atlas->IsValid());
  EXPECT_EQ(atlas->SpriteCount(), 2u);
  const auto white = atlas->GetSprite("white");
  ASSERT_TRUE(white);
  EXPECT_EQ(white->size, glm::vec2(32, 16));
  // The rectangle covers rows 8 to 24 of 32, so its bottom edge is v = 0.75 and its top edge 0.25:
  // v grows downwards. Column 32 of 64 gives u = 0.5.
  EXPECT_EQ(white->uvBottomLeft, glm::vec2(0.5f, 24.0f / 32.0f)) << "rows count from the top of the picture";
  EXPECT_EQ(white->uvTopRight, glm::vec2(1.0f, 8.0f / 32.0f));
  // The table gives this sprite no pivot, so it falls back to the centre.
  EXPECT_EQ(white->pivot, glm::vec2(0.5f));
  const auto red = atlas->GetSprite("red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->pivot, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(red->border, glm::vec4(4, 5, 6, 7));
  EXPECT_EQ(red->texture, atlas->Texture());
  // Stored premultiplied: half-transparent white becomes half grey with half alpha.
  const auto& px = atlas->Texture()->Pixels();
  // Pixel (40, 0) lies in the white half: 255 * 128 / 255 = 128 in the colour channel, with alpha
  // unchanged.
  EXPECT_EQ(px[(0 * 64 + 40) * 4 + 0], 128);
  EXPECT_EQ(px[(0 * 64 + 40) * 4 + 3], 128);

  EXPECT_FALSE(atlas->GetSprite("blue"));
  EXPECT_EQ(log.Count(Level::Warning), 0u) << "a missing sprite is the caller's to report";
  // Compares the pointers, so a second atlas with equal content would not pass.
  EXPECT_EQ(SpriteAtlas::Load("Test/UI/Atlas"), atlas) << "loaded once";
}

TEST_F(SpriteAtlasTest, BrokenEntriesAreSkippedWithTheirNames) {
  WritePng("Test/UI/Atlas");
  // One fault per entry: "outside" ends at column 68 of a 64-wide picture, "shapeless" has two
  // numbers instead of four, one has no name, one repeats "ok", and the last has borders of 5 + 5
  // in a width of 8.
  _assets.Write("Test/UI/Atlas", R"({"sprites": [
    {"name": "ok", "rect": [0, 0, 8, 8]},
    {"name": "outside", "rect": [60, 0, 8, 8]},
    {"name": "shapeless", "rect": [1, 2]},
    {"rect": [0, 0, 4, 4]},
    {"name": "ok", "rect": [8, 0, 8, 8]},
    {"name": "fat border", "rect": [0, 0, 8, 8], "border": [5, 0, 5, 0]}]})");
  Platform::Log::Capture log;
  const auto atlas = SpriteAtlas::Load("Test/UI/Atlas");
  EXPECT_TRUE(atlas->IsValid());
  // The names come back in alphabetical order, not table order. "fat border" stays in the list
  // because only its border is dropped, not the sprite.
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"fat border", "ok"}));
  // The second "ok" starts at column 8 and would give 8 / 64 = 0.125.
  EXPECT_EQ(atlas->GetSprite("ok")->uvBottomLeft.x, 0.0f) << "the first of two equal names is kept";
  EXPECT_EQ(atlas->GetSprite("fat border")->border, glm::vec4(0.0f));
  EXPECT_TRUE(log.Contains(Level::Warning, "'outside'"));
  EXPECT_TRUE(log.Contains(Level::Warning, "'shapeless'"));
  EXPECT_TRUE(log.Contains(Level::Warning, "no name"));
  EXPECT_TRUE(log.Contains(Level::Warning, "used twice"));
  EXPECT_TRUE(log.Contains(Level::Warning, "'fat border'"));
}

TEST_F(SpriteAtlasTest, AMissingOrBrokenAtlasWarnsOnceAndComesBackEmpty) {
  WritePng("Test/UI/NoTable");
  _assets.Write("Test/UI/BadJson", "{\"sprites\": [", "json");
  WritePng("Test/UI/BadJson");
  // A well-formed table with an empty list, so the undecodable picture is what fails here.
  _assets.Write("Test/UI/BadPng", R"({"sprites": []})");
  _assets.Write("Test/UI/BadPng", "not a png", "png");
  // Valid JSON, but the key is "sprite" rather than "sprites".
  _assets.Write("Test/UI/NoList", R"({"sprite": []})");
  WritePng("Test/UI/NoList");
  for (const char* path :
       {"Test/UI/Missing", "Test/UI/NoTable", "Test/UI/BadJson", "Test/UI/BadPng", "Test/UI/NoList"}) {
    // A fresh capture for each path, so the count of one belongs to this path alone.
    Platform::Log::Capture log;
    const auto atlas = SpriteAtlas::Load(path);
    // Even a failed load returns an object, so callers can ask it for sprites without a null
    // check.
    ASSERT_NE(atlas, nullptr) << path;
    EXPECT_FALSE(atlas->IsValid()) << path;
    EXPECT_FALSE(atlas->GetSprite("anything")) << path;
    EXPECT_EQ(log.Count(Level::Warning), 1u) << path;
    EXPECT_TRUE(log.Contains(Level::Warning, path)) << path;
    // The failure is remembered, so asking again adds no second warning to the same capture.
    SpriteAtlas::Load(path);
    EXPECT_EQ(log.Count(Level::Warning), 1u) << path << ": not again";
  }
}

}  // namespace
