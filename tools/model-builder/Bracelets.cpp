#include "tools/model-builder/Bracelets.h"

#include <glm/gtc/constants.hpp>

#include "tools/model-builder/HandPalette.h"
#include "tools/model-builder/Palette.h"

namespace ModelBuilder::Bracelets {
namespace {

namespace P = HandPalette;
using Platform::Color;

// Where on the ring a piece sits: turned by degrees about z, then out to radius.
glm::mat4 OnRing(float degrees, float radius, float z = 0.0f) {
  return Place({0, 0, z}, {0, 0, degrees}) * Place({0, radius, 0});
}

// A band of flat boxes about the z axis: thickness outward from INNER_RADIUS, width along z.
void Ring(ShapeBuilder& s, float thickness, float width, int segments, const Color& color, float z = 0.0f,
          float inner = INNER_RADIUS) {
  const float r = inner + thickness * 0.5f;
  const float step = 360.0f / static_cast<float>(segments);
  const float chord = glm::two_pi<float>() * (inner + thickness) / static_cast<float>(segments) * 1.02f;
  for (int i = 0; i < segments; ++i)
    s.Box({chord, thickness, width}, OnRing(step * static_cast<float>(i), r, z), color);
}

// Pieces spaced evenly about the ring, each drawn by draw at its place.
template <typename Draw>
void Around(int count, float offsetDegrees, Draw draw) {
  for (int i = 0; i < count; ++i) draw(offsetDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count));
}

ShapeBuilder& Root(PartTree& t) { return t.Shapes(t.Add("Bracelet", PartTree::ROOT, {0, 0, 0})); }

PartTree PlainBand() {
  PartTree t;
  Ring(Root(t), 0.007f, 0.022f, 12, P::BAND);
  return t;
}

PartTree RopeCuff() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  // Two strands twisted about each other: lumps alternating front and back.
  int i = 0;
  Around(18, 0, [&](float a) {
    s.Sphere(0.0075f, 5, 3, OnRing(a, INNER_RADIUS + 0.008f, i++ % 2 ? 0.006f : -0.006f), P::ROPE);
  });
  Around(18, 10, [&](float a) { s.Sphere(0.006f, 5, 3, OnRing(a, INNER_RADIUS + 0.0065f), Palette::LEATHER); });
  return t;
}

PartTree SilverBangle() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  Ring(s, 0.005f, 0.009f, 14, P::SILVER, -0.007f);
  Ring(s, 0.005f, 0.009f, 14, P::SILVER, 0.007f);
  Around(7, 0, [&](float a) {
    s.Box({0.006f, 0.006f, 0.006f}, OnRing(a, INNER_RADIUS + 0.007f) * Place({0, 0, 0}, {45, 0, 45}), P::ICE);
  });
  return t;
}

PartTree SpikedCuff() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  Ring(s, 0.008f, 0.03f, 12, Palette::LEATHER);
  Around(8, 0, [&](float a) { s.Cylinder(0.008f, 0.0f, 0.022f, 5, OnRing(a, INNER_RADIUS + 0.018f), Palette::STEEL); });
  Ring(s, 0.002f, 0.004f, 12, Palette::STEEL_DARK, 0.013f, INNER_RADIUS + 0.008f);
  Ring(s, 0.002f, 0.004f, 12, Palette::STEEL_DARK, -0.013f, INNER_RADIUS + 0.008f);
  return t;
}

PartTree JadeBracelet() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  // A round, thick ring: two offset bands make its cross-section an octagon.
  Ring(s, 0.012f, 0.008f, 12, P::JADE);
  Ring(s, 0.008f, 0.014f, 12, P::JADE, 0.0f, INNER_RADIUS + 0.002f);
  s.Box({0.012f, 0.006f, 0.016f}, OnRing(0, INNER_RADIUS + 0.013f), P::GOLD);
  return t;
}

