#pragma once
// The game's interface sprites, drawn from signed distances: panels and buttons that slice, the
// catch and counter markers, the guide hand, the coin, the settings, sound and vibration icons, the
// present box, lock, arrows, stars and the rest. White shapes are meant to be tinted by the image
// colour; the coin, the present box and the badge carry their own colours.
#include "tools/atlas-baker/SpriteSource.h"

namespace AtlasBaker {

class ProceduralIcons : public SpriteSource {
 public:
  std::string Describe() const override { return "procedural icons"; }
  bool Produce(std::vector<BakedSprite>& out) override;
};

}  // namespace AtlasBaker
