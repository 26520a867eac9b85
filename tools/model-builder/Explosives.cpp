// Dynamite and the bomb: what reads from afar is the shape (a stick, a bundle, a ball) and the lit
// fuse on top, so the spark is drawn large and bright.
#include "tools/model-builder/Palette.h"
#include "tools/model-builder/Weapons.h"

namespace ModelBuilder::Weapons {
namespace {

// A stick 0.4 long along y at x-z offset, with paper ends.
void Stick(ShapeBuilder& s, const glm::vec3& at) {
  s.Cylinder(0.055f, 0.055f, 0.36f, 8, Place(at), Palette::DYNAMITE);
  for (float y : {-0.19f, 0.19f}) s.Cylinder(0.05f, 0.05f, 0.02f, 8, Place(at + glm::vec3(0, y, 0)), Palette::PAPER);
  s.Cylinder(0.058f, 0.058f, 0.06f, 8, Place(at + glm::vec3(0, 0.06f, 0)), Palette::PAPER);
}

// A fuse bending over from base, its spark at the end.
void Fuse(PartTree& t, int parent, const glm::vec3& base) {
  ShapeBuilder& fuse = t.Shapes(t.Add("Fuse", parent, base));
  fuse.Cylinder(0.012f, 0.012f, 0.08f, 4, Place({0, 0.04f, 0}), Palette::FUSE);
  fuse.Cylinder(0.012f, 0.012f, 0.08f, 4, Place({0, 0.1f, 0.025f}, {35, 0, 0}), Palette::FUSE);
  ShapeBuilder& spark = t.Shapes(t.Add("Spark", parent, base + glm::vec3(0, 0.14f, 0.05f)));
  spark.Sphere(0.04f, 6, 4, Place({0, 0, 0}), Palette::SPARK);
  for (float turn : {0.0f, 60.0f, 120.0f})
    spark.Box({0.14f, 0.018f, 0.018f}, Place({0, 0, 0}, {0, turn, 45}), Palette::FLAME);
}

}  // namespace

PartTree Dynamite() {
  PartTree t;
  const int root = t.Add("Dynamite", PartTree::ROOT, {0, 0, 0});
  Stick(t.Shapes(t.Add("Stick", root, {0, 0, 0})), {0, 0, 0});
  Fuse(t, root, {0, 0.2f, 0});
  return t;
}

PartTree Dynamites() {
  PartTree t;
  const int root = t.Add("Dynamites", PartTree::ROOT, {0, 0, 0});
  ShapeBuilder& sticks = t.Shapes(t.Add("Sticks", root, {0, 0, 0}));
  // Side by side along z so the three read side on, the middle one a little higher.
  for (float z : {-0.11f, 0.0f, 0.11f}) Stick(sticks, {0, z == 0.0f ? 0.02f : 0.0f, z});
  ShapeBuilder& bands = t.Shapes(t.Add("Bands", root, {0, 0, 0}));
  for (float y : {-0.1f, 0.12f}) bands.Box({0.125f, 0.035f, 0.34f}, Place({0, y, 0}), Palette::FUSE);
  Fuse(t, root, {0, 0.22f, 0});
  return t;
}

PartTree Bomb() {
  PartTree t;
  const int root = t.Add("Bomb", PartTree::ROOT, {0, 0, 0});
  ShapeBuilder& ball = t.Shapes(t.Add("Ball", root, {0, 0, 0}));
  ball.Sphere(0.2f, 10, 7, Place({0, 0, 0}), Palette::BOMB);
  // A glint on the upper front, so the ball reads round rather than as a hole in the sky.
  ball.Box({0.02f, 0.05f, 0.03f}, Place({-0.08f, 0.1f, -0.14f}, {30, 30, 0}), Palette::WHITE);
  t.Shapes(t.Add("Cap", root, {0, 0.2f, 0})).Cylinder(0.065f, 0.065f, 0.06f, 8, Place({0, 0, 0}), Palette::STEEL_DARK);
  Fuse(t, root, {0, 0.23f, 0});
  return t;
}

}  // namespace ModelBuilder::Weapons
