#pragma once
// Where the atlas's sprites come from. The procedural icons are one source; item thumbnails are
// another: today PNG files from a folder, later renders of the item models, which only need to be
// one more source that hands over finished pictures.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "tools/atlas-baker/Raster.h"

namespace AtlasBaker {

struct BakedSprite {
  std::string name;
  Raster image;
  glm::vec4 border{0.0f};  // nine-slice insets in pixels: left, bottom, right, top
  glm::vec2 pivot{0.5f};
};

class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual std::string Describe() const = 0;
  // Appends its sprites; false (with a message already printed) when it failed outright.
  virtual bool Produce(std::vector<BakedSprite>& out) = 0;
};

}  // namespace AtlasBaker
