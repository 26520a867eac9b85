#include "tools/model-builder/Hands.h"

#include <array>
#include <string>

#include "tools/model-builder/HandPalette.h"
#include "tools/model-builder/Palette.h"

namespace ModelBuilder::Hands {
namespace {

namespace P = HandPalette;
using Platform::Color;

// How a finger's segments are drawn.
enum class Segment { Round, Boxy, Bone, Facet };
// What closes a fingertip.
enum class Tip { None, Nail, Claw, Point };

struct Look {
  Color arm, hand, finger, tip;
  Segment segment = Segment::Round;
  Tip tipKind = Tip::None;
  float thickness = 1.0f;  // fingers and palm, a gauntlet being thicker than skin
  bool solidArm = true;    // a skeleton's forearm is two bones instead
};

// The parts a look's decoration adds to.
struct Rig {
  int arm = 0, hand = 0;
  std::array<std::array<int, 2>, 5> fingers{};  // thumb, index, middle, ring, little; base and tip
};

constexpr float ELBOW_RADIUS = 0.046f;
constexpr float WRIST_RADIUS = 0.036f;
constexpr float KNUCKLE_Z = 0.09f;

struct FingerSpec {
  const char* name;
  float y, length, tipLength, radius, curl;
};
// Across the hand from the thumb side (+y) down; the index finger curls least.
constexpr std::array<FingerSpec, 4> FINGERS = {{{"Index", 0.028f, 0.045f, 0.038f, 0.0105f, -18.0f},
                                                {"Middle", 0.009f, 0.05f, 0.042f, 0.011f, -24.0f},
                                                {"Ring", -0.01f, 0.046f, 0.038f, 0.0105f, -30.0f},
                                                {"Little", -0.028f, 0.036f, 0.03f, 0.009f, -36.0f}}};

// Along +z from the part's origin, length long.
void DrawSegment(ShapeBuilder& s, Segment kind, float length, float radius, const Color& color) {
  const glm::mat4 along = Place({0, 0, length * 0.5f}, {90, 0, 0});
  switch (kind) {
    case Segment::Round: s.Cylinder(radius, radius * 0.9f, length, 6, along, color); break;
    case Segment::Boxy:
      s.Box({radius * 2.1f, radius * 2.0f, length * 1.02f}, Place({0, 0, length * 0.5f}), color);
      break;
    case Segment::Bone:
      s.Cylinder(radius * 0.42f, radius * 0.42f, length, 5, along, color);
      s.Sphere(radius * 0.72f, 5, 3, Place({0, 0, 0}), color);
      break;
    case Segment::Facet: s.Cylinder(radius * 1.1f, radius * 0.8f, length, 4, along, color); break;
  }
}

void DrawTip(ShapeBuilder& s, const Look& look, float length, float radius) {
  switch (look.tipKind) {
    case Tip::None: break;
    case Tip::Nail:  // on the back of the finger (+x)
      s.Box({0.004f, radius * 1.3f, radius * 1.5f}, Place({radius * 0.9f, 0, length * 0.72f}), look.tip);
      break;
    case Tip::Claw:  // hooked in toward the palm
      s.Cylinder(radius * 0.85f, 0.0f, radius * 3.2f, 5,
                 Place({-radius * 0.5f, 0, length + radius * 1.2f}, {90, -25, 0}), look.tip);
      break;
    case Tip::Point:
      s.Cylinder(radius * 0.95f, 0.0f, radius * 2.4f, 4, Place({0, 0, length + radius * 1.2f}, {90, 0, 0}), look.tip);
      break;
  }
}

Rig Build(PartTree& t, const Look& look) {
  Rig rig;
  const float k = look.thickness;
  rig.arm = t.Add("RightForeArm", PartTree::ROOT, {0, 0, 0});
  if (look.solidArm)
    t.Shapes(rig.arm).Cylinder(ELBOW_RADIUS, WRIST_RADIUS, WRIST_Z, 8, Place({0, 0, WRIST_Z * 0.5f}, {90, 0, 0}),
                               look.arm);
  rig.hand = t.Add("RightHand", rig.arm, {0, 0, WRIST_Z});
  ShapeBuilder& palm = t.Shapes(rig.hand);
  if (look.segment == Segment::Bone) {
    // Bones of the palm, fanned from the wrist to each knuckle.
    palm.Box({0.022f, 0.05f, 0.022f}, Place({0, 0, 0.012f}), look.hand);
    for (const FingerSpec& f : FINGERS)
      palm.Cylinder(0.0055f, 0.0065f, KNUCKLE_Z - 0.02f, 5, Place({0, f.y * 0.75f, 0.055f}, {90, 0, 0}), look.hand);
  } else {
    palm.Box({0.032f * k, 0.084f * k, KNUCKLE_Z + 0.008f}, Place({0, 0, KNUCKLE_Z * 0.5f}), look.hand);
    // The heel of the thumb.
    palm.Box({0.026f * k, 0.03f * k, 0.05f}, Place({-0.008f, 0.03f * k, 0.03f}, {0, 0, 20}), look.hand);
  }
  t.Add("weapon_001", rig.hand, {-0.035f * k, 0, 0.05f});

  const std::array<std::string, 2> joint = {"1", "2"};
  for (size_t i = 0; i < FINGERS.size(); ++i) {
    const FingerSpec& f = FINGERS[i];
    const float r = f.radius * k;
    const int base = t.Add(std::string(f.name) + joint[0], rig.hand,
                           {0, f.y * k, KNUCKLE_Z - 0.004f * static_cast<float>(i)}, {0, f.curl, 0});
    DrawSegment(t.Shapes(base), look.segment, f.length, r, look.finger);
    const int tip = t.Add(std::string(f.name) + joint[1], base, {0, 0, f.length}, {0, f.curl * 1.3f, 0});
    DrawSegment(t.Shapes(tip), look.segment, f.tipLength, r * 0.92f, look.finger);
    DrawTip(t.Shapes(tip), look, f.tipLength, r * 0.92f);
    rig.fingers[i + 1] = {base, tip};
  }
  // The thumb: from the heel of the hand, forward, up and in.
  const float r = 0.012f * k;
  const int thumb = t.Add("Thumb1", rig.hand, {-0.01f * k, 0.04f * k, 0.03f}, {-30, -30, 0});
  DrawSegment(t.Shapes(thumb), look.segment, 0.04f, r, look.finger);
  const int thumbTip = t.Add("Thumb2", thumb, {0, 0, 0.04f}, {0, -20, 0});
  DrawSegment(t.Shapes(thumbTip), look.segment, 0.033f, r * 0.92f, look.finger);
  DrawTip(t.Shapes(thumbTip), look, 0.033f, r * 0.92f);
  rig.fingers[0] = {thumb, thumbTip};
  return rig;
}

// A band around the forearm at z, radius r (the forearm's there plus a little), width along z.
void Band(PartTree& t, const Rig& rig, float z, float r, float width, const Color& color, int segments = 8) {
  t.Shapes(rig.arm).Cylinder(r, r, width, segments, Place({0, 0, z}, {90, 0, 0}), color);
}

float ArmRadiusAt(float z) { return ELBOW_RADIUS + (WRIST_RADIUS - ELBOW_RADIUS) * (z / WRIST_Z); }

PartTree BareHand() {
  PartTree t;
  Build(t, {Palette::SKIN, Palette::SKIN, Palette::SKIN, P::NAIL, Segment::Round, Tip::Nail});
  return t;
}

PartTree LeatherGlove() {
  PartTree t;
  const Rig rig = Build(t, {Palette::SKIN, P::GLOVE, P::GLOVE, P::GLOVE_SEAM, Segment::Round, Tip::None, 1.08f});
  // The glove's flared cuff over the wrist, past where a bracelet sits.
  t.Shapes(rig.arm).Cylinder(0.041f, 0.046f, 0.035f, 8, Place({0, 0, WRIST_Z + 0.002f}, {90, 0, 0}), P::GLOVE);
  t.Shapes(rig.arm).Cylinder(0.047f, 0.047f, 0.006f, 8, Place({0, 0, WRIST_Z - 0.012f}, {90, 0, 0}), P::GLOVE_SEAM);
  // Seams down the back of the hand toward each knuckle.
  for (const FingerSpec& f : FINGERS)
    t.Shapes(rig.hand).Box({0.004f, 0.004f, 0.07f}, Place({0.018f, f.y * 1.08f, 0.05f}), P::GLOVE_SEAM);
  return t;
}

PartTree NinjaWrap() {
  PartTree t;
  const Rig rig = Build(t, {P::WRAP, P::WRAP, P::WRAP, Palette::SKIN, Segment::Round, Tip::None, 1.03f});
  // Turns of cloth up the forearm, alternating shades, each a little tilted.
  for (int i = 0; i < 7; ++i) {
    const float z = 0.03f + 0.035f * static_cast<float>(i);
    t.Shapes(rig.arm).Cylinder(ArmRadiusAt(z) + 0.002f, ArmRadiusAt(z) + 0.002f, 0.014f, 8,
                               Place({0, 0, z}, {90 + (i % 2 ? 8.0f : -8.0f), 0, 0}), P::WRAP_LIGHT);
  }
  // Bare fingertips poke out of the wrap.
  for (size_t i = 0; i < 5; ++i) {
    const int tip = rig.fingers[i][1];
    const float len = i == 0 ? 0.033f : FINGERS[i - 1].tipLength;
    const float r = (i == 0 ? 0.012f : FINGERS[i - 1].radius) * 0.95f;
    t.Shapes(tip).Cylinder(r, r * 0.85f, len * 0.45f, 6, Place({0, 0, len * 0.8f}, {90, 0, 0}), Palette::SKIN);
  }
  t.Shapes(rig.hand).Box({0.036f, 0.088f, 0.014f}, Place({0, 0, 0.03f}, {0, 0, 0}), P::WRAP_LIGHT);
  return t;
}

PartTree IronGauntlet() {
  PartTree t;
  const Rig rig = Build(t, {P::IRON, P::IRON, P::IRON, P::IRON_DARK, Segment::Boxy, Tip::Point, 1.15f});
  // A vambrace down the forearm with dark rims, narrow enough at the wrist for a bracelet.
  t.Shapes(rig.arm).Cylinder(0.054f, 0.041f, 0.19f, 8, Place({0, 0, 0.1f}, {90, 0, 0}), P::IRON);
  Band(t, rig, 0.01f, 0.056f, 0.014f, P::IRON_DARK);
  Band(t, rig, 0.19f, 0.044f, 0.012f, P::IRON_DARK);
  // A ridge down the top and a plate over the knuckles.
  t.Shapes(rig.arm).Box({0.012f, 0.014f, 0.18f}, Place({0.028f, 0.036f, 0.1f}, {0, 0, 45}), P::IRON_DARK);
  t.Shapes(rig.hand).Box({0.05f, 0.1f, 0.03f}, Place({0.006f, 0, KNUCKLE_Z - 0.012f}), P::IRON_DARK);
  t.Shapes(rig.hand).Box({0.044f, 0.094f, 0.05f}, Place({0.003f, 0, 0.03f}), P::IRON);
  return t;
}

PartTree RobotClaw() {
  PartTree t;
  const Rig rig = Build(t, {P::ROBOT_JOINT, P::ROBOT, P::ROBOT, P::ROBOT_JOINT, Segment::Boxy, Tip::Claw, 1.1f});
  // Armour shells on the forearm with a light strip; joint balls at every knuckle.
  t.Shapes(rig.arm).Box({0.085f, 0.07f, 0.16f}, Place({0, 0, 0.1f}), P::ROBOT);
  t.Shapes(rig.arm).Box({0.01f, 0.02f, 0.12f}, Place({0.044f, 0.0f, 0.1f}), P::ROBOT_LIGHT);
  t.Shapes(rig.hand).Sphere(0.03f, 6, 4, Place({0, 0, 0}), P::ROBOT_JOINT);
  t.Shapes(rig.hand).Box({0.006f, 0.025f, 0.025f}, Place({0.02f, 0, 0.045f}), P::ROBOT_LIGHT);
  for (const auto& f : rig.fingers) t.Shapes(f[1]).Sphere(0.011f, 6, 4, Place({0, 0, 0}), P::ROBOT_JOINT);
  return t;
}

PartTree ZombieHand() {
  PartTree t;
  const Rig rig = Build(t, {P::ZOMBIE, P::ZOMBIE, P::ZOMBIE, P::BONE_DARK, Segment::Round, Tip::Claw});
  // A torn sleeve at the elbow, sores, and bone showing through on the back of the hand.
  t.Shapes(rig.arm).Cylinder(0.052f, 0.05f, 0.06f, 7, Place({0, 0, 0.03f}, {92, 6, 0}), P::RAG);
  for (float a : {0.0f, 70.0f, 150.0f, 230.0f, 300.0f})
    t.Shapes(rig.arm).Cylinder(0.012f, 0.0f, 0.035f, 3,
                               Place({0, 0, 0.06f}, {0, a, 0}) * Place({0, 0.045f, 0.012f}, {170, 0, 0}), P::RAG);
  t.Shapes(rig.arm).Box({0.012f, 0.03f, 0.05f}, Place({0.036f, 0.01f, 0.15f}, {0, 0, 20}), P::ZOMBIE_WOUND);
  t.Shapes(rig.arm).Box({0.03f, 0.012f, 0.03f}, Place({-0.01f, 0.04f, 0.11f}), P::ZOMBIE_WOUND);
  t.Shapes(rig.hand).Box({0.006f, 0.05f, 0.04f}, Place({0.016f, -0.01f, 0.05f}), P::ZOMBIE_WOUND);
  t.Shapes(rig.hand).Box({0.008f, 0.006f, 0.05f}, Place({0.018f, -0.01f, 0.05f}), P::BONE);
  return t;
}

PartTree SkeletonHand() {
  PartTree t;
  Look look{P::BONE, P::BONE, P::BONE, P::BONE, Segment::Bone, Tip::None};
  look.solidArm = false;
  const Rig rig = Build(t, look);
  // The two bones of the forearm, knobbed at both ends, side by side.
  ShapeBuilder& arm = t.Shapes(rig.arm);
  for (float y : {0.014f, -0.014f}) {
    arm.Cylinder(0.009f, 0.008f, WRIST_Z - 0.02f, 6, Place({0, y, WRIST_Z * 0.5f}, {90, 0, 0}), P::BONE);
    arm.Sphere(0.015f, 6, 4, Place({0, y, 0.012f}), P::BONE_DARK);
    arm.Sphere(0.013f, 6, 4, Place({0, y, WRIST_Z - 0.01f}), P::BONE_DARK);
  }
  for (const auto& f : rig.fingers) t.Shapes(f[1]).Sphere(0.007f, 6, 4, Place({0, 0, 0}), P::BONE_DARK);
  return t;
}

PartTree GoldFist() {
  PartTree t;
  const Rig rig = Build(t, {P::GOLD, P::GOLD, P::GOLD, P::GOLD_DARK, Segment::Boxy, Tip::None, 1.18f});
  t.Shapes(rig.arm).Cylinder(0.056f, 0.041f, 0.2f, 8, Place({0, 0, 0.1f}, {90, 0, 0}), P::GOLD);
  Band(t, rig, 0.012f, 0.058f, 0.018f, P::GOLD_DARK);
  Band(t, rig, 0.2f, 0.045f, 0.012f, P::GOLD_DARK);
  // A ruby set in the back of the fist and a heavy knuckle bar.
  t.Shapes(rig.hand).Box({0.046f, 0.1f, 0.05f}, Place({0.004f, 0, 0.04f}), P::GOLD);
  t.Shapes(rig.hand).Cylinder(0.016f, 0.0f, 0.012f, 6, Place({0.031f, 0, 0.04f}, {0, 0, -90}), P::RUBY);
  t.Shapes(rig.hand).Box({0.054f, 0.108f, 0.024f}, Place({0.006f, 0, KNUCKLE_Z - 0.01f}), P::GOLD_DARK);
  return t;
}

PartTree FrostHand() {
  PartTree t;
  const Rig rig = Build(t, {P::FROST, P::FROST, P::FROST, P::ICE, Segment::Round, Tip::Point});
  // Ice shards growing out of the forearm and the back of the hand.
  const std::array<glm::vec3, 5> shards = {
      {{0, 0.05f, 0}, {40, 0.09f, 20}, {-35, 0.13f, -15}, {10, 0.17f, 30}, {70, 0.07f, -25}}};
  for (const glm::vec3& s : shards)
    t.Shapes(rig.arm).Cylinder(
        0.012f, 0.0f, 0.06f, 4,
        Place({0, 0, s.y}, {0, 0, -90 + s.x}) * Place({0, ArmRadiusAt(s.y) + 0.02f, 0}, {s.z, 0, 0}), P::ICE);
  t.Shapes(rig.hand).Cylinder(0.01f, 0.0f, 0.04f, 4, Place({0.03f, 0.01f, 0.04f}, {0, 0, -70}), P::ICE);
  t.Shapes(rig.hand).Cylinder(0.008f, 0.0f, 0.032f, 4, Place({0.028f, -0.02f, 0.055f}, {0, 0, -110}), P::ICE);
  Band(t, rig, 0.02f, 0.05f, 0.02f, P::ICE, 6);
  return t;
}

PartTree DragonClaw() {
  PartTree t;
  const Rig rig = Build(t, {P::DRAGON, P::DRAGON, P::DRAGON, P::CLAW, Segment::Round, Tip::Claw, 1.1f});
  // A row of spines down the back (+x) of the forearm and the hand, the pale belly on the palm side.
  for (int i = 0; i < 4; ++i) {
    const float z = 0.03f + 0.045f * static_cast<float>(i);
    t.Shapes(rig.arm).Cylinder(0.011f, 0.0f, 0.04f, 4,
                               Place({ArmRadiusAt(z) + 0.01f, 0, z}, {0, 0, -90}) * Place({0, 0, 0}, {35, 0, 0}),
                               P::DRAGON_BELLY);
  }
  t.Shapes(rig.arm).Box({0.012f, 0.05f, 0.19f}, Place({-0.035f, 0, 0.095f}), P::DRAGON_BELLY);
  t.Shapes(rig.hand).Cylinder(0.009f, 0.0f, 0.03f, 4, Place({0.025f, 0, 0.04f}, {0, 0, -90}), P::DRAGON_BELLY);
  return t;
}

PartTree MagmaFist() {
  PartTree t;
  const Rig rig =
      Build(t, {P::MAGMA_ROCK, P::MAGMA_ROCK, P::MAGMA_ROCK, P::MAGMA_GLOW, Segment::Boxy, Tip::Point, 1.12f});
  // Glowing cracks between lumps of rock.
  ShapeBuilder& arm = t.Shapes(rig.arm);
  const std::array<glm::vec3, 6> lumps = {
      {{0, 0.04f, 0}, {60, 0.08f, 10}, {130, 0.12f, -10}, {200, 0.05f, 15}, {260, 0.16f, 0}, {320, 0.19f, -15}}};
  for (const glm::vec3& l : lumps)
    arm.Box({0.03f, 0.012f, 0.035f},
            Place({0, 0, l.y}, {0, 0, l.x}) * Place({0, ArmRadiusAt(l.y) + 0.002f, 0}, {0, l.z, 0}), P::MAGMA_ROCK);
  // Cracks glowing through: tilted rings just proud of the rock.
  for (int i = 0; i < 4; ++i) {
    const float z = 0.04f + 0.045f * static_cast<float>(i);
    arm.Cylinder(ArmRadiusAt(z) + 0.0015f, ArmRadiusAt(z) + 0.0015f, 0.006f, 8,
                 Place({0, 0, z}, {90 + (i % 2 ? 14.0f : -14.0f), 0, 22.5f * static_cast<float>(i)}), P::MAGMA_GLOW);
  }
  t.Shapes(rig.hand).Box({0.008f, 0.09f, 0.008f}, Place({0.017f, 0, 0.04f}, {30, 0, 0}), P::MAGMA_GLOW);
  t.Shapes(rig.hand).Box({0.008f, 0.008f, 0.08f}, Place({0.017f, 0.01f, 0.05f}), P::MAGMA_GLOW);
  for (const auto& f : rig.fingers) t.Shapes(f[1]).Box({0.026f, 0.026f, 0.006f}, Place({0, 0, 0}), P::MAGMA_GLOW);
  return t;
}

PartTree CrystalHand() {
  PartTree t;
  const Rig rig =
      Build(t, {P::CRYSTAL, P::CRYSTAL, P::CRYSTAL_LIGHT, P::CRYSTAL_LIGHT, Segment::Facet, Tip::Point, 1.1f});
  // Clusters of crystal standing out of the forearm.
  const std::array<glm::vec3, 4> shards = {
      {{20, 0.06f, 0.018f}, {-50, 0.12f, 0.014f}, {90, 0.16f, 0.012f}, {160, 0.09f, 0.015f}}};
  for (const glm::vec3& s : shards)
    t.Shapes(rig.arm).Cylinder(
        s.z, 0.0f, s.z * 5.0f, 4,
        Place({0, 0, s.y}, {0, 0, s.x}) * Place({0, ArmRadiusAt(s.y) + s.z * 2.0f, 0}, {-20, 45, 0}), P::CRYSTAL_LIGHT);
  t.Shapes(rig.hand).Cylinder(0.012f, 0.0f, 0.04f, 4, Place({0.03f, 0, 0.045f}, {0, 45, -90}), P::CRYSTAL_LIGHT);
  return t;
}

}  // namespace

const std::vector<PartTree (*)()>& All() {
  static const std::vector<PartTree (*)()> hands = {BareHand,  LeatherGlove, NinjaWrap,    IronGauntlet,
                                                    RobotClaw, ZombieHand,   SkeletonHand, GoldFist,
                                                    FrostHand, DragonClaw,   MagmaFist,    CrystalHand};
  return hands;
}

}  // namespace ModelBuilder::Hands
