#pragma once
// Packs baked sprites onto one page, shelf by shelf, tallest first, with a gap around each that
// repeats its edge pixels (so filtering and mipmaps never pull in a neighbour), and writes the PNG
// and the rectangle table the game's sprite atlas reads.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/atlas-baker/SpriteSource.h"

namespace AtlasBaker {

class AtlasPacker {
 public:
  static constexpr int PAGE_WIDTH = 1024;
  static constexpr int MAX_PAGE_HEIGHT = 4096;
  static constexpr int GAP = 4;

  // Writes <stem>.png and <stem>.json; false with a message when the sprites do not fit or a file
  // cannot be written.
  // With a preview path, also writes the page over a sky-blue backdrop, to look at white sprites.
  static bool Write(std::vector<BakedSprite>& sprites, const std::filesystem::path& stem, std::string* error,
                    const std::filesystem::path& preview = {});
};

}  // namespace AtlasBaker
