/*
 * Holds the shared colours that figures, explosives and parts of the first-person hands are
 * painted with, and a list giving each a material name. Builders pass a constant along with every
 * shape, so changing one value recolours each model that uses it. The fourth component is 1.0
 * throughout.
 */
#pragma once
// The colours the models are painted in, as the screen shows them, with the names their materials
// carry in the written files (what a modelling program lists when an artist opens one).
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/GlbFile.h"

namespace ModelBuilder::Palette {

// Shared by the test figure and by the bare hand, the gloved forearm and the ninja's fingertips,
// so a change here shows in all of them.
constexpr Platform::Color SKIN{1.0f, 0.8f, 0.62f, 1.0f};
constexpr Platform::Color SHIRT{0.2f, 0.55f, 0.85f, 1.0f};
// Covers the figure's hip block as well as its legs, so the two read as one garment.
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
constexpr Platform::Color DYNAMITE{0.9f, 0.12f, 0.1f, 1.0f};
constexpr Platform::Color PAPER{0.96f, 0.9f, 0.72f, 1.0f};
// Also paints the bands round the dynamite bundle, not just the fuse.
constexpr Platform::Color FUSE{0.2f, 0.16f, 0.12f, 1.0f};
// The ball at the fuse's end; the three bars crossing it use the redder FLAME, green 0.42 against
// 0.85 here.
constexpr Platform::Color SPARK{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Platform::Color FLAME{1.0f, 0.42f, 0.05f, 1.0f};
// Nearly black, which is why the bomb carries a small WHITE box as a glint.
constexpr Platform::Color BOMB{0.14f, 0.15f, 0.2f, 1.0f};
constexpr Platform::Color GOLD{1.0f, 0.78f, 0.15f, 1.0f};
constexpr Platform::Color RED{0.88f, 0.12f, 0.14f, 1.0f};
constexpr Platform::Color BLUE{0.15f, 0.35f, 0.9f, 1.0f};
constexpr Platform::Color ORANGE{1.0f, 0.55f, 0.1f, 1.0f};
constexpr Platform::Color WHITE{0.97f, 0.97f, 0.95f, 1.0f};
constexpr Platform::Color BAMBOO{0.55f, 0.75f, 0.2f, 1.0f};
constexpr Platform::Color BAMBOO_NODE{0.35f, 0.52f, 0.12f, 1.0f};
constexpr Platform::Color BONE{0.95f, 0.92f, 0.8f, 1.0f};
constexpr Platform::Color GLASS{0.4f, 1.0f, 0.75f, 1.0f};
constexpr Platform::Color ICE{0.7f, 0.9f, 1.0f, 1.0f};
constexpr Platform::Color ICE_DEEP{0.25f, 0.6f, 0.95f, 1.0f};
constexpr Platform::Color VIOLET{0.55f, 0.2f, 0.9f, 1.0f};
constexpr Platform::Color GREEN{0.15f, 0.7f, 0.25f, 1.0f};

// Must be kept in step with the constants by hand: renaming a string changes the material name
// while the colour stays the same. Each call builds a new vector.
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
          {"Fletching", FLETCHING},
          {"Dynamite", DYNAMITE},
          {"Paper", PAPER},
          {"Fuse", FUSE},
          {"Spark", SPARK},
          {"Flame", FLAME},
          {"Bomb", BOMB},
          {"Gold", GOLD},
          {"Red", RED},
          {"Blue", BLUE},
          {"Orange", ORANGE},
          {"White", WHITE},
          {"Bamboo", BAMBOO},
          {"BambooNode", BAMBOO_NODE},
          {"Bone", BONE},
          {"Glass", GLASS},
          {"Ice", ICE},
          {"IceDeep", ICE_DEEP},
          {"Violet", VIOLET},
          {"Green", GREEN}};
}

}  // namespace ModelBuilder::Palette
