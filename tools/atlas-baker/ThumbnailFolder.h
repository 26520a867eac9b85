#pragma once
// Item thumbnails as PNG files in a folder, each named as the game looks it up
// ("thumbnail_hand_001.png" becomes the sprite "thumbnail_hand_001"). Larger pictures are scaled
// down to fit the thumbnail size.
#include <filesystem>

#include "tools/atlas-baker/SpriteSource.h"

namespace AtlasBaker {

class ThumbnailFolder : public SpriteSource {
 public:
  // Small enough that every item of the tables fits on one 1024 x 2048 page with the icons.
  static constexpr int THUMBNAIL_SIZE = 128;
  explicit ThumbnailFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
  std::string Describe() const override { return "thumbnails from " + _folder.string(); }
  bool Produce(std::vector<BakedSprite>& out) override;

 private:
  std::filesystem::path _folder;
};

}  // namespace AtlasBaker