PartTree ChainWrap() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  // Two turns of chain, links alternately flat and on edge.
  int link = 0;
  for (float z : {-0.008f, 0.008f})
    Around(16, z > 0 ? 11.25f : 0.0f, [&](float a) {
      const bool flat = link++ % 2 == 0;
      s.Box(flat ? glm::vec3(0.017f, 0.004f, 0.009f) : glm::vec3(0.017f, 0.009f, 0.004f),
            OnRing(a, INNER_RADIUS + 0.005f, z), flat ? Palette::STEEL : Palette::STEEL_DARK);
    });
  return t;
}

PartTree WristWatch() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  Ring(s, 0.005f, 0.018f, 12, Palette::SHOES);
  // The case on top of the wrist (+y), its face looking up, the hands at ten past two.
  const glm::mat4 top = OnRing(0, INNER_RADIUS + 0.01f);
  s.Cylinder(0.017f, 0.017f, 0.01f, 8, top, P::SILVER);
  s.Cylinder(0.0145f, 0.0145f, 0.002f, 8, top * Place({0, 0.005f, 0}), P::WATCH_FACE);
  s.Box({0.002f, 0.002f, 0.01f}, top * Place({0, 0.0065f, 0}, {0, 60, 0}) * Place({0, 0, 0.005f}), Palette::EYE);
  s.Box({0.0025f, 0.002f, 0.009f}, top * Place({0, 0.0065f, 0}, {0, -60, 0}) * Place({0, 0, 0.004f}), Palette::EYE);
  s.Box({0.005f, 0.005f, 0.005f}, top * Place({0.019f, 0, 0}), P::SILVER);
  return t;
}

PartTree BeadString() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  const Color beads[3] = {P::BEAD_RED, P::BEAD_BLUE, P::BEAD_YELLOW};
  int i = 0;
  Around(12, 0, [&](float a) { s.Sphere(0.0095f, 6, 4, OnRing(a, INNER_RADIUS + 0.009f), beads[i++ % 3]); });
  return t;
}

PartTree RoyalArmlet() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  Ring(s, 0.007f, 0.03f, 14, P::GOLD);
  Ring(s, 0.004f, 0.005f, 14, P::GOLD_DARK, 0.016f, INNER_RADIUS + 0.006f);
  Ring(s, 0.004f, 0.005f, 14, P::GOLD_DARK, -0.016f, INNER_RADIUS + 0.006f);
  // A large ruby on top and jade stones round the rest.
  s.Cylinder(0.012f, 0.006f, 0.01f, 6, OnRing(0, INNER_RADIUS + 0.011f), P::RUBY);
  Around(4, 72, [&](float a) { s.Cylinder(0.006f, 0.003f, 0.006f, 5, OnRing(a, INNER_RADIUS + 0.009f), P::JADE); });
  return t;
}

PartTree PhoenixCuff() {
  PartTree t;
  ShapeBuilder& s = Root(t);
  Ring(s, 0.007f, 0.024f, 12, P::GOLD);
  // Flame feathers sweeping back from the band.
  const std::vector<glm::vec2> feather = {{0.0f, 0.0f}, {0.012f, 0.01f}, {0.006f, 0.032f}, {-0.006f, 0.02f}};
  Around(8, 22.5f, [&](float a) {
    s.Extrusion(feather, 0.004f,
                OnRing(a, INNER_RADIUS + 0.005f) * Place({0, 0, 0}, {-15, 0, 0}) * Place({0, 0, 0}, {0, 90, 0}),
                P::FLAME);
  });
  s.Extrusion({{0.0f, -0.012f}, {0.012f, 0.0f}, {0.0f, 0.014f}, {-0.012f, 0.0f}}, 0.006f,
              OnRing(0, INNER_RADIUS + 0.009f) * Place({0, 0, 0}, {90, 0, 0}), P::MAGMA_GLOW);
  return t;
}

}  // namespace

const std::vector<PartTree (*)()>& All() {
  static const std::vector<PartTree (*)()> bracelets = {PlainBand, RopeCuff,   SilverBangle, SpikedCuff,  JadeBracelet,
                                                        ChainWrap, WristWatch, BeadString,   RoyalArmlet, PhoenixCuff};
  return bracelets;
}

}  // namespace ModelBuilder::Bracelets
