/*
 * BuildFigure makes a tree of unscaled joint nodes, hangs scaled mesh nodes from them with
 * AddPart, and returns pointers to the parts and to the four joints that swing. Pose turns only
 * those joints, and the elbows, knees and meshes below follow through the hierarchy.
 */
#pragma once
// Articulated figures of primitives, the way the game's characters are built: a hierarchy of joints
// with one mesh part under each. The render tests and the frame benchmark draw crowds of them.
#include <array>
#include <cmath>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace TestSupport {

// Plain pointers into the node tree, good only while those nodes exist. They start null and Pose
// does not check them, so pose only a figure that BuildFigure returned.
struct Figure {
  // Must match the number of AddPart calls in BuildFigure, which fills the slots by a running
  // index without a bounds check.
  static constexpr int PARTS = 12;
  Platform::Node* root = nullptr;
  std::array<Platform::MeshRenderer*, PARTS> parts{};
  Platform::Node* leftShoulder = nullptr;
  Platform::Node* rightShoulder = nullptr;
  Platform::Node* leftHip = nullptr;
  Platform::Node* rightHip = nullptr;

  // Swings arms and legs as in a walk, phase in radians.
  void Pose(float phase) const {
    // At phase 0 the limbs hang straight; at pi/2 the left arm and right leg are at +35 degrees,
    // the right arm and left leg at -35. Angles are set outright, so equal phases give equal
    // poses.
    const float swing = std::sin(phase) * 35.0f;
    leftShoulder->SetLocalEulerAngles({swing, 0, 0});
    rightShoulder->SetLocalEulerAngles({-swing, 0, 0});
    leftHip->SetLocalEulerAngles({-swing, 0, 0});
    rightHip->SetLocalEulerAngles({swing, 0, 0});
  }
};

// Offset and scale go on a node of the part's own, because scaling the joint would also stretch
// the joints below it.
inline Platform::MeshRenderer* AddPart(Platform::Node* joint, const char* name, Platform::PrimitiveType type,
                                       const glm::vec3& offset, const glm::vec3& scale, const Platform::Color& color,
                                       float outline) {
  Platform::Node* n = Platform::Node::Create(name, joint);
  n->SetLocalPosition(offset);
  n->SetLocalScale(scale);
  auto* r = n->AddComponent<Platform::MeshRenderer>();
  r->SetMesh(Platform::Primitives::Get(type));
  r->GetMaterial()->SetColor(Platform::Material::COLOR, color);
  r->GetMaterial()->SetFloat(Platform::Material::OUTLINE_WIDTH, outline);
  return r;
}

// A figure about 1.9 units tall standing on its root, facing -z (towards a camera looking along +z).
inline Figure BuildFigure(Platform::Node* parent, const glm::vec3& position, const Platform::Color& shirt,
                          float outline) {
  using Platform::PrimitiveType;
  Figure f;
  const Platform::Color skin{1.0f, 0.8f, 0.62f, 1.0f}, trousers{0.25f, 0.3f, 0.55f, 1.0f}, hat{0.9f, 0.2f, 0.2f, 1.0f};
  f.root = Platform::Node::Create("Figure", parent);
  f.root->SetLocalPosition(position);
  // The half turn puts the left limbs, built at negative x, on the parent's positive x side.
  f.root->SetLocalEulerAngles({0, 180, 0});
  auto joint = [](Platform::Node* p, const char* name, const glm::vec3& at) {
    Platform::Node* j = Platform::Node::Create(name, p);
    j->SetLocalPosition(at);
    return j;
  };
  // Each offset is relative to the joint above, so heights add up: hips 0.95, chest 1.05, neck
  // 1.60.
  Platform::Node* hips = joint(f.root, "Hips", {0, 0.95f, 0});
  Platform::Node* chest = joint(hips, "Chest", {0, 0.1f, 0});
  Platform::Node* neck = joint(chest, "Neck", {0, 0.55f, 0});
  f.leftShoulder = joint(chest, "LeftShoulder", {-0.3f, 0.48f, 0});
  f.rightShoulder = joint(chest, "RightShoulder", {0.3f, 0.48f, 0});
  // By the same sums the elbows sit at 1.21 and the knees at 0.48 above the root.
  Platform::Node* leftElbow = joint(f.leftShoulder, "LeftElbow", {0, -0.32f, 0});
  Platform::Node* rightElbow = joint(f.rightShoulder, "RightElbow", {0, -0.32f, 0});
  f.leftHip = joint(hips, "LeftHip", {-0.13f, -0.05f, 0});
  f.rightHip = joint(hips, "RightHip", {0.13f, -0.05f, 0});
  Platform::Node* leftKnee = joint(f.leftHip, "LeftKnee", {0, -0.42f, 0});
  Platform::Node* rightKnee = joint(f.rightHip, "RightKnee", {0, -0.42f, 0});
  // Slots follow the call order: pelvis, torso, head, hat, then arms and legs in left and right
  // pairs.
  int i = 0;
  f.parts[i++] = AddPart(hips, "Pelvis", PrimitiveType::Box, {0, 0, 0}, {0.42f, 0.2f, 0.24f}, trousers, outline);
  f.parts[i++] = AddPart(chest, "Torso", PrimitiveType::Box, {0, 0.25f, 0}, {0.5f, 0.5f, 0.28f}, shirt, outline);
  f.parts[i++] = AddPart(neck, "Head", PrimitiveType::Sphere, {0, 0.15f, 0}, {0.34f, 0.34f, 0.34f}, skin, outline);
  // Hung from the neck, not the head part, whose 0.34 scale would shrink it.
  f.parts[i++] = AddPart(neck, "Hat", PrimitiveType::Box, {0, 0.33f, 0}, {0.3f, 0.1f, 0.3f}, hat, outline);
  f.parts[i++] = AddPart(f.leftShoulder, "LeftUpperArm", PrimitiveType::Capsule, {0, -0.15f, 0}, {0.13f, 0.17f, 0.13f},
                         shirt, outline);
  f.parts[i++] = AddPart(f.rightShoulder, "RightUpperArm", PrimitiveType::Capsule, {0, -0.15f, 0},
                         {0.13f, 0.17f, 0.13f}, shirt, outline);
  f.parts[i++] =
      AddPart(leftElbow, "LeftForeArm", PrimitiveType::Capsule, {0, -0.15f, 0}, {0.11f, 0.16f, 0.11f}, skin, outline);
  f.parts[i++] =
      AddPart(rightElbow, "RightForeArm", PrimitiveType::Capsule, {0, -0.15f, 0}, {0.11f, 0.16f, 0.11f}, skin, outline);
  f.parts[i++] =
      AddPart(f.leftHip, "LeftThigh", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.16f, 0.22f, 0.16f}, trousers, outline);
  f.parts[i++] = AddPart(f.rightHip, "RightThigh", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.16f, 0.22f, 0.16f},
                         trousers, outline);
  f.parts[i++] =
      AddPart(leftKnee, "LeftShin", PrimitiveType::Capsule, {0, -0.22f, 0}, {0.14f, 0.23f, 0.14f}, trousers, outline);
  f.parts[i++] =
      AddPart(rightKnee, "RightShin", PrimitiveType::Capsule, {0, -0.22f, 0}, {0.14f, 0.23f, 0.14f}, trousers, outline);
  return f;
}

}  // namespace TestSupport
