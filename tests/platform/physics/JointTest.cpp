// Joints keep a ragdoll's parts together and inside their limits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "support/PhysicsTestSupport.h"

namespace {

using namespace PhysicsTest;
using Platform::Rigidbody;

class JointTest : public PhysicsFixture {};

TEST_F(JointTest, AHingeSwingsAboutItsAxisWithinItsLimits) {
  // A rod hanging from the world at the origin, free to swing in the x-y plane.
  Node* rod = MakeBox("Rod", {0, -0.5f, 0}, {0.1f, 1, 0.1f});
  Rigidbody* rb = AddBody(rod);
  auto* hinge = rod->AddComponent<Platform::HingeJoint>();
  hinge->SetAnchor({0, 0.5f, 0});
  hinge->SetAxis({0, 0, 1});
  hinge->SetLimits(true, -30.0f, 30.0f);
  Step();
  // Swinging at 300 degrees a second about the pivot: enough to pass 80 degrees unchecked.
  rb->SetAngularVelocity({0, 0, 300});
  rb->SetVelocity({glm::radians(300.0f) * 0.5f, 0, 0});

  float widest = 0.0f, drift = 0.0f, offAxis = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Step();
    const float angle = std::acos(std::clamp(rod->Up().y, -1.0f, 1.0f)) * Platform::Math::RAD2DEG;
    widest = std::max(widest, angle);
    drift = std::max(drift, glm::length(rod->TransformPoint({0, 0.5f, 0})));
    offAxis = std::max(offAxis, std::fabs(rod->Position().z));
  }
  EXPECT_GT(widest, 20.0f);
  EXPECT_LT(widest, 36.0f) << "the stop catches it within one step's swing (6 degrees here)";
  EXPECT_LT(drift, 0.05f) << "the pivot holds, even as the rod slams into the stop";
  EXPECT_LT(offAxis, 0.01f) << "a hinge turns about one axis only";
}

TEST_F(JointTest, AnAnimatedFigureFallsAsOneRagdollWithItsLimbsInRange) {
  MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  // Torso, with an upper arm on a character joint and a forearm on an elbow hinge, all kinematic and
  // weightless while the animation drives them, as a standing enemy is.
  Node* torso = MakeBox("Torso", {0, 3, 0}, {0.6f, 0.8f, 0.3f});
  Rigidbody* torsoBody = AddBody(torso, true, false);
  Node* upper = MakeBox("UpperArm", {0.55f, 3.3f, 0}, {0.5f, 0.15f, 0.15f}, 0, torso);
  Rigidbody* upperBody = AddBody(upper, true, false);
  auto* shoulder = upper->AddComponent<Platform::CharacterJoint>();
  shoulder->SetConnectedBody(torsoBody);
  shoulder->SetAnchor({-0.25f, 0, 0});
  shoulder->SetAxis({1, 0, 0});
  shoulder->SetSwingLimits(45.0f, 45.0f);
  Node* fore = MakeBox("Forearm", {1.05f, 3.3f, 0}, {0.5f, 0.12f, 0.12f}, 0, upper);
  Rigidbody* foreBody = AddBody(fore, true, false);
  auto* elbow = fore->AddComponent<Platform::HingeJoint>();
  elbow->SetConnectedBody(upperBody);
  elbow->SetAnchor({-0.25f, 0, 0});
  elbow->SetAxis({0, 0, 1});
  elbow->SetLimits(true, 0.0f, 120.0f);
  Step();

  // Walk and wave: the nodes say where everything is, the joints pull at nothing.
  for (int i = 1; i <= 30; ++i) {
    torso->SetPosition({0.05f * static_cast<float>(i), 3, 0});
    upper->SetLocalEulerAngles({0, 0, 20.0f * std::sin(0.2f * static_cast<float>(i))});
    Step();
  }
  EXPECT_NEAR(torso->Position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(Platform::Math::DeltaAngle(upper->LocalEulerAngles().z, 20.0f * std::sin(6.0f)), 0.0f, 1e-3f);

  // Beaten: physics takes over, and the struck limb is thrown hard back and up.
  for (Rigidbody* rb : {torsoBody, upperBody, foreBody}) {
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
  }
  foreBody->AddForce({0, 3, -4}, Platform::ForceMode::Impulse);
  torsoBody->AddForce({0, 1, -1}, Platform::ForceMode::Impulse);

  float shoulderGap = 0.0f, elbowGap = 0.0f, swing = 0.0f;
  for (int i = 0; i < 200; ++i) {
    Step();
    shoulderGap = std::max(
        shoulderGap, glm::distance(upper->TransformPoint({-0.25f, 0, 0}), torso->TransformPoint({0.3f, 0.3f, 0})));
    elbowGap =
        std::max(elbowGap, glm::distance(fore->TransformPoint({-0.25f, 0, 0}), upper->TransformPoint({0.25f, 0, 0})));
    const float cosine = glm::dot(upper->Right(), torso->Right());
    swing = std::max(swing, std::acos(std::clamp(cosine, -1.0f, 1.0f)) * Platform::Math::RAD2DEG);
  }
  EXPECT_LT(shoulderGap, 0.05f);
  EXPECT_LT(elbowGap, 0.05f);
  EXPECT_LT(swing, 70.0f) << "the shoulder stays near its 45 degree cone";
  EXPECT_LT(torso->Position().y, 0.6f) << "it ends on the ground";
  EXPECT_GT(torso->Position().y, 0.1f);
  EXPECT_LT(torso->Position().z, -0.2f) << "thrown backwards";
}

TEST_F(JointTest, AFixedJointWeldsAndGoesWithItsBody) {
  Node* base = MakeBox("Base", {0, 5, 0}, {1, 1, 1});
  Rigidbody* baseBody = AddBody(base);
  Node* arm = MakeBox("Arm", {1, 5, 0}, {1, 0.2f, 0.2f});
  AddBody(arm);
  arm->AddComponent<Platform::FixedJoint>()->SetConnectedBody(baseBody);
  baseBody->SetAngularVelocity({0, 90, 0});
  Step(50);
  const glm::vec3 offset = glm::conjugate(base->Rotation()) * (arm->Position() - base->Position());
  EXPECT_NEAR(glm::distance(offset, glm::vec3(1, 0, 0)), 0.0f, 0.02f);
  EXPECT_LT(base->Position().y, 4.0f) << "welded parts still fall together";

  // The joint dies with its body; the arm falls free and nothing dangles.
  Platform::DestroyImmediate(base);
  Step(20);
  EXPECT_LT(arm->Position().y, 3.0f);
}

}  // namespace
