#pragma once
// The colours the models are painted in, as the screen shows them, with the names their materials
// carry in the written files (what a modelling program lists when an artist opens one).
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/GlbFile.h"

namespace ModelBuilder::Palette {

constexpr Platform::Color SKIN{1.0f, 0.8f, 0.62f, 1.0f};
constexpr Platform::Color SHIRT{0.2f, 0.55f, 0.85f, 1.0f};
constexpr Platform::Color TROUSERS{0.25f, 0.3f, 0.45f, 1.0f};
constexpr Platform::Color SHOES{0.25f, 0.17f, 0.12f, 1.0f};
constexpr Platform::Color HAIR{0.35f, 0.2f, 0.1f, 1.0f};
constexpr Platform::Color EYE{0.08f, 0.07f, 0.1f, 1.0f};
constexpr Platform::Color LEATHER{0.45f, 0.27f, 0.13f, 1.0f};
constexpr Platform::Color WOOD{0.62f, 0.42f, 0.22f, 1.0f};
constexpr Platform::Color STEEL{0.7f, 0.74f, 0.8f, 1.0f};
constexpr Platform::Color STEEL_EDGE{0.93f, 0.96f, 1.0f, 1.0f};
constexpr Platform::Color STEEL_DARK{0.38f, 0.41f, 0.47f, 1.0f};
constexpr Platform::Color FLETCHING{0.9f, 0.22f, 0.2f, 1.0f};

inline std::vector<Platform::Glb::NamedColor> Names() {
  return {{"Skin", SKIN},
          {"Shirt", SHIRT},
          {"Trousers", TROUSERS},
          {"Shoes", SHOES},
          {"Hair", HAIR},
          {"Eye", EYE},
          {"Leather", LEATHER},
          {"Wood", WOOD},
          {"Steel", STEEL},
          {"SteelEdge", STEEL_EDGE},
          {"SteelDark", STEEL_DARK},
          {"Fletching", FLETCHING}};
}

}  // namespace ModelBuilder::Palette
